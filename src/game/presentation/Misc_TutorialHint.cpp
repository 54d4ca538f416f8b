/*
 * Rebuilds the hint line from scratch at start and at each late step: it gathers plain facts from
 * the prefs and the game objects, turns them into a moment, and takes that moment's words. Once
 * the moment is Over, the words come from the next goal instead. Only the tutorial's end is
 * remembered between frames.
 */
#include "game/presentation/Misc_TutorialHint.h"

#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Misc_NextGoal.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_mover_component.h"

namespace wr::game {

void Misc_TutorialHint::onStart() {
    // Must be read before the first Show, which uses it to tell a tutorial that ends in this run
    // from one finished earlier; the latter gets no closing line.
    startedInTutorial_ = engine().prefs.getInt(keys::GameInfoTutorial) < keys::kTutorialFinished;
    Show();
}

// Late, so what changed this frame shows this frame.
void Misc_TutorialHint::onLate() { Show(); }

void Misc_TutorialHint::Show() {
    // Read at every frame: the store holds the one copy of the step.
    TutorialFacts f;
    f.step = engine().prefs.getInt(keys::GameInfoTutorial);
    const double now = engine().time.frameTime;
    // Stamped once, since a time of 0 or more blocks it afterwards. Ended at 100 with endedSeconds
    // 4, justEnded holds until just before 104.
    if (f.step >= keys::kTutorialFinished && startedInTutorial_ && endedAt_ < 0.0) endedAt_ = now;
    f.justEnded = endedAt_ >= 0.0 && now - endedAt_ < endedSeconds;
    if (const Manager_Game* game = Manager_Game::Instance) {
        // Without a hired cashier, a staffed desk is the player on its spot.
        f.atDesk = game->IS_Cashier && engine().prefs.getInt(keys::BuyCashierHelp) == 0;
        if (const Manager_Upgrades* beds = game->ManagerUpgrades.get()) f.patientLying = !beds->ListFullHospitalBeds.empty();
        if (const Controller_Player* player = game->Player.get()) {
            f.carrying = !player->listTreatments.empty();
            const auto* mover = player->getComponent<CharacterMover>();
            // A player without a mover does not count as held.
            f.playerHeld = mover && !mover->isEnabled();
        }
    }
    moment_ = TutorialMomentOf(f);
    const char* text = TutorialMomentText(moment_);
    if (moment_ == TutorialMoment::Over) {
        const Misc_NextGoal* goal = nextGoal.get();
        text = goal ? goal->text().c_str() : "";
    }
    // The line's panel goes with its words.
    const bool show = text[0] != '\0';
    Label* label = hintLabel.get();
    if (label && label->text != text) label->text = text;
    // This component is no Widget, so it stays enabled and can bring the panel back.
    for (const auto& c : object().components())
        if (auto* panel = dynamic_cast<Widget*>(c.get())) panel->setEnabled(show);
}

void describe(TypeBuilder<Misc_TutorialHint>& type) {
    type.field("hintLabel", &Misc_TutorialHint::hintLabel)
        .field("nextGoal", &Misc_TutorialHint::nextGoal)
        .field("endedSeconds", &Misc_TutorialHint::endedSeconds)
        .shown<int>("moment", [](const Misc_TutorialHint& h) { return static_cast<int>(h.moment()); });
}

}  // namespace wr::game
