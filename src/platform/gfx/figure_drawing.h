#pragma once
// People drawn from primitives: legs, body, arms and a head with a face, sized from the body's
// capsule; legs and arms swing with how far the figure has actually moved, a standing figure
// breathes, staff wear what their role wears and a patient's face shows how it feels.
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/gfx/draw_list.h"
#include "platform/gfx/figure_style.h"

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
/// The hips' height, of the body's.
inline constexpr float kFigureHipShare = 0.42f;
/// Degrees a figure sitting up in bed leans back from upright; its legs lie flat before it.
inline constexpr float kSitRecline = 15.0f;

/// How a patient feels, from its Animator's booleans; staff are always Calm.
enum class Mood : std::uint8_t {
    Calm,
    Sick,       ///< "IsSick": droopy, worried brows, flushed (or pale, "IsPale") face
    Impatient,  ///< sick and standing about: glances from side to side, taps a foot
    Treated,    ///< "IsTreated": eyes closed in a smile, a heart above the head
    Paying,     ///< "IsPaying": a coin ready above the head, mouth open
    Happy,      ///< "IsLeaving": a wide smile and a sparkle on the way out
};

struct FigureLook {
    Color clothes;
    Color skin{0.96f, 0.78f, 0.62f, 1.0f};
    float phase = 0.0f;  ///< stride, radians
    float swing = 0.0f;  ///< 0..1
    bool carrying = false;
    bool lying = false;   ///< sitting up in bed, legs out in front
    bool pale = false;    ///< a sick face of this look is pale rather than flushed
    FigureRole role = FigureRole::Visitor;
    Mood mood = Mood::Calm;
    float time = 0.0f;    ///< game seconds, for breathing, glances and the heart's beat
    float seed = 0.0f;    ///< radians, so that a crowd does not breathe in step
};

/// Reads the mood booleans of a figure's Animator; `standing` turns Sick into Impatient.
Mood moodOf(const Animator& animator, bool standing);

/// Pushes the figure whose body capsule is `size` at `centre` in `frame`; the head comes last.
/// A standing figure's head stays where its capsule's top is; only its body breathes.
void addFigure(const Mat4& frame, Vec3 size, Vec3 centre, const FigureLook& look, DrawList3D& list);

}  // namespace wr::gfx
