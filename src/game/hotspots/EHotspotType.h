#pragma once
// The two roles a hotspot plays.
#include <cstdint>

#include "platform/level/enum_names.h"

namespace wr::game {

enum class EHotspotType : std::int32_t { TREATMENT = 0, UPGRADE = 1 };

}  // namespace wr::game

namespace wr {
template <> struct EnumNames<game::EHotspotType> {
    static constexpr const char* names[] = {"TREATMENT", "UPGRADE"};
};
}  // namespace wr
