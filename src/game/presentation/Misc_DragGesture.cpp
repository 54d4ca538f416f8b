/*
 * Moves the finger widget round a figure of eight, computed from the time since its first step and
 * centred on the offset remembered at start.
 */
#include "game/presentation/Misc_DragGesture.h"

#include <cmath>

#include "game/presentation/presentation_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

void Misc_DragGesture::onStart() {
    if (const Widget* w = finger.get()) base_ = w->offset;
    onLate();
}

void Misc_DragGesture::onLate() {
    Widget* w = finger.get();
    // A zero loop time would divide by zero below.
    if (!w || loopSeconds <= 0.0f) return;
    // Each showing starts the loop from its middle.
    const double now = engine().time.frameTime;
    if (shownSince_ < 0.0) shownSince_ = now;
    const double t = (now - shownSince_) / loopSeconds * 2.0 * 3.14159265358979;
    // The vertical sine runs twice as fast at half the height: with the defaults, x peaks at 110
    // after 0.45 seconds, as y crosses the middle.
    w->offset = {base_.x + radius * static_cast<float>(std::sin(t)),
                 base_.y + radius * 0.5f * static_cast<float>(std::sin(2.0 * t)), base_.z};
}

void describe(TypeBuilder<Misc_DragGesture>& type) {
    type.field("finger", &Misc_DragGesture::finger)
        .field("radius", &Misc_DragGesture::radius)
        .field("loopSeconds", &Misc_DragGesture::loopSeconds);
}

}  // namespace wr::game
