#pragma once
// Whether the helper is on its way or has arrived where it was sent.
#include <cstdint>

#include "platform/level/enum_names.h"

namespace wr::game {

enum class EHelperStatus : std::int32_t { WALKING_TO_WAITING_PLACE = 0, WAITING = 1 };

}  // namespace wr::game

namespace wr {
template <> struct EnumNames<game::EHelperStatus> {
    static constexpr const char* names[] = {"WALKING_TO_WAITING_PLACE", "WAITING"};
};
}  // namespace wr
