#pragma once
// People drawn from primitives: legs, body, arms and a head with eyes, sized from the body's
// capsule; legs and arms swing with how far the figure has actually moved.
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/gfx/draw_list.h"

namespace wr {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace wr

namespace wr::gfx {

/// How far along its stride each figure is, kept between frames by the presenter.
class Gaits {
public:
    struct Gait {
        ObjectHandle handle;
        Vec3 last;
        float phase = 0.0f;  ///< radians
        float swing = 0.0f;  ///< 0 standing .. 1 full stride
    };
    /// Advances `o`'s gait to where it is drawn now, `dt` game seconds after the last call.
    const Gait& advance(const GameObject& o, Vec3 drawnAt, float height, float dt);

private:
    std::vector<Gait> gaits_;  // by object index; grows only when a new index appears
};

/// A shadow-casting capsule of a person's height is drawn as a person, world units.
inline constexpr float kFigureMinHeight = 1.2f;
inline constexpr float kFigureMaxHeight = 2.4f;
bool isFigure(const MeshRenderer& body, Vec3 lossyScale);

struct FigureLook {
    Color clothes;
    Color skin{0.96f, 0.78f, 0.62f, 1.0f};
    float phase = 0.0f;  ///< stride, radians
    float swing = 0.0f;  ///< 0..1
    bool carrying = false;
};

/// Pushes the figure whose body capsule is `size` at `centre` in `frame`; the head comes last.
void addFigure(const Mat4& frame, Vec3 size, Vec3 centre, const FigureLook& look, DrawList3D& list);

}  // namespace wr::gfx
