#pragma once
// What a purchase pad opens.
#include <cstdint>

#include "platform/level/enum_names.h"

namespace wr::game {

enum class EUpgradeType : std::int32_t { BED = 0, AREA = 1, EXPANSION = 2 };

}  // namespace wr::game

namespace wr {
template <> struct EnumNames<game::EUpgradeType> {
    static constexpr const char* names[] = {"BED", "AREA", "EXPANSION"};
};
}  // namespace wr
