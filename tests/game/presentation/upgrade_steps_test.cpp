// The upgrade dialog in plain words: what the next step does, and one pip per step taken.
#include <gtest/gtest.h>

#include <string>

#include "game/presentation/Misc_UpgradeSteps.h"
#include "game/presentation/upgrade_words.h"
#include "platform/ui/image.h"
#include "support/hospital_level.h"

namespace wr::game {
namespace {

TEST(UpgradeWords, EachStepSaysWhatTheNextDoesAndTheLastSaysItIsDone) {
    struct Case {
        UpgradeKind kind;
        int steps;
        // The limit as it is now, before the next step. Only the Stack words use it, adding 2: 8
        // gives "CARRY 8 -> 10". The other kinds pass 0.
        int handLimit;
        const char* words;
        int pips;
    };
    // The steps are held to 0 to 3: a stored 7 reads as complete with three pips, and -2 as the
    // first step with none.
    const Case cases[] = {
        {UpgradeKind::Stack, 0, 4, "CARRY 4 -> 6", 0},
        {UpgradeKind::Stack, 1, 6, "CARRY 6 -> 8", 1},
        {UpgradeKind::Stack, 2, 8, "CARRY 8 -> 10", 2},
        {UpgradeKind::Stack, 3, 10, "COMPLETE", 3},
        {UpgradeKind::Speed, 0, 0, "WALK FASTER", 0},
        {UpgradeKind::Speed, 2, 0, "WALK FASTER", 2},
        {UpgradeKind::Speed, 3, 0, "COMPLETE", 3},
        {UpgradeKind::Time, 1, 0, "PILLS FASTER", 1},
        {UpgradeKind::Time, 3, 0, "COMPLETE", 3},
        {UpgradeKind::Skill, 0, 0, "HEAL FASTER", 0},
        {UpgradeKind::Skill, 2, 0, "HEAL FASTER", 2},
        {UpgradeKind::Skill, 3, 0, "COMPLETE", 3},
        {UpgradeKind::Skill, 7, 0, "COMPLETE", 3},  // a counter past the last step
        {UpgradeKind::Skill, -2, 0, "HEAL FASTER", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at step " + std::to_string(c.steps));
        EXPECT_EQ(NextStepWords(c.kind, c.steps, c.handLimit), c.words);
        EXPECT_EQ(FilledPips(c.steps), c.pips);
    }
    UpgradeKind k{};
    // A misspelt name must be refused through the return value, not turned into some default kind.
    EXPECT_FALSE(UpgradeKindFromName("STAKC", k));
}

// The shipped dialog: each button's pips and words follow the stored steps, rewritten as they change.
struct UpgradeDialog : test::HospitalLevelFixture {
    std::string words(const char* button) {
        return engine.scene.find(std::string("Canvas/Upgrade_Dialog/") + button + "/Steps/TXT_Words")->getComponent<Label>()->text;
    }
    // The three pips in order as one string: x for a filled one, o for an empty one. Any other
    // sprite gives a question mark, so it shows up in the failed comparison.
    std::string pips(const char* button) {
        std::string out;
        for (int i = 1; i <= 3; ++i) {
            const Image* pip = engine.scene.find(std::string("Canvas/Upgrade_Dialog/") + button + "/Steps/IMG_Pip_" + std::to_string(i))->getComponent<Image>();
            out += pip->sprite == "Circle" ? 'x' : pip->sprite == "Ring" ? 'o' : '?';
        }
        return out;
    }
};

TEST_F(UpgradeDialog, PipsAndWordsFollowTheStoredSteps) {
    engine.scene.find("Canvas/Upgrade_Dialog")->setActive(true);
    // The dialog is switched on first and then given a frame, because its words and pips are
    // brought up to date while frames run.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(words("BTN_Stack"), "CARRY 4 -> 6");
    EXPECT_EQ(pips("BTN_Stack"), "ooo");
    EXPECT_EQ(words("BTN_Speed"), "WALK FASTER");
    EXPECT_EQ(words("BTN_Buffer"), "PILLS FASTER");
    EXPECT_EQ(words("BTN_Skill"), "HEAL FASTER");

    engine.prefs.setInt("PLAYER_SKILL_SLOT", 2);
    // The step count and the limit are stored apart, so both are set to agree: three steps of 2 on
    // top of 4 make 10. The pips and COMPLETE follow the count.
    engine.prefs.setInt("PLAYER_Hand_ITEM_LIMIT_SLOT", 3);
    engine.prefs.setInt("PLAYER_Hand_ITEM_LIMIT", 10);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(pips("BTN_Skill"), "xxo") << "two of three taken";
    EXPECT_EQ(words("BTN_Skill"), "HEAL FASTER");
    EXPECT_EQ(pips("BTN_Stack"), "xxx");
    EXPECT_EQ(words("BTN_Stack"), "COMPLETE");
    // Nothing was stored for speed, so the other buttons' steps must not show here.
    EXPECT_EQ(pips("BTN_Speed"), "ooo");
}

}  // namespace
}  // namespace wr::game
