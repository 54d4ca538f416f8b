#pragma once
// The scene: every object, its lifecycle (activation, deferred destruction), lookups by path
// and tag, and the tables a level brings (layers, tags, materials, sprites, templates).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/ref.h"

namespace wr {

class Engine;
class RoutineScheduler;
struct GameTime;

struct Material {
    std::string name;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

/// Reference to a template of the level by name.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

/// Builds copies of the level's templates (the level loader provides one).
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual bool hasTemplate(std::string_view name) const = 0;
    /// Builds an unplaced copy of the template under `parent`; null if unknown.
    virtual GameObject* build(Scene& scene, std::string_view name, GameObject* parent) = 0;
};

class Scene {
    friend class GameObject;

public:
    /// `routines` and `time` belong to the engine that owns the scene and outlive it.
    Scene(Engine& engine, RoutineScheduler& routines, const GameTime& time);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    RoutineScheduler& routines() const { return *routines_; }
    const GameTime& time() const { return *time_; }

    // Objects.
    /// New object, not yet placed: no step runs until place() is called on its root.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Puts a new tree into play: objects active in the hierarchy get their creation and
    /// enable steps now.
    void place(GameObject& root);
    /// A placed copy of a template under `parent` (null: the root), named `<template>_<n>` with the
    /// next number no sibling already uses.
    GameObject* instantiate(const TemplateRef& tpl, GameObject* parent = nullptr);
    GameObject* instantiate(const TemplateRef& tpl, Vec3 position, Quat rotation);
    /// Destroys the object and its children at the end of the frame.
    void destroy(GameObject& object);
    /// Destroys an object that was never placed (load validation) at once.
    void destroyUnplaced(GameObject& object);
    /// Performs the destroys asked for during the frame.
    void flushDestroys();

    GameObject* resolve(ObjectHandle handle) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Object by absolute path ("Hospital/Beds/Bed_1"), or null.
    GameObject* find(std::string_view path) const;
    /// First object active in the hierarchy with this tag, in tree order.
    GameObject* findWithTag(std::string_view tag) const;
    /// Every component in creation order (destroyed ones removed at the end of each frame).
    const std::vector<Component*>& components() const { return components_; }
    template <class T>
    T* findComponent() const {
        for (Component* c : components_)
            if (auto* t = c->template as<T>(); t && !c->destroyed_) return t;
        return nullptr;
    }
    Component* findComponentByType(std::string_view typeName) const;
    std::size_t objectCount() const { return liveObjects_; }
    /// Visits every object in tree order.
    template <class F>
    void forEachObject(F&& f) const {
        for (GameObject* r : roots_) visit(*r, f);
    }

    // Tables of the level.
    std::vector<std::string> layerNames{"Default"};
    std::vector<std::string> tagNames{"Untagged", "Player", "MainCamera"};
    std::map<std::string, Material, std::less<>> materials;
    std::vector<std::string> sprites;
    std::vector<std::string> textures;
    TemplateSource* templates = nullptr;

    /// Layer number of a name, or -1.
    int layerFromName(std::string_view name) const;
    std::string_view layerName(int layer) const;
    bool hasTag(std::string_view tag) const;
    const Material* material(std::string_view name) const;

    // Lifecycle, used by GameObject and Component.
    void onActiveSelfChanged(GameObject& object);
    void onComponentAttached(GameObject& object, Component& component);
    void onComponentEnabledChanged(Component& component);
    /// Components that asked for `step` (one StepFlags bit), in creation order; destroyed ones
    /// leave at the end of the frame.
    const std::vector<Component*>& stepList(StepFlags step) const;
    /// Live components that have not yet had their first-frame step, in the order they went live.
    std::vector<Component*>& pendingStarts() { return pendingStart_; }

private:
    std::uint64_t transformClock_ = 0;  // read by GameObject::touch
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };

    template <class F>
    static void visit(GameObject& o, F&& f) {
        f(o);
        for (GameObject* c : o.children_) visit(*c, f);
    }
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void bringUp(Component& component);
    void bringDown(Component& component);
    void release(GameObject& object);
    void unlink(GameObject& object);
    std::string copyName(std::string_view templateName, const GameObject& copy);

    Engine* engine_;
    RoutineScheduler* routines_;
    const GameTime* time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> physicsSteps_;
    std::vector<Component*> frameSteps_;
    std::vector<Component*> lateSteps_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<ObjectHandle> destroyBatch_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed after the lists forget them
    std::map<std::string, int, std::less<>> copyCounters_;
    std::size_t liveObjects_ = 0;
    std::uint64_t nextComponentSerial_ = 1;
    bool anyDestroyed_ = false;
};

}  // namespace wr
