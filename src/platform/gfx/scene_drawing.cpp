#include "platform/gfx/scene_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_params.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/particle_effect.h"
#include "platform/core/scene.h"
#include "platform/engine/step_poses.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/appear_pop.h"
#include "platform/gfx/figure_drawing.h"
#include "platform/gfx/figure_style.h"
#include "platform/gfx/prop_drawing.h"
#include "platform/gfx/scenery.h"
#include "platform/gfx/spark_drawing.h"

namespace wr::gfx {

namespace {

constexpr float kShadowLift = 0.02f;
constexpr float kSeatLift = 0.1f;     // world units from the floor to the seat
constexpr float kSitBack = 0.6f;      // of the body's width, towards the bed's head  // above the floor's top so the blob never z-fights it

Color materialColor(const Scene& scene, const std::string& name) {
    const Material* m = scene.material(name);
    if (!m) return kMissingMaterial;
    return {m->color[0], m->color[1], m->color[2], m->color[3]};
}

Mat4 worldPose(const GameObject& o) { return trs(o.position(), o.rotation(), o.lossyScale()); }

constexpr float kCastShadowOpacity = 0.38f;
constexpr float kContactShadowOpacity = 0.26f;
constexpr float kFloorTileSide = 4.0f;      // an opaque plane this wide both ways is a floor
constexpr float kContactHeight = 0.35f;     // a prop whose foot is this close to the floor sits on it
constexpr float kContactLongest = 3.2f;     // a round blob cannot shade a wall or a long counter
constexpr float kContactThinnest = 0.15f;   // nor a sheet or a decal

// Wide opaque planes and slabs are floors and get tiles; small planes are pads and zones.
Pattern patternOf(const MeshRenderer& m, Vec3 scale, Color c) {
    const float x = std::fabs(m.size.x * scale.x), y = std::fabs(m.size.y * scale.y), z = std::fabs(m.size.z * scale.z);
    const bool wide = x >= kFloorTileSide && z >= kFloorTileSide;
    if (m.shape == PrimitiveShape::Plane) return wide ? (c.a < 1.0f ? Pattern::None : Pattern::FloorTiles) : Pattern::Decal;
    return m.shape == PrimitiveShape::Box && wide && y <= 0.3f && c.a >= 1.0f ? Pattern::FloorTiles : Pattern::None;
}

// Every solid prop standing on the floor gets a soft contact shadow, asked for or not.
float contactShadowOpacity(const GameObject& o, const MeshRenderer& m, Color c) {
    if (m.shape == PrimitiveShape::Plane || c.a < 1.0f) return 0.0f;
    const Vec3 ls = o.lossyScale();
    const float x = std::fabs(m.size.x * ls.x), y = std::fabs(m.size.y * ls.y), z = std::fabs(m.size.z * ls.z);
    const float longest = std::max(x, z), shortest = std::min(x, z);
    if (longest > kContactLongest || shortest < kContactThinnest || longest > 2.5f * shortest || y < kContactThinnest)
        return 0.0f;
    const float foot = o.transformPoint(m.center).y - y * 0.5f;
    return foot < kContactHeight && foot > -kContactHeight ? kContactShadowOpacity : 0.0f;
}

struct Walk {
    const Scene& scene;
    double t;
    DrawList3D& list;
    StepBlend blend;
    Gaits* gaits = nullptr;
    float dt = 0.0f;
    AppearPops* pops = nullptr;

    FigureLook lookOf(const GameObject& o, const MeshRenderer& body, const Animator* a, Vec3 drawnAt) {
        FigureLook look;
        look.clothes = materialColor(scene, body.material);
        if (scene.material("Skin")) look.skin = materialColor(scene, "Skin");
        look.carrying = a && a->isEnabled() && a->GetBool(anim::kIsCarrying);
        if (const auto* style = o.getComponent<FigureStyle>()) look.role = style->role;
        look.time = static_cast<float>(std::fmod(t, 3600.0));
        look.seed = static_cast<float>(o.handle().index % 7) * 0.9f;
        const bool walking = a && a->isEnabled() && (a->GetBool(anim::kIsRunning) || a->GetBool(anim::kIsWalking));
        look.lying = a && a->GetBool(anim::kIsPicked);
        look.pale = a && a->GetBool(anim::kIsPale);
        if (look.lying) {  // lying still
            look.mood = a ? moodOf(*a, false) : Mood::Calm;
            return look;
        }
        if (gaits) {
            const Gaits::Gait& g = gaits->advance(o, drawnAt, body.size.y * o.lossyScale().y, dt);
            look.phase = g.phase;
            look.swing = g.swing;
        } else if (walking) {
            look.phase = static_cast<float>(t) * 10.0f + look.seed;
            look.swing = 1.0f;
        }
        if (a) look.mood = moodOf(*a, look.swing < 0.15f);
        return look;
    }

    // `vanish` > 0: drawn while it pops away, at that size (its own active flags below it).
    void visit(const GameObject& o, const Mat4& pose, bool parentFresh = false, float vanish = 0.0f) {
        if (vanish <= 0.0f && !o.activeInHierarchy()) {
            // Hidden under a shown parent, a marked object pops away.
            if (!pops || o.activeSelf() || (o.parent() && !o.parent()->activeInHierarchy()) ||
                !o.getComponent<PopAway>())
                return;
            vanish = pops->vanishing(o.handle());
            if (vanish <= 0.0f) return;
            const Vec3 at = transformPoint(pose, o.position());
            visit(o, translation(at) * scaling(Vec3{1, 1, 1} * vanish) * translation(-at) * pose, false, vanish);
            return;
        }
        if (vanish > 0.0f && !o.activeSelf() && !o.getComponent<PopAway>()) return;
        // Children ride along with the blended parent: what it carries never lags behind it.
        Mat4 here = blend.poses ? pose * blendCorrection(o, blend) : pose;
        bool fresh = false;
        if (pops && vanish <= 0.0f) {
            fresh = pops->seen(o.handle());
            // Only the top of what appeared pops; its children grow with it.
            if (fresh && !parentFresh && !pops->firstFrame()) pops->start(o.handle());
            const float k = pops->scale(o.handle());
            if (k != 1.0f) {
                const Vec3 at = transformPoint(here, o.position());
                here = translation(at) * scaling(Vec3{1, 1, 1} * k) * translation(-at) * here;
            }
        }
        const auto* animator = o.getComponent<Animator>();
        const MeshRenderer* body = o.getComponent<MeshRenderer>();
        const bool figure = body && body->isEnabled() && isFigure(*body, o.lossyScale());
        if (animator && animator->isEnabled()) {
            const Vec3 s = body ? body->size : Vec3{0.8f, 1.8f, 0.8f};
            const Vec3 c = body ? body->center : Vec3{0, 0.9f, 0};
            const float phase = static_cast<float>(o.handle().index % 7) * 0.9f;
            // The pose lives in the character's frame: undo its world pose, pose, redo it.
            const Mat4 frame = trs(o.position(), o.rotation(), {1, 1, 1});
            const Mat4 local = characterPose(*animator, t, phase, s.y, std::max(s.x, s.z), c.y);
            here = here * frame * local * inverse(frame);
        }
        const auto* clips = o.getComponent<ClipPlayer>();
        float sway = 0.0f;  // degrees the carried column leans this frame
        for (const auto& comp : o.components()) {
            if (const auto* fx = dynamic_cast<const ParticleEffect*>(comp.get()); fx && fx->isEnabled())
                addSparks(*fx, transformPoint(here, o.position()), t, list);
            if (const auto* sc = dynamic_cast<const Scenery*>(comp.get()); sc && sc->isEnabled() && !sc->pieces().empty()) {
                list.scenery = &sc->pieces();
                list.sceneryRevision = sc->revision();
            }
            const auto* m = dynamic_cast<const MeshRenderer*>(comp.get());
            if (!m || !m->isEnabled()) continue;
            const Color color = materialColor(scene, m->material);
            if (color.a <= 0.01f) continue;  // invisible markers
            const Vec3 ls = o.lossyScale();
            if (figure && m == body) {
                const Vec3 at = transformPoint(here, o.position());
                const FigureLook look = lookOf(o, *m, animator, at);
                if (look.carrying) sway = carrySwayDegrees(look.phase, look.swing, look.time);
                addFigure(here * worldPose(o), m->size, m->center, look, list);
                const float tall = m->size.y * ls.y;
                // One lying on a bed keeps nothing clear: the bed's sign belongs above it.
                if (!(animator && animator->GetBool(anim::kIsPicked)))
                    list.figures.push_back({at + Vec3{0, m->center.y * ls.y - tall * 0.5f, 0}, tall,
                                            0.5f * std::max(m->size.x * ls.x, m->size.z * ls.z)});
            } else if (clips && m->shape == PrimitiveShape::Box) {
                addSwingDoor(here * worldPose(o), m->size, m->center, color, doorOpening(*clips, t), list);
            } else {
                const Mat4 model = here * worldPose(o) * translation(m->center) *
                                   scaling(unitScale(m->shape, m->size));
                list.instances.push_back({meshShape(m->shape), model, color, patternOf(*m, ls, color)});
            }
            const float shadow = m->castShadow ? kCastShadowOpacity : contactShadowOpacity(o, *m, color);
            if (shadow > 0.0f) {
                const Vec3 at = transformPoint(here, o.transformPoint(m->center));
                const float r = 0.62f * std::max(std::fabs(m->size.x * ls.x), std::fabs(m->size.z * ls.z));
                list.shadows.push_back({{at.x, kShadowLift, at.z}, r, shadow});
            }
        }
        for (const GameObject* child : o.children()) {
            // What a figure carries hangs from a bare point of it (no shape of its own): the
            // column leans about its lowest thing, in the hands, drawing only.
            if (sway != 0.0f && !child->getComponent<MeshRenderer>() && !child->children().empty()) {
                Vec3 base = child->children().front()->position();
                for (const GameObject* held : child->children())
                    if (held->position().y < base.y) base = held->position();
                const Vec3 p = transformPoint(here, base);
                const Vec3 axis = transformDirection(here, o.forward());
                visit(*child, translation(p) * rotation(angleAxis(sway, normalised(axis))) * translation(-p) * here, fresh,
                      vanish);
                continue;
            }
            visit(*child, here, fresh, vanish);
        }
    }
};

}  // namespace

Camera3D sceneCamera(const Scene& scene) { return sceneCamera(scene, StepBlend{}); }

Camera3D sceneCamera(const Scene& scene, const StepBlend& blend) {
    Camera3D cam;
    const GameObject* o = scene.findWithTag("MainCamera");
    const Camera* c = o ? o->getComponent<Camera>() : nullptr;
    if (!c) {
        cam.position = {0, 18, -14};
        cam.rotation = lookRotation(Vec3{0, 0, 0} - cam.position);
        cam.fovYDegrees = 50.0f;
        return cam;
    }
    cam.position = o->position();
    cam.rotation = o->rotation();
    StepPose to, drawn;
    if (blend.poses && blend.poses->between(*o, blend.alpha, nullptr, &to, &drawn)) {
        cam.position = drawn.position + (cam.position - to.position);
        cam.rotation = normalised(drawn.rotation * to.rotation.conjugate() * cam.rotation);
    }
    cam.fovYDegrees = std::clamp(c->fieldOfView, 5.0f, 150.0f);
    cam.nearEdge = c->nearEdge;
    return cam;
}

Camera3D fitToAspect(Camera3D cam, float aspect) {
    cam.fovYDegrees = fittedFovY(cam.fovYDegrees, aspect);
    cam.centreDrop = centreDrop(aspect);
    if (cam.nearEdge > Camera::kNoNearEdge)
        cam.centreDrop = nearEdgeDrop(cam.position, cam.rotation, cam.fovYDegrees, cam.centreDrop, cam.nearEdge, 0.0f);
    return cam;
}

Vec3 unitScale(PrimitiveShape shape, Vec3 size) {
    switch (shape) {
        case PrimitiveShape::Box:
        case PrimitiveShape::Sphere: return size;
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Capsule: return {size.x, size.y * 0.5f, size.z};
        case PrimitiveShape::Plane: return {size.x * 0.1f, 1.0f, size.z * 0.1f};
    }
    return size;
}

Shape meshShape(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return Shape::Box;
        case PrimitiveShape::Cylinder: return Shape::Cylinder;
        case PrimitiveShape::Sphere: return Shape::Sphere;
        case PrimitiveShape::Capsule: return Shape::Capsule;
        case PrimitiveShape::Plane: return Shape::Plane;
    }
    return Shape::Box;
}

Mat4 characterPose(const Animator& a, double t, float phase, float height, float width,
                   float centreY) {
    if (a.GetBool(anim::kIsPicked)) {
        // Sitting up in bed against the pillows, its seat on its own floor and its back a
        // little behind where it stood, leaning back: the face looks down the bed, towards a
        // camera that looks up it (the figure draws its legs out in front).
        const float hip = centreY - height * 0.5f + height * kFigureHipShare;
        return translation({0, kSeatLift, -width * kSitBack}) * rotation(angleAxis(-kSitRecline, Vec3::right())) *
               translation({0, -hip, 0});
    }
    const bool running = a.GetBool(anim::kIsRunning);
    if (!running && !a.GetBool(anim::kIsWalking)) return Mat4::identity();
    const float rate = running ? 14.0f : 10.0f;  // steps per second, radians
    const float bob = std::fabs(std::sin(static_cast<float>(t) * rate + phase)) * height * 0.05f;
    return translation({0, bob, 0}) * rotation(angleAxis(running ? 8.0f : 4.0f, Vec3::right()));
}

Mat4 blendCorrection(const GameObject& o, const StepBlend& blend) {
    StepPose to, drawn;
    if (!blend.poses || !blend.poses->between(o, blend.alpha, nullptr, &to, &drawn)) return Mat4::identity();
    return trs(drawn.position, drawn.rotation, {1, 1, 1}) * inverse(trs(to.position, to.rotation, {1, 1, 1}));
}

void drawScene(const Scene& scene, double gameSeconds, DrawList3D& list, StepBlend blend, Gaits* gaits,
               float frameSeconds, AppearPops* pops) {
    list.clear();
    Walk walk{scene, gameSeconds, list, blend, gaits, frameSeconds, pops};
    for (const GameObject* root : scene.roots()) walk.visit(*root, Mat4::identity());
}

}  // namespace wr::gfx
