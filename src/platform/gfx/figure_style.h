#pragma once
// Who a drawn person is, for the figure drawer: the level names each figure's role, the game
// tells its mood through the figure's Animator ("IsSick", "IsTreated", "IsPaying", ...).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/level/enum_names.h"

namespace wr {

enum class FigureRole : std::uint8_t { Visitor, Player, Cashier, Helper };

class FigureStyle : public Component {
public:
    FigureRole role = FigureRole::Visitor;
};

template <> struct EnumNames<FigureRole> {
    static constexpr const char* names[] = {"Visitor", "Player", "Cashier", "Helper"};
};

}  // namespace wr
