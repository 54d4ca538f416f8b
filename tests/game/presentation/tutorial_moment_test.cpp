// The hint line's moment comes from what is happening, not from the step alone: the step
// moves on seconds after the thing it stands for.
#include <gtest/gtest.h>

#include <string>

#include "game/presentation/tutorial_moment.h"

namespace wr::game {
namespace {

TEST(TutorialMoment, ReadsTheGameAsItIsNotTheLaggingStep) {
    struct Case {
        const char* name;
        // The step comes first, then the flags: a patient lying, the camera away from the player,
        // a pill in hand, standing on the desk's spot, the tutorial just ended.
        TutorialFacts facts;
        TutorialMoment expected;
    };
    // Rows that share a step show what decides instead. At step 1 the camera flag parts PillsShown
    // from FetchPill, and a pill in hand gives PillInHand before the step has moved to 2. At step
    // 4 AtDesk needs both of the last two flags; without either one it is Over.
    const Case cases[] = {
        {"nobody lying yet", {0, false, true, false, false, false}, TutorialMoment::PatientComing},
        {"lying, the step still 0 for 3 s", {0, true, true, false, false, false}, TutorialMoment::PatientLying},
        {"the camera shows the pills", {1, true, true, false, false, false}, TutorialMoment::PillsShown},
        {"free to walk", {1, true, false, false, false, false}, TutorialMoment::FetchPill},
        {"a pill taken, the step still 1", {1, true, false, true, false, false}, TutorialMoment::PillInHand},
        {"step 2 carrying", {2, true, true, true, false, false}, TutorialMoment::PillInHand},
        {"given, the step still 2 for 2.5 s", {2, false, false, false, false, false}, TutorialMoment::PatientTreated},
        {"step 3", {3, false, false, false, false, false}, TutorialMoment::GoToDesk},
        {"step 3 already on the desk's spot", {3, false, false, false, true, false}, TutorialMoment::StepBackOnDesk},
        {"just ended at the desk", {4, false, false, false, true, true}, TutorialMoment::AtDesk},
        {"just ended, walked off the desk", {4, false, false, false, false, true}, TutorialMoment::Over},
        {"over", {4, true, false, true, false, false}, TutorialMoment::Over},
        {"a step past 4 is over too", {7, false, false, false, false, false}, TutorialMoment::Over},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(TutorialMomentOf(c.facts)), static_cast<int>(c.expected));
        // Comparing the two truths checks both directions: Over must have no text, and each other
        // moment in the table must have some.
        EXPECT_EQ(std::string(TutorialMomentText(c.expected)).empty(), c.expected == TutorialMoment::Over);
    }
}

}  // namespace
}  // namespace wr::game
