#pragma once
// The first hospital with everything bought (sound off, large text on, its card's figures kept):
// a store from which the way on to the next hospital opens at once.
#include <string>

namespace wr::test {

inline const std::string kFinishedHospitalPrefs =
    "{\"format\":1,\"int\":{\"FirstTime_Default_Value_SET\":100,\"UPGRADE_Default_Value_SET_NEW_1\":100,"
    "\"S_M_V_DEFAULT_ValueSET\":100,\"GAME_INFO_TUTORIAL\":4,\"TOTAL_GAME_MONEY\":7777,\"PLAYER_Hand_ITEM_LIMIT\":10,"
    "\"PLAYER_Hand_ITEM_LIMIT_SLOT\":3,\"PLAYER_MOVE_SPEED_SLOT\":3,\"PLAYER_BUFFER_SPEED_SLOT\":3,\"PLAYER_SKILL_SLOT\":3,"
    "\"UNLOCK_BED1\":1,\"UNLOCK_BED2\":1,\"UNLOCK_BED3\":1,\"UNLOCK_BED4\":1,\"UNLOCK_BED5\":1,\"UNLOCK_BED6\":1,"
    "\"UNLOCK_BED7\":1,\"UNLOCK_BED8\":1,\"UNLOCK_BED9\":1,\"UNLOCK_BED10\":1,\"UNLOCK_BED11\":1,\"UNLOCK_BED12\":1,"
    "\"UNLOCK_AREA1\":1,\"BUY_CASHIER_HELP\":1,\"BUY_WAX_TREATMENT\":1,\"BUY_HELPER_ASSI\":1,\"A11Y_LARGE_TEXT\":1,"
    "\"HOSPITAL_SECONDS\":1500,\"HOSPITAL_PATIENTS\":120,\"HOSPITAL_MONEY_EARNED\":30000},"
    "\"float\":{\"Sound_Volume\":0,\"Music_Volume\":1,\"VIBRATION\":0,\"PLAYER_MOVE_SPEED\":9,\"PLAYER_MOVE_SPEED_MIN\":7,"
    "\"PLAYER_MOVE_SPEED_MAX\":9,\"PLAYER_BUFFER_SPEED\":0.7,\"PLAYER_BUFFER_SPEED_MIN\":1.5,\"PLAYER_BUFFER_SPEED_MAX\":0.7,"
    "\"PLAYER_SKILL\":100,\"PLAYER_SKILL_MIN\":40,\"PLAYER_SKILL_MAX\":100}}\n";

}  // namespace wr::test
