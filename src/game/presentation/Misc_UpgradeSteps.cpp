/*
 * Polls the stored step count each late step and redraws the pips and words only when it, or the
 * hand item limit, differs from what was last drawn. The kind comes from the upgrade name once at
 * start; a name that matches nothing leaves the pips and words as they stand.
 */
#include "game/presentation/Misc_UpgradeSteps.h"

#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/presentation/presentation_types.h"
#include "game/presentation/upgrade_words.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"

namespace wr::game {

namespace {
const char* slotKey(UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::Stack: return keys::PlayerHandItemLimitSlot;
        case UpgradeKind::Speed: return keys::PlayerMoveSpeedSlot;
        case UpgradeKind::Time: return keys::PlayerBufferSpeedSlot;
        case UpgradeKind::Skill: return keys::PlayerSkillSlot;
    }
    return keys::PlayerHandItemLimitSlot;
}
}  // namespace

void Misc_UpgradeSteps::onStart() {
    known_ = UpgradeKindFromName(upgrade, kind_);
    onLate();
}

void Misc_UpgradeSteps::onLate() {
    if (!known_) return;
    const UpgradeKind kind = kind_;
    const PrefsStore& prefs = engine().prefs;
    const int steps = prefs.getInt(slotKey(kind));
    // The limit matters to the stack words alone; the others pass 0 so that a change in it does
    // not redraw them.
    const int limit = kind == UpgradeKind::Stack ? prefs.getInt(keys::PlayerHandItemLimit) : 0;
    // Both remembered values start at -1, so a stored count of 0 still gets its first drawing.
    if (steps == shownSteps_ && limit == shownLimit_) return;
    shownSteps_ = steps;
    shownLimit_ = limit;
    if (Label* l = words.get()) l->text = NextStepWords(kind, steps, limit);
    const int filled = FilledPips(steps);
    for (std::size_t i = 0; i < pips.size(); ++i) {
        GameObject* o = pips[i].get();
        Image* pip = o ? o->getComponent<Image>() : nullptr;
        if (!pip) continue;
        // With two steps filled, pips 0 and 1 are taken and the rest empty.
        const bool taken = static_cast<int>(i) < filled;
        pip->sprite = taken ? pipSprite : emptySprite;
        pip->color = taken ? pipColor : emptyColor;
    }
}

void describe(TypeBuilder<Misc_UpgradeSteps>& type) {
    using M = Misc_UpgradeSteps;
    type.field("upgrade", &M::upgrade)
        .field("pips", &M::pips)
        .field("words", &M::words)
        .field("pipSprite", &M::pipSprite)
        .field("emptySprite", &M::emptySprite)
        .field("pipColor", &M::pipColor)
        .field("emptyColor", &M::emptyColor);
}

}  // namespace wr::game
