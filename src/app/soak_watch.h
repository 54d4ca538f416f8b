#pragma once
// What a self-playing game must keep true over a long run, checked once a simulated minute:
// live objects, waiting routines, colliders and walking agents stay bounded, the log grows at
// a bounded rate, and the currency is exactly what the run took in minus what it spent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_session.h"

namespace wr::app {

/// The engine's and the game's counters at one moment.
struct SoakSample {
    int minute = 0;
    std::size_t objects = 0;
    std::size_t routines = 0;
    std::size_t routineFrames = 0;   ///< routine frames alive, waiting or not
    std::size_t colliders = 0;       ///< switched-on colliders the scene's physics holds
    std::size_t worldColliders = 0;  ///< colliders alive in the physics world
    std::size_t agents = 0;
    std::uint64_t logLines = 0;      ///< lines written since start
    bool hasGame = false;            ///< a Manager_Game is in play
    int currency = 0;
    int collected = 0;
    int spent = 0;
    int piles = 0;
};

SoakSample sampleOf(const GameSession& session, int minute);

struct SoakLimits {
    int warmupMinutes = 10;            ///< high-water marks are taken over these first minutes
    std::size_t objectSlack = 400;     ///< later minutes may exceed the warm-up mark by this much
    std::size_t routineSlack = 200;
    std::size_t colliderSlack = 200;
    std::size_t agentSlack = 20;
    std::uint64_t logLinesPerMinute = 600;
    int startCurrency = 50;            ///< what the run loaded
    int pileValue = 25;                ///< what one money pile pays
    double stallSeconds = 0.0;         ///< a hospital that treats nobody this long fails (0: not checked)
};

/// What a stall check looks at, once a game second.
struct WardSample {
    double now = 0.0;          ///< game seconds
    int treated = 0;           ///< patients treated since the run began
    bool bedsHeld = false;     ///< some bed holds a patient
    bool helperHired = false;  ///< the AI helper works
};

WardSample wardSampleOf(const GameSession& session, int treated);

/// A hired helper with patients on beds must treat someone now and then: nobody treated for
/// `stallSeconds` while both hold is a hospital that has stopped.
class StallWatch {
public:
    explicit StallWatch(double stallSeconds) : limit_(stallSeconds) {}
    /// Empty while the hospital moves; else one line saying since when nothing happened.
    std::string check(const WardSample& s);

private:
    double limit_;
    double since_ = -1.0;  // game time since which nobody was treated while it had to be
    int treated_ = -1;
};

class SoakWatch {
public:
    explicit SoakWatch(SoakLimits limits) : limits_(limits) {}
    /// Empty while every invariant holds; else one line naming the broken one and the minute.
    std::string check(const SoakSample& s);
    std::size_t objectsHighWater() const { return objectsHigh_; }

private:
    struct Mark {
        std::size_t warm = 0;  // highest value over the warm-up minutes
        std::size_t high = 0;  // highest value so far
    };
    std::string bounded(const char* what, Mark& mark, std::size_t value, std::size_t slack, int minute) const;

    SoakLimits limits_;
    Mark objects_, routines_, frames_, colliders_, agents_;
    std::size_t objectsHigh_ = 0;
    std::uint64_t lastLogLines_ = 0;
};

/// One frame of a killed run's trace: the currency after its late steps, and the serial the
/// prefs snapshot taken at the end of that frame carries (if the frame changed anything).
struct TracedFrame {
    int money = 0;
    std::uint64_t serial = 0;
};

/// Whether the currency stored after a kill is one the game could have left there. The writer
/// traces the serial of each snapshot it wrote; the last it confirmed (`written`, 0: none) holds
/// the state of the last frame whose serial is at most `written`, and later writes hold later
/// frames, so the stored value must be that frame's or a later one's; with nothing confirmed,
/// it may also be the value the run loaded. Empty when it fits, else one line saying why not.
std::string storedMoneyFits(int stored, int loaded, const std::vector<TracedFrame>& frames, std::uint64_t written);

}  // namespace wr::app
