#include "platform/input/input_state.h"

#include <algorithm>

namespace wr {

void InputState::setAxis(std::string_view axis, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (axis == "Horizontal") horizontal_ = value;
    else if (axis == "Vertical") vertical_ = value;
}

void InputState::pointerPress(float x, float y) {
    fedX_ = x;
    fedY_ = y;
    physicalHeld_ = true;
    pressedSinceSample_ = true;
}

void InputState::pointerMove(float x, float y) {
    fedX_ = x;
    fedY_ = y;
}

void InputState::pointerRelease() {
    if (!physicalHeld_) return;
    physicalHeld_ = false;
    releasedSinceSample_ = true;
}

void InputState::sample() {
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
