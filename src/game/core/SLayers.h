#pragma once

namespace wr::game {

/// Engine layer numbers of the six layers the game tells bodies apart by.
struct SLayers {
    int Player = 0;
    int Customer = 0;
    int Hotspot = 0;
    int HospitalBed = 0;
    int Money = 0;
    int AI_Helper = 0;
};

}  // namespace wr::game
