#pragma once
// Who a drawn person is, for the figure drawer: the level names each figure's role, the game
// tells its mood through the figure's Animator ("IsSick", "IsTreated", "IsPaying", ...). And
// the level's mark on what pops away when hidden.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/level/enum_names.h"

namespace wr {

enum class FigureRole : std::uint8_t { Visitor, Player, Cashier, Helper };

class FigureStyle : public Component {
public:
    FigureRole role = FigureRole::Visitor;
};

/// Marks an object that pops away when it is hidden (a padlock bought open), drawing only.
class PopAway : public Component {};

template <> struct EnumNames<FigureRole> {
    static constexpr const char* names[] = {"Visitor", "Player", "Cashier", "Helper"};
};

}  // namespace wr
