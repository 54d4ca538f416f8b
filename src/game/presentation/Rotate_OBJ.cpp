// The spinning decorations: one per axis, the same step.
#include "game/presentation/Rotate_OBJ_X.h"
#include "game/presentation/Rotate_OBJ_Y.h"
#include "game/presentation/Rotate_OBJ_Z.h"
#include "game/presentation/spin_step.h"
#include "platform/core/game_object.h"

namespace wr::game {

void Rotate_OBJ_X::onStart() { angle = object().localEulerAngles(); }
void Rotate_OBJ_X::onFrame() { SpinStep(*this, angle, &Vec3::x, Left, right, Value); }

void Rotate_OBJ_Y::onStart() { angle = object().localEulerAngles(); }
void Rotate_OBJ_Y::onFrame() { SpinStep(*this, angle, &Vec3::y, Left, right, Value); }

void Rotate_OBJ_Z::onStart() { angle = object().localEulerAngles(); }
void Rotate_OBJ_Z::onFrame() { SpinStep(*this, angle, &Vec3::z, Left, right, Value); }

}  // namespace wr::game
