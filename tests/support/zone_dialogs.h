#pragma once
// The real hospital's zones and the dialog each opens while the player stands in it.

namespace wr::test {

struct ZoneDialog {
    const char* zone;
    const char* dialog;
};

inline constexpr ZoneDialog kZoneDialogs[] = {
    {"Hospital/Zones/Upgrade_Zone", "Canvas/Upgrade_Dialog"},
    {"Hospital/CashDesk/Hireme_Trigger", "Canvas/HireMe_Dialog"},
    {"Hospital/Zones/Helper_Hire_Zone", "Canvas/HireMe_Dialog"},
    {"Hospital/WaxPlace/Lock_Wax/Buy_Zone", "Canvas/BUY_WAX_Dialog"},
    {"Hospital/WaxPlace/Shampoo_Zone", "Canvas/BUY_Shampoo_Dialog"},
};

}  // namespace wr::test
