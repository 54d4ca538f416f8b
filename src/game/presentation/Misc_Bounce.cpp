/*
 * Moves the widget by rewriting its vertical offset each late step: a resting height read once at
 * start plus a height worked out from game time alone, so no error builds up between frames.
 */
#include "game/presentation/Misc_Bounce.h"

#include <cmath>

#include "game/core/prefs_keys.h"
#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
Widget* widgetOn(GameObject& o) {
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get())) return w;
    return nullptr;
}
}  // namespace

void Misc_Bounce::onStart() {
    if (const Widget* w = widgetOn(object())) baseY_ = w->offset.y;
    onLate();
}

void Misc_Bounce::onLate() {
    Widget* w = widgetOn(object());
    if (!w) return;
    // A player who asked for less motion sees the pointer stand still where it rests.
    if (engine().prefs.getInt(keys::A11yReducedMotion) != 0) {
        w->offset.y = baseY_;
        return;
    }
    // The absolute value folds each half sine turn into one bounce, hence pi and not two pi: at
    // 1.3 per second the offset peaks 1.3 times a second.
    const double phase = engine().time.frameTime * perSecond * 3.14159265358979;
    w->offset.y = baseY_ + pixels * static_cast<float>(std::fabs(std::sin(phase)));
}

void describe(TypeBuilder<Misc_Bounce>& type) {
    type.field("pixels", &Misc_Bounce::pixels).field("perSecond", &Misc_Bounce::perSecond);
}

}  // namespace wr::game
