#pragma once
// Where a patient is on its road from the entrance to the exit.
#include <cstdint>

#include "platform/level/enum_names.h"

namespace wr::game {

enum class ECustomerStatus : std::int32_t {
    WALKING_TO_WAITING_PLACE = 0,
    WAITING = 1,  // declared; never entered
    PICKED = 2,
    RESTORATION = 3,
    HEALED = 4,  // declared; never entered
    WALKING_TO_EXIT = 5,
    WAIT_2 = 6,
    CASH_PAY = 7,
    WAIT_CASHIER = 8,
};

}  // namespace wr::game

namespace wr {
template <> struct EnumNames<game::ECustomerStatus> {
    static constexpr const char* names[] = {"WALKING_TO_WAITING_PLACE", "WAITING", "PICKED",
                                            "RESTORATION", "HEALED", "WALKING_TO_EXIT",
                                            "WAIT_2", "CASH_PAY", "WAIT_CASHIER"};
};
}  // namespace wr
