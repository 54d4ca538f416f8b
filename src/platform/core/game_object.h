#pragma once
// A scene object: a name in a tree, an active flag, a tag, a layer, a transform, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace wr {

class GameObject {
public:
    GameObject(Scene& scene, ObjectHandle handle, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *scene_; }
    ObjectHandle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    /// Names from the root joined by '/'.
    std::string path() const;

    // Tree.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Child by relative path ("Body/Hair"), or null.
    GameObject* find(std::string_view relativePath) const;
    GameObject* child(std::string_view name) const;
    bool isDescendantOf(const GameObject& other) const;
    /// Moves the object under `parent` (null: the root), keeping its world pose when asked.
    void setParent(GameObject* parent, bool keepWorldPose = true);

    // Active flags.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// Destroy was asked for; the object goes at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Transform. Local values are relative to the parent; the others are world values.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = normalised(q); touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 deg) { localRotation_ = fromEuler(deg); touch(); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 deg) { setRotation(fromEuler(deg)); }
    /// Product of the scales up the tree (no shear).
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation().rotate(Vec3::forward()); }
    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    /// Turns the object so its forward looks at `target`, world up kept as up.
    void lookAt(Vec3 target);
    /// World point of a point given in this object's local space.
    Vec3 transformPoint(Vec3 local) const;
    /// Rises whenever the world pose may have changed (a transform set here or on an
    /// ancestor, or a new parent), so a cached world pose can tell it is still good.
    std::uint64_t worldStamp() const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const;
    Component* componentByType(std::string_view typeName) const;
    /// Adds a component; the creation and enable steps run at once if the object is active.
    template <class T>
    T& addComponent(std::string_view typeName = {}) {
        return static_cast<T&>(attach(std::make_unique<T>(), typeName));
    }
    Component& attach(std::unique_ptr<Component> component, std::string_view typeName);
    /// Some component here asked for trigger events.
    bool hearsTriggers() const { return triggerListeners_ > 0; }
    /// Layer bits its trigger listeners hear together (Component::heardLayers); 0 without any.
    std::uint32_t heardLayers() const { return heardLayers_; }

private:
    friend class Scene;
    friend class Level;

    Scene* scene_;
    ObjectHandle handle_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::uint64_t stamp_ = 0;  // scene-wide clock reading of the last transform change here
    // The largest stamp here and up the tree, as last worked out. A change marks the subtree
    // dirty, stopping where it already is: a dirty object has only dirty descendants, since an
    // object is cleaned only after its parent.
    mutable std::uint64_t worldStamp_ = 0;
    mutable bool worldDirty_ = true;
    // Every child is dirty (and so all below them): marking the subtree again can stop here.
    mutable bool childrenDirty_ = false;
    void touch();
    void markWorldDirty();
    friend class Component;
    void recountHeardLayers();
    // World values as last computed, each with the world stamp it was computed at; the same
    // sums as computing them afresh, so a cached value is bit for bit the fresh one.
    static constexpr std::uint64_t kNotCached = ~std::uint64_t{0};
    mutable std::uint64_t positionStamp_ = kNotCached;
    mutable std::uint64_t rotationStamp_ = kNotCached;
    mutable std::uint64_t scaleStamp_ = kNotCached;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1.0f, 1.0f, 1.0f};
    std::vector<GameObject*> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object is placed in the scene
    bool pendingDestroy_ = false;
    bool placed_ = false;  // in play: steps run, activeInHierarchy is meaningful
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<Component>> components_;
    int triggerListeners_ = 0;
    std::uint32_t heardLayers_ = 0;
};

template <class T>
T* GameObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
        if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace wr
