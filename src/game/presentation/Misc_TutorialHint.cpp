#include "game/presentation/Misc_TutorialHint.h"

#include "game/core/prefs_keys.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

void Misc_TutorialHint::onStart() { Show(); }

// Late, so a step stored by a routine this frame shows this frame.
void Misc_TutorialHint::onLate() { Show(); }

void Misc_TutorialHint::Show() {
    // Read at every frame: the store holds the one copy of the step.
    const int step = engine().prefs.getInt(keys::GameInfoTutorial);
    if (step >= keys::kTutorialFinished || step < 0) {
        object().setActive(false);
        return;
    }
    if (Label* label = hintLabel.get())
        label->text = step < static_cast<int>(stepTexts.size()) ? stepTexts[static_cast<std::size_t>(step)] : "";
}

void describe(TypeBuilder<Misc_TutorialHint>& type) {
    type.field("hintLabel", &Misc_TutorialHint::hintLabel).field("stepTexts", &Misc_TutorialHint::stepTexts);
}

}  // namespace wr::game
