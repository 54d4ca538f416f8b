#pragma once
// The base of everything that sits on a scene object: the engine calls its steps.
#include <cstdint>
#include <string_view>

#include "platform/core/component_type.h"
#include "platform/core/routine.h"

namespace wr {

class Collider;
class Engine;
class GameObject;
class Scene;

/// The per-frame steps a behaviour takes part in; only those it names are walked.
enum StepFlags : unsigned {
    kNoSteps = 0,
    kPhysicsStep = 1u << 0,
    kFrameStep = 1u << 1,
    kLateStep = 1u << 2,
    kTriggerEvents = 1u << 3,  ///< onTriggerEnter, onTriggerStay and onTriggerExit
};

class Component {
public:
    /// `steps`: which of onPhysics, onFrame, onLate and the trigger events the engine calls
    /// (StepFlags, or'ed).
    explicit Component(unsigned steps = kNoSteps) : steps_(steps) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    /// Registered type name, as the level file and the state dump spell it.
    std::string_view typeName() const { return typeName_; }
    /// Id of its C++ type (componentTypeId), given when it is attached to an object.
    ComponentTypeId typeId() const { return typeId_; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;
    /// This component as a T (its type or a base of it), or null; dynamic_cast's answer.
    template <class T>
    T* as() { return componentCast<T>(this, typeId_); }
    template <class T>
    const T* as() const { return componentCast<const T>(const_cast<Component*>(this), typeId_); }

    /// Starts a timed routine owned by this component's object; it has already run to its
    /// first wait. `name` (copied) lets StopRoutines end runs of one routine.
    void StartRoutine(Routine routine, std::string_view name = {});
    /// Ends every running routine of this component started under `name`.
    void StopRoutines(std::string_view name);
    /// Ends every running routine of this component.
    void StopAllRoutines();

    // Steps, called by the engine (see the frame loop). onPhysics, onFrame and onLate run only
    // for the steps named at construction.
    virtual void onCreate() {}   ///< once, when the object is first active in the hierarchy
    virtual void onEnable() {}   ///< each time it becomes enabled on an active object
    virtual void onDisable() {}  ///< each time it stops being enabled or active
    virtual void onStart() {}    ///< once, before its first frame step
    virtual void onFrame() {}
    virtual void onPhysics() {}
    virtual void onLate() {}
    virtual void onDestroy() {}  ///< when its object is really destroyed (end of frame)
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    /// The StepFlags given at construction.
    unsigned steps() const { return steps_; }
    /// Layer bits (bit n: layer n) of the colliders whose trigger events this component's
    /// handlers act on; every layer unless narrowed. Events from other layers are not handed
    /// to it, and two colliders where neither side hears the other's layer are never paired.
    std::uint32_t heardLayers() const { return heardLayers_; }
    /// Narrows (or widens) heardLayers(); physics follows at its next step.
    void hearLayers(std::uint32_t layers);
    bool hasCreated() const { return created_; }
    bool hasStarted() const { return started_; }

private:
    friend class Scene;
    friend class GameObject;
    friend class Engine;

    GameObject* object_ = nullptr;
    std::string_view typeName_;
    ComponentTypeId typeId_ = ~ComponentTypeId{0};  // not attached yet: casts ask RTTI
    unsigned steps_ = kNoSteps;
    std::uint32_t heardLayers_ = ~std::uint32_t{0};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;       // onEnable has run without a matching onDisable
    bool destroyed_ = false;
    bool queuedStart_ = false;  // in the scene's list of first-frame steps to run
    std::uint64_t serial_ = 0;  // creation order in the scene
};

}  // namespace wr
