#pragma once
// A collider on a scene object: a sphere, box or capsule that the scene's physics places at the
// object's world pose while the component is enabled on an active object.
#include "platform/core/component.h"
#include "platform/math/vec3.h"
#include "platform/physics/collider_desc.h"
#include "platform/physics/collider_id.h"

namespace wr {

class ScenePhysics;

enum class ColliderShape { Sphere, Box, Capsule };

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    ColliderShape shape = ColliderShape::Box;
    bool isTrigger = false;        ///< reports overlaps, never blocks a mover
    Vec3 center{};                 ///< local offset from the object, units before scale
    float radius = 0.5f;           ///< sphere and capsule, units before scale
    float height = 2.0f;           ///< capsule: full height along local y, caps included
    Vec3 size{1.0f, 1.0f, 1.0f};   ///< box: full edge lengths, units before scale

    /// Switches trigger mode; pairs that stop qualifying exit at the next physics step.
    void setTrigger(bool trigger);
    /// True while the collider takes part in physics (enabled on an active object, valid shape).
    bool inWorld() const { return id_.valid() && system_ != nullptr; }
    physics::ColliderId id() const { return id_; }
    /// The shape in world units: the fields scaled by the object's scale.
    physics::Shape worldShape() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class ScenePhysics;

    void leaveWorld();

    ScenePhysics* system_ = nullptr;
    physics::ColliderId id_{};
    std::size_t slot_ = 0;           // position in the system's list of placed colliders
    physics::Pose syncedPose_{};     // what the world holds, so unchanged poses are not sent
    physics::Shape syncedShape_{};
    // The fields the world shape is made from, as last sent.
    struct LocalShape {
        ColliderShape shape;
        Vec3 center;
        float radius, height;
        Vec3 size;
    };
    LocalShape localShape() const { return {shape, center, radius, height, size}; }
    // Inline: every collider is checked twice a physics step.
    static bool sameLocal(const LocalShape& a, const LocalShape& b) {
        const auto same = [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
        return a.shape == b.shape && same(a.center, b.center) && a.radius == b.radius && a.height == b.height &&
               same(a.size, b.size);
    }
    // The object's world stamp when its pose and its shape were last sent: an object that has
    // not moved since costs no world-pose sums.
    std::uint64_t posedStamp_ = 0;
    std::uint64_t shapedStamp_ = 0;
    LocalShape syncedLocal_{};
    // Switches as last sent, so a step where none changed never reaches into the world.
    bool syncedTrigger_ = false;
    int syncedLayer_ = 0;
    std::uint32_t syncedHears_ = 0;
};

}  // namespace wr
