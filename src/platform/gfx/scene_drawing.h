#pragma once
// Walks the scene into a DrawList3D: every shown MeshRenderer as a lit primitive of its
// level material, characters posed from their Animator, blob shadows; and finds the camera.
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/draw_list.h"
#include "platform/math/view_fit.h"

namespace wr {
class Animator;
class Scene;
class GameObject;
class StepPoses;
}  // namespace wr

namespace wr::gfx {

/// Colour of a MeshRenderer whose material the level does not name.
inline constexpr Color kMissingMaterial{0.75f, 0.75f, 0.75f, 1.0f};

struct StepBlend;

/// The camera the player looks through: the object tagged "MainCamera" with a Camera
/// component, at its world pose (blended like every other object when it moves in physics
/// steps, so a following camera and what it follows move as one); a view over the origin
/// when the level has none.
Camera3D sceneCamera(const Scene& scene, const StepBlend& blend);
Camera3D sceneCamera(const Scene& scene);

/// `cam` for a viewport of `aspect`, its vertical view fitted by fittedFovY: on screens narrower
/// than the framing the level's sides stay in sight; an upright phone gets the 3:4 view,
/// its centre drawn low by centreDrop.
Camera3D fitToAspect(Camera3D cam, float aspect);

/// Scale of the unit mesh of `shape` that gives a primitive of `size` world units.
Vec3 unitScale(PrimitiveShape shape, Vec3 size);
Shape meshShape(PrimitiveShape shape);

/// Pose of a character in its own frame from its animation booleans; `gameSeconds` drives
/// the walk bob, `bodyHeight`/`bodyWidth` (world units) size the lying pose.
Mat4 characterPose(const Animator& animator, double gameSeconds, float phase, float bodyHeight,
                   float bodyWidth, float bodyCentreY);

/// Where to draw objects that move in physics steps: `alpha` of the way through the last step.
struct StepBlend {
    const StepPoses* poses = nullptr;
    float alpha = 1.0f;
};

/// The correction that takes an object drawn at its last step's end to its blended pose;
/// identity when it did not move in that step or jumped (a teleport).
Mat4 blendCorrection(const GameObject& o, const StepBlend& blend);

class Gaits;
class AppearPops;

/// Clears `list` and fills it with the scene as it stands; `gameSeconds` animates poses;
/// objects that moved in the last physics step are drawn between its two poses; people stride
/// by how far they moved since the last call when `gaits` is given (`frameSeconds` apart),
/// else by the clock while their animation says they walk; with `pops` (its frame begun),
/// what came into the world since the last call pops in.
void drawScene(const Scene& scene, double gameSeconds, DrawList3D& list, StepBlend blend = {},
               Gaits* gaits = nullptr, float frameSeconds = 0.0f, AppearPops* pops = nullptr);

}  // namespace wr::gfx
