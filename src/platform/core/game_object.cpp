/*
 * Implements one node of the scene tree: its links, its pose and its components. Poses are stored
 * locally; world values are worked out through the parents on reading and cached. Each change
 * takes a new value of the scene's transformClock_ in touch(), which marks the subtree dirty, and
 * worldStamp() later tells the cached getters whether their value still holds. Code that changes a
 * local pose or the parent must therefore end in touch().
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace wr {

GameObject::GameObject(Scene& scene, ObjectHandle handle, std::string name)
    : scene_(&scene), handle_(handle), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

GameObject* GameObject::child(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Empty and "." parts are skipped, so an empty path gives this object. Each part takes the first
// child of that name without backtracking, and ".." is looked up as an ordinary name.
GameObject* GameObject::find(std::string_view relativePath) const {
    const GameObject* at = this;
    while (!relativePath.empty()) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        if (!part.empty() && part != ".") {
            at = at->child(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    // A parent below this object would close a cycle and make the upward walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // Read while parent_ is still the old one, since both getters go through it. Scale is not
    // kept: localScale_ stays as it is.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    scene_->unlink(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // The new child may be clean, and a flag left true would make markWorldDirty() pass it
        // over on the parent's next move.
        parent->childrenDirty_ = false;
    } else {
        scene_->roots_.push_back(this);
    }
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    touch();
    if (placed_) scene_->onActiveSelfChanged(*this);  // the parent's activity now applies
}

void GameObject::touch() {
    stamp_ = ++scene_->transformClock_;
    markWorldDirty();
}

void GameObject::markWorldDirty() {
    // worldStamp() refreshes the parent before the child, so a clean node has clean ancestors. A
    // dirty node therefore has a dirty subtree and the walk can stop.
    if (worldDirty_) return;
    worldDirty_ = true;
    if (childrenDirty_) return;  // a walker moving every frame, its children unread since
    for (GameObject* c : children_) c->markWorldDirty();
    childrenDirty_ = true;
}

// Gives the newest stamp on the way to the root: own stamp 5 under a parent moved at 9 gives 9.
// touch() only raises the clock, so moving an ancestor yields a value no cache here has seen.
std::uint64_t GameObject::worldStamp() const {
    if (worldDirty_) {
        const std::uint64_t up = parent_ ? parent_->worldStamp() : 0;
        worldStamp_ = up > stamp_ ? up : stamp_;
        worldDirty_ = false;
        if (parent_) parent_->childrenDirty_ = false;
    }
    return worldStamp_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (placed_) scene_->onActiveSelfChanged(*this);
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    if (const std::uint64_t now = worldStamp(); positionStamp_ != now) {
        worldPosition_ = parent_->transformPoint(localPosition_);
        positionStamp_ = now;
    }
    return worldPosition_;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    const Vec3 s = localScale_;
    const Vec3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    const Vec3 here = localRotation_.rotate(scaled) + localPosition_;
    return parent_ ? parent_->transformPoint(here) : here;
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        touch();
        return;
    }
    // Undoes the parent's translation, rotation and scale in that order: under an unrotated parent
    // at x 10 with scale 2, world x 14 becomes local 2. An axis of zero scale cannot be undone and
    // gets 0.
    const Vec3 rel = parent_->rotation().conjugate().rotate(world - parent_->position());
    const Vec3 s = parent_->lossyScale();
    localPosition_ = {s.x != 0 ? rel.x / s.x : 0.0f, s.y != 0 ? rel.y / s.y : 0.0f,
                      s.z != 0 ? rel.z / s.z : 0.0f};
    touch();
}

Quat GameObject::rotation() const {
    if (!parent_) return localRotation_;
    if (const std::uint64_t now = worldStamp(); rotationStamp_ != now) {
        worldRotation_ = normalised(parent_->rotation() * localRotation_);
        rotationStamp_ = now;
    }
    return worldRotation_;
}

void GameObject::setRotation(Quat world) {
    world = normalised(world);
    localRotation_ = parent_ ? normalised(parent_->rotation().conjugate() * world) : world;
    touch();
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    if (const std::uint64_t now = worldStamp(); scaleStamp_ != now) {
        const Vec3 s = localScale_;
        const Vec3 p = parent_->lossyScale();
        worldScale_ = {s.x * p.x, s.y * p.y, s.z * p.z};
        scaleStamp_ = now;
    }
    return worldScale_;
}

void GameObject::lookAt(Vec3 target) {
    const Vec3 d = target - position();
    if (lengthSq(d) == 0.0f) return;
    setRotation(lookRotation(d, Vec3::up()));
}

Component* GameObject::componentByType(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

// Rebuilt from zero, since or-ing alone, as attach() does, could never drop a layer a component no
// longer hears.
void GameObject::recountHeardLayers() {
    heardLayers_ = 0;
    for (const auto& c : components_)
        if (c->steps_ & kTriggerEvents) heardLayers_ |= c->heardLayers_;
}

Component& GameObject::attach(std::unique_ptr<Component> component, std::string_view typeName) {
    Component& c = *component;
    c.object_ = this;
    // Kept as a view, so the name's characters must outlive the component.
    c.typeName_ = typeName;
    c.typeId_ = componentTypeIdOf(typeid(c));
    if (c.steps_ & kTriggerEvents) {
        ++triggerListeners_;
        heardLayers_ |= c.heardLayers_;
    }
    components_.push_back(std::move(component));
    scene_->onComponentAttached(*this, c);
    return c;
}

}  // namespace wr
