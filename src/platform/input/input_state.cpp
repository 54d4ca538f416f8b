/*
 * Collects axis and pointer feeds between frames and turns the pointer's into steady per-frame
 * state. Feeds store the new values and notify onFed; sample() copies the pointer values to the
 * ones readers see and clears the press and release flags. Axes skip that step and are read
 * directly.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace wr {

void InputState::setAxis(std::string_view axis, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    float* to = axis == "Horizontal" ? &horizontal_ : axis == "Vertical" ? &vertical_ : nullptr;
    if (!to || *to == value) return;
    *to = value;
    if (onFed) onFed(to == &horizontal_ ? FedKind::Horizontal : FedKind::Vertical, value, 0.0f);
}

void InputState::pointerPress(float x, float y) {
    fedX_ = x;
    fedY_ = y;
    physicalHeld_ = true;
    pressedSinceSample_ = true;
    if (onFed) onFed(FedKind::Press, x, y);
}

void InputState::pointerMove(float x, float y) {
    if (x == fedX_ && y == fedY_) return;
    fedX_ = x;
    fedY_ = y;
    if (onFed) onFed(FedKind::Move, x, y);
}

void InputState::pointerRelease() {
    if (!physicalHeld_) return;
    physicalHeld_ = false;
    releasedSinceSample_ = true;
    if (onFed) onFed(FedKind::Release, 0.0f, 0.0f);
}

void InputState::sample() {
    // The edges come from flags, not from comparing held states, so a tap pressed and released
    // between two samples still shows down and released, with held false.
    down_ = pressedSinceSample_;
    released_ = releasedSinceSample_;
    held_ = physicalHeld_;
    x_ = fedX_;
    y_ = fedY_;
    pressedSinceSample_ = false;
    releasedSinceSample_ = false;
}

float InputState::axisRaw(std::string_view axis) const {
    if (axis == "Horizontal") return horizontal_;
    if (axis == "Vertical") return vertical_;
    return 0.0f;
}

}  // namespace wr
