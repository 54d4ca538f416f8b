#include "platform/gfx/figure_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_params.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/gfx/face_drawing.h"
#include "platform/gfx/mesh_renderer.h"

namespace wr::gfx {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kLegDegrees = 32.0f;  // at a full stride
constexpr float kArmDegrees = 28.0f;

// A capsule limb hanging from `pivot`, turned `degrees` about the figure's x axis.
void addLimb(const Mat4& frame, Vec3 pivot, float length, float width, float degrees, Color c,
             DrawList3D& list) {
    const Quat r = angleAxis(degrees, Vec3::right());
    const Vec3 centre = pivot + r.rotate(Vec3{0, -length * 0.5f, 0});
    list.instances.push_back({Shape::Capsule, frame * trs(centre, r, {width, length * 0.5f, width}), c});
}

}  // namespace

const Gaits::Gait& Gaits::advance(const GameObject& o, Vec3 at, float height, float dt) {
    const ObjectHandle h = o.handle();
    if (h.index >= gaits_.size()) gaits_.resize(h.index + 1);
    Gait& g = gaits_[h.index];
    if (g.handle != h) g = Gait{h, at, 0.0f, 0.0f};
    const Vec3 step{at.x - g.last.x, 0.0f, at.z - g.last.z};
    const float moved = length(step);
    g.last = at;
    if (moved > height) return g;  // a jump, not a stride
    const float stride = std::max(height * 0.6f, 0.1f);
    g.phase = std::fmod(g.phase + moved / stride * kTwoPi * 0.5f, kTwoPi);
    const float speed = dt > 1e-5f ? moved / dt : 0.0f;
    const float target = std::clamp(speed / (height * 1.6f), 0.0f, 1.0f);
    // Eases in and out of a stride over a few frames instead of snapping.
    const float k = std::clamp(dt * 12.0f, 0.0f, 1.0f);
    g.swing += (target - g.swing) * k;
    return g;
}

bool isFigure(const MeshRenderer& body, Vec3 s) {
    const float height = std::fabs(body.size.y * s.y);
    return body.shape == PrimitiveShape::Capsule && body.castShadow && height >= kFigureMinHeight &&
           height <= kFigureMaxHeight;
}

Mood moodOf(const Animator& a, bool standing) {
    if (a.GetBool(anim::kIsLeaving)) return Mood::Happy;
    if (a.GetBool(anim::kIsPaying)) return Mood::Paying;
    if (a.GetBool(anim::kIsTreated)) return Mood::Treated;
    if (a.GetBool(anim::kIsSick)) return standing ? Mood::Impatient : Mood::Sick;
    return Mood::Calm;
}

void addFigure(const Mat4& frame, Vec3 size, Vec3 c, const FigureLook& look, DrawList3D& list) {
    const float h = size.y, w = std::max(size.x, size.z), d = size.z;
    const float feet = c.y - h * 0.5f, top = c.y + h * 0.5f;
    const float head = std::min(w, h * 0.33f);  // a big head reads at phone size
    const float hip = feet + h * kFigureHipShare, shoulder = top - head * 0.95f;
    // In bed the legs lie flat before the leaning body.
    const float legSwing = look.lying ? 0.0f : std::sin(look.phase) * kLegDegrees * look.swing;
    const float legRest = look.lying ? kSitRecline - 90.0f : 0.0f;
    const bool sick = look.mood == Mood::Sick || look.mood == Mood::Impatient;
    // Standing still, the chest rises and falls; a sick one breathes slowly and hangs its arms.
    const float still = 1.0f - look.swing;
    const float breath = std::sin(look.time * (sick ? 1.6f : 2.4f) + look.seed) * still;
    Color skin = look.skin;
    if (sick && look.pale) skin = mix(skin, {0.78f, 0.9f, 0.72f, 1.0f}, 0.45f);

    // Legs, in trousers a shade darker than the top; an impatient one taps a foot.
    const float legWidth = w * 0.32f, legLength = hip - feet;
    const float tap = look.mood == Mood::Impatient ? std::max(0.0f, std::sin(look.time * 9.0f)) * 10.0f * still : 0.0f;
    for (int side = -1; side <= 1; side += 2) {
        addLimb(frame, {c.x + side * w * 0.2f, hip, c.z}, legLength, legWidth, legRest + legSwing * side - (side > 0 ? tap : 0.0f),
                shade(look.clothes, 0.62f), list);
    }
    // Body from the hips to the shoulders.
    const float bodyLow = hip - h * 0.06f, bodyHigh = shoulder + head * 0.2f;
    const float chestK = 1.0f + 0.025f * breath;
    list.instances.push_back({Shape::Capsule,
                              frame * trs({c.x, (bodyLow + bodyHigh) * 0.5f, c.z}, {},
                                          {w * 0.92f * chestK, (bodyHigh - bodyLow) * 0.5f, d * 0.8f * chestK}),
                              look.clothes});
    // Arms swing against the legs; carrying holds them out in front.
    const float armLength = h * 0.34f, armWidth = w * 0.24f;
    const float hang = sick ? 6.0f : 0.0f;
    for (int side = -1; side <= 1; side += 2) {
        const float a = look.carrying ? -90.0f : -legSwing * side * (kArmDegrees / kLegDegrees) - hang + breath * 2.0f;
        addLimb(frame, {c.x + side * (w * 0.5f + armWidth * 0.3f), shoulder, c.z}, armLength, armWidth, a,
                shade(look.clothes, 0.85f), list);
        list.instances.push_back({Shape::Sphere,
                                  frame * trs(Vec3{c.x + side * (w * 0.5f + armWidth * 0.3f), shoulder, c.z} +
                                                  angleAxis(a, Vec3::right()).rotate({0, -armLength, 0}),
                                              {}, Vec3{1, 1, 1} * (armWidth * 1.1f)),
                                  skin});
    }
    // The head turns with the mood: a sick one hangs it, an impatient one looks about, a glad
    // one lifts it.
    float nod = 0.0f, turn = 0.0f;
    if (look.mood == Mood::Sick) nod = 14.0f;
    else if (look.mood == Mood::Impatient) turn = std::sin(look.time * 1.7f + look.seed) > 0.0f ? 14.0f : -14.0f;
    else if (look.mood == Mood::Treated || look.mood == Mood::Happy) nod = -6.0f;
    const Vec3 headAt{c.x, top - head * 0.5f, c.z};
    const Vec3 neck{c.x, top - head, c.z};
    // Turned about the neck, so a still, calm head keeps its top at the capsule's top.
    const Quat tilt = angleAxis(turn, Vec3::up()) * angleAxis(nod, Vec3::right());
    const Mat4 headFrame = frame * trs(neck + tilt.rotate(headAt - neck), tilt, {1, 1, 1});
    const Vec3 chest{c.x, shoulder - (shoulder - hip) * 0.3f, c.z + d * 0.42f};
    addRoleGear(frame, headFrame, head, chest, w, look, list);
    addFace(headFrame, head, look, list);
    const Vec3 up = Vec3::up();
    if (look.mood == Mood::Treated || look.mood == Mood::Paying || look.mood == Mood::Happy)
        addMoodMark(frame, headAt + up * (head * 1.7f), up, head * 1.1f, look, list);
    list.instances.push_back({Shape::Sphere, headFrame * scaling(Vec3{1, 1, 1} * head), skin});
}

}  // namespace wr::gfx
