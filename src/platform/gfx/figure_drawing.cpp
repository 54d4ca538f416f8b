#include "platform/gfx/figure_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/gfx/mesh_renderer.h"

namespace wr::gfx {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kLegDegrees = 32.0f;  // at a full stride
constexpr float kArmDegrees = 28.0f;

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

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

void addFigure(const Mat4& frame, Vec3 size, Vec3 c, const FigureLook& look, DrawList3D& list) {
    const float h = size.y, w = std::max(size.x, size.z), d = size.z;
    const float feet = c.y - h * 0.5f, top = c.y + h * 0.5f;
    const float head = std::min(w * 0.85f, h * 0.28f);
    const float hip = feet + h * 0.42f, shoulder = top - head * 0.95f;
    const float legSwing = std::sin(look.phase) * kLegDegrees * look.swing;

    // Legs, in trousers a shade darker than the top.
    const float legWidth = w * 0.32f, legLength = hip - feet;
    for (int side = -1; side <= 1; side += 2) {
        addLimb(frame, {c.x + side * w * 0.2f, hip, c.z}, legLength, legWidth, legSwing * side,
                shade(look.clothes, 0.62f), list);
    }
    // Body from the hips to the shoulders.
    const float bodyLow = hip - h * 0.06f, bodyHigh = shoulder + head * 0.2f;
    list.instances.push_back({Shape::Capsule,
                              frame * trs({c.x, (bodyLow + bodyHigh) * 0.5f, c.z}, {},
                                          {w * 0.92f, (bodyHigh - bodyLow) * 0.5f, d * 0.8f}),
                              look.clothes});
    // Arms swing against the legs; carrying holds them out in front.
    const float armLength = h * 0.34f, armWidth = w * 0.24f;
    for (int side = -1; side <= 1; side += 2) {
        const float a = look.carrying ? -90.0f : -legSwing * side * (kArmDegrees / kLegDegrees);
        addLimb(frame, {c.x + side * (w * 0.5f + armWidth * 0.3f), shoulder, c.z}, armLength, armWidth, a,
                shade(look.clothes, 0.85f), list);
        list.instances.push_back({Shape::Sphere,
                                  frame * trs(Vec3{c.x + side * (w * 0.5f + armWidth * 0.3f), shoulder, c.z} +
                                                  angleAxis(a, Vec3::right()).rotate({0, -armLength, 0}),
                                              {}, Vec3{1, 1, 1} * (armWidth * 1.1f)),
                                  look.skin});
    }
    // Eyes, then the head last.
    const Vec3 headAt{c.x, top - head * 0.5f, c.z};
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 eye = headAt + Vec3{side * head * 0.2f, head * 0.06f, head * 0.43f};
        list.instances.push_back({Shape::Sphere, frame * trs(eye, {}, Vec3{1, 1, 1} * (head * 0.17f)),
                                  {0.1f, 0.1f, 0.14f, 1.0f}});
    }
    list.instances.push_back({Shape::Sphere, frame * trs(headAt, {}, Vec3{1, 1, 1} * head), look.skin});
}

}  // namespace wr::gfx
