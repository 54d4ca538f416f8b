#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

/// The tutorial's hint line: says what the current step asks of the player, and goes (with its
/// object) once the tutorial is over.
class Misc_TutorialHint : public Component {
public:
    Ref<Label> hintLabel;                ///< where the text goes
    std::vector<std::string> stepTexts;  ///< entry k: the text shown at tutorial step k

    Misc_TutorialHint() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

private:
    void Show();
};

}  // namespace wr::game
