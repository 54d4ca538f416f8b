#pragma once
#include <string>
#include <vector>

#include "game/presentation/upgrade_words.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

/// Beside an upgrade button's numbers: one pip per step (filled once taken) and what the next
/// step does in words. Reads the stored steps each frame; drawing only.
class Misc_UpgradeSteps : public Component {
public:
    std::string upgrade;              ///< "STACK", "SPEED", "TIME" or "SKILL"
    std::vector<ObjectRef> pips;      ///< Images, first step first
    Ref<Label> words;
    std::string pipSprite = "Circle";  ///< a taken step
    std::string emptySprite = "Ring";  ///< a step still to buy
    Color pipColor{1.0f, 0.84f, 0.3f, 1.0f};
    Color emptyColor{1.0f, 1.0f, 1.0f, 0.55f};

    Misc_UpgradeSteps() : Component(kLateStep) {}

    void onStart() override;
    void onLate() override;

private:
    bool known_ = false;  // `upgrade` names a kind: worked out once, at the first frame
    UpgradeKind kind_{};
    int shownSteps_ = -1;  // what the labels say now: rewritten only when it changes
    int shownLimit_ = -1;
};

}  // namespace wr::game
