/*
 * Turns an object about one local axis by a fixed step per frame, with the angle read once at
 * start and kept here. While spinning, that copy overwrites any rotation set elsewhere.
 */
#include "game/presentation/Rotate_OBJ.h"

#include <cmath>

#include "game/presentation/presentation_types.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"

namespace wr::game {

template <float Vec3::*Axis, class Step>
void Rotate_OBJ<Axis, Step>::onStart() {
    angle = object().localEulerAngles();
}

template <float Vec3::*Axis, class Step>
void Rotate_OBJ<Axis, Step>::onFrame() {
    if (engine().time.timeScale != 1.0) return;
    if (Left) angle.*Axis += this->value();
    else if (right) angle.*Axis -= this->value();
    else return;
    // The sign survives: 358 + 5 becomes 3, and -358 - 5 becomes -3.
    angle.*Axis = std::fmod(angle.*Axis, 360.0f);  // keeps the angle precise over a long run
    object().setLocalEulerAngles(angle);
}

// The method bodies live here, so other files can link only to these three; a new axis and step
// pair needs its own line.
template class Rotate_OBJ<&Vec3::x, FixedSpinStep>;
template class Rotate_OBJ<&Vec3::y, FixedSpinStep>;
template class Rotate_OBJ<&Vec3::z, SceneSpinStep>;

namespace {

template <class R>
TypeBuilder<R>& spinFlags(TypeBuilder<R>& type) {
    return type.field("Left", &R::Left).field("right", &R::right);
}

}  // namespace

void describe(TypeBuilder<Rotate_OBJ_X>& type) {
    spinFlags(type).template shown<float>("Value", [](const Rotate_OBJ_X& o) { return o.value(); });
}
void describe(TypeBuilder<Rotate_OBJ_Y>& type) {
    spinFlags(type).template shown<float>("Value", [](const Rotate_OBJ_Y& o) { return o.value(); });
}
void describe(TypeBuilder<Rotate_OBJ_Z>& type) { spinFlags(type).field("Value", &Rotate_OBJ_Z::Value); }

}  // namespace wr::game
