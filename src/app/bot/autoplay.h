#pragma once
// A bot that plays the hospital through a person's input alone: it reads the scene as a person
// reads the screen, walks with joystick drags and taps only buttons that are shown. It prints
// one progress line per simulated minute on stdout.
#include <string>
#include <utility>
#include <vector>

#include "app/bot/goal.h"
#include "app/bot/pace.h"
#include "app/bot/planner.h"
#include "app/bot/progress.h"
#include "app/bot/walk_grid.h"
#include "app/bot/walker.h"
#include "app/game_session.h"

namespace wr::app::bot {

class Autoplay {
public:
    /// Plays the frame about to run: call it before every frame.
    void apply(GameSession& session);
    /// After the last frame: the line of a minute that has just been completed.
    void finish(GameSession& session);
    /// The run loaded another level: all it knew of the scene is gone; its pace and counts go on.
    void sceneChanged();

    /// The progress lines go to stdout; a bench or a soak run in-process may keep them quiet
    /// (their full-state hash is then never computed) and ask for `line()` when they want one.
    bool printLines = true;
    /// How it plays: at once (the default) or at a person's pace.
    void setPace(const Pace& pace) { pace_ = pace; }
    /// The progress line for the simulated minutes completed, made now from the current state.
    std::string line(const GameSession& session) const;
    int minutesPlayed() const { return minutesShown_; }
    const Progress& progress() const { return progress_; }
    /// What the bot is doing now, for tools and tests.
    const Goal& goal() const { return goal_; }

private:
    struct Doing {
        double startedAt = 0.0;
        double arrivedAt = -1.0;
        double checkedAt = 0.0;     // last progress check while walking
        float bestLeft = 1e9f;      // closest it came to the spot
        float seenLeft = 1e9f;      // the closest at the last check
        int replans = 0;
        double changedAt = 0.0;     // last time what it waits for moved on
        int seenCount = -1;         // the count it watches (items held, price left)
        bool tapped = false;
        bool logged = false;        // the purchase went into the log
    };

    void printDueLines(GameSession& session);
    /// Logs each payment collected into the money, with its time, for the balancing report.
    void logPayments(Engine& engine);
    void plan(Engine& engine);
    void start(Engine& engine, const SceneView& view, Goal goal);
    /// True while the goal still holds; false once it is over (done or given up).
    bool keep(Engine& engine, const SceneView& view);
    /// True once what the goal was for has happened, wherever the player is.
    bool finished(Engine& engine, const SceneView& view);
    void boughtLog(Engine& engine, const SceneView& view);
    void giveUp(const SceneView& view, double forSeconds);
    void closeStrayDialogs(Engine& engine, const SceneView& view);
    bool walkTo(Engine& engine, const SceneView& view);
    /// Reads the floor again when the last reading is old (or `force`).
    void refreshGrid(Engine& engine, double now, bool force);
    /// The way to the goal's spot; at a person's pace, wavering.
    std::vector<Vec3> route(Vec3 from);
    /// At a person's pace: true while it takes its moment (or its rest) before the next goal.
    bool resting(Engine& engine, const SceneView& view);

    Walker walker_;
    WalkGrid grid_;
    Progress progress_;
    Goal goal_;
    Doing doing_;
    Recent recent_;
    std::vector<std::pair<std::string, double>> failedUntil_;
    ObjectRef player_;
    std::uint64_t frames_ = 0;
    int minutesShown_ = 0;
    int paymentsSeen_ = 0;
    double lastCloseTap_ = -1.0;
    double gridBuiltAt_ = -1.0;
    Vec3 stillAt_{};          // where the player was when it last moved
    double stillSince_ = 0.0;
    ObjectRef dialogs_[5];  // the dialogs a stray step may open, found once
    Pace pace_;
    Random random_;             // the pace's own chances, apart from the game's
    bool seeded_ = false;
    bool rested_ = false;       // took its moment since the last goal ended
    double restUntil_ = -1.0;
};

/// Taps the button at `path` as a finger would: only while it is shown and interactable.
bool tapShown(Engine& engine, const std::string& path);

}  // namespace wr::app::bot
