#pragma once
#include "game/presentation/tutorial_moment.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

class Misc_NextGoal;

/// The hint line: during the tutorial it says what is happening now (read from the game each
/// frame, never a step behind); once the tutorial is over it says the next goal, and goes
/// when there is none.
class Misc_TutorialHint : public Component {
public:
    Ref<Label> hintLabel;         ///< where the text goes
    Ref<Misc_NextGoal> nextGoal;  ///< speaks once the tutorial is over
    float endedSeconds = 4.0f;    ///< how long the tutorial's last line stays after it ends, while the player is at the desk

    Misc_TutorialHint() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

    TutorialMoment moment() const { return moment_; }

private:
    void Show();

    TutorialMoment moment_ = TutorialMoment::PatientComing;
    double endedAt_ = -1.0;   // game time this run saw the tutorial end; -1: not seen
    bool startedInTutorial_ = false;
};

}  // namespace wr::game
