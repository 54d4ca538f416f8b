#pragma once
// A scene with the physics system and helpers that build collider objects and record what
// trigger events each component hears.
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/scene_physics.h"
#include "support/test_world.h"

namespace wr::test {

/// Writes "<object>.<label> <phase> <other object>@<other layer>" for every trigger event.
class TriggerLog : public Component {
public:
    TriggerLog() : Component(kTriggerEvents) {}
    std::vector<std::string>* journal = nullptr;
    std::string label = "log";

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

private:
    void note(const char* phase, Collider& other) {
        if (!journal) return;
        const GameObject& o = other.object();
        journal->push_back(object().name() + "." + label + " " + phase + " " + o.name() + "@" +
                           std::string(o.scene().layerName(o.layer())));
    }
};

struct PhysicsScene {
    TestWorld world;
    ScenePhysics physics{world.engine};
    std::vector<std::string> journal;

    PhysicsScene() {
        registerPhysicsTypes(world.registry);
        world.engine.scene.layerNames = {"Default", "Player", "Customer", "Hotspot"};
    }
    Scene& scene() { return world.engine.scene; }

    /// An object with one collider and a TriggerLog, placed at once unless `place` is false.
    Collider& body(const std::string& name, Vec3 at, ColliderShape shape, bool trigger,
                   const char* layer = "Default", bool place = true) {
        GameObject& o = scene().createObject(name);
        o.setPosition(at);
        o.setLayer(scene().layerFromName(layer));
        auto& c = o.addComponent<Collider>("Collider");
        c.shape = shape;
        c.isTrigger = trigger;
        c.radius = 0.5f;
        c.height = 2.0f;
        auto& log = o.addComponent<TriggerLog>("TriggerLog");
        log.journal = &journal;
        if (place) scene().place(o);
        return c;
    }
    /// One frame of exactly one physics step; returns what was heard during it.
    std::vector<std::string> step(int physicsSteps = 1) {
        journal.clear();
        world.engine.frame(0.02 * physicsSteps);
        return journal;
    }
};

}  // namespace wr::test
