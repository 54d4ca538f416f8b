#pragma once
// How fast the bot plays. The default bot acts at once and walks the shortest way; the human
// pace plays as a casual player does: it takes a moment before each new thing it does, now and
// then stands about (never while the tutorial tells it what to do next), walks a wavering line
// and buys the cheapest useful thing it can afford.
// The figures are fixed, so a level can be balanced against them (README, Balancing).
#include "platform/core/random.h"

namespace wr::app::bot {

struct Pace {
    bool human = false;
    double reactionSeconds = 0.0;  ///< pause between one thing done and the next begun
    double idleChance = 0.0;       ///< share of those pauses that are a rest instead
    double idleMinSeconds = 0.0;   ///< a rest lasts from this...
    double idleMaxSeconds = 0.0;   ///< ...to this
    float pathNoise = 0.0f;        ///< units: how far each waypoint on the way may stray
    bool cheapestFirst = false;    ///< buy the cheapest useful thing, not the fixed order

    static Pace Human() {
        Pace p;
        p.human = true;
        p.reactionSeconds = 1.0;
        p.idleChance = 0.1;
        p.idleMinSeconds = 5.0;
        p.idleMaxSeconds = 15.0;
        p.pathNoise = 0.6f;
        p.cheapestFirst = true;
        return p;
    }
};

}  // namespace wr::app::bot
