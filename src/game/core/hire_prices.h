#pragma once
// The one-time purchases' fixed prices (the upgrade steps cost Manager_Game::Upgrade_price).

namespace wr::game {

inline constexpr int kCashierPrice = 1000;
inline constexpr int kWaxPrice = 1000;
inline constexpr int kHelperPrice = 2500;

}  // namespace wr::game
