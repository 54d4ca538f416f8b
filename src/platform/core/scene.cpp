/*
 * Owns the scene's objects in reusable slots and drives their components through creation,
 * enabling, disabling and destruction. An object is created unplaced, so its components stay idle
 * until place() marks the tree and activateTree() brings them up. Destruction has two stages:
 * destroy() marks and queues, then flushDestroys() takes the tree down and frees it. The component
 * lists hold plain pointers to what the objects own, so they are purged before the memory goes.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/routine_scheduler.h"

namespace wr {

GameObject* resolveHandle(const Scene* scene, ObjectHandle handle) {
    return scene ? scene->resolve(handle) : nullptr;
}


Scene::Scene(Engine& engine, RoutineScheduler& routines, const GameTime& time)
    : engine_(&engine), routines_(&routines), time_(&time) {}

Scene::~Scene() {
    // Unloading: every created component hears of its end once, then routines stop.
    for (Component* c : components_)
        if (c->created_ && !c->destroyed_) c->onDestroy();
    // Routine frames are destroyed while the components still exist; the objects are freed after
    // that.
    for (Component* c : components_) routines_->cancel(c);
    for (Slot& s : slots_) s.object.reset();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectHandle{index, slot.generation}, std::move(name));
    GameObject& o = *slot.object;
    o.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&o);
        // The flag claims that all children are dirty; clearing it makes the next marking walk the
        // list that now includes this one.
        parent->childrenDirty_ = false;
    } else {
        roots_.push_back(&o);
    }
    ++liveObjects_;
    return o;
}

// The generation must match: when slot 3 is freed at generation 1 it moves to 2, so handle {3, 1}
// gives null even after the slot is reused. An object waiting for its destroy still resolves.
GameObject* Scene::resolve(ObjectHandle handle) const {
    if (handle.generation == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object.get() : nullptr;
}

void Scene::place(GameObject& root) {
    // The whole tree is marked before any step runs, so a step that reaches for an object further
    // down finds it already in play.
    visit(root, [](GameObject& o) { o.placed_ = true; });
    activateTree(root);
}

// Creation happens once, on the first time the object is active, even for a disabled component.
// onCreate may disable the component or switch off its object, so the conditions are tested again
// before enabling. live_ is set ahead of onEnable so that a nested call doesn't enable twice.
void Scene::bringUp(Component& c) {
    if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_ && !c.destroyed_) {
        c.live_ = true;
        // Only live components wait for a first-frame step: hidden parts of a thousand patients cost nothing.
        if (!c.started_ && !c.queuedStart_) {
            c.queuedStart_ = true;
            pendingStart_.push_back(&c);
        }
        c.onEnable();
    }
}

void Scene::bringDown(Component& c) {
    // live_ pairs onDisable with an earlier onEnable; a component that was not live gets no call.
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
}

void Scene::activateTree(GameObject& o) {
    const bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
    // A root counts as having an active parent. An object switched off by its own flag stops the
    // walk, so everything below it stays inactive too.
    if (!o.placed_ || o.activeInHierarchy_ || !o.activeSelf_ || !parentActive) return;
    o.activeInHierarchy_ = true;
    // Index loops: a step may add components or children while we walk.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) return;  // a step switched its own object off again
        bringUp(*o.components_[i]);
    }
    // If the last component switched this object off, the children stop at their own parent test.
    for (std::size_t i = 0; i < o.children_.size(); ++i) activateTree(*o.children_[i]);
}

void Scene::deactivateTree(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    // Cleared before the steps run, so bringUp() refuses a component that a disable step tries to
    // enable here.
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        bringDown(c);
        routines_->cancel(&c);  // routines end with their object's activity
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) deactivateTree(*o.children_[i]);
}

void Scene::onActiveSelfChanged(GameObject& o) {
    const bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
    if (o.activeSelf_ && parentActive) activateTree(o);
    else deactivateTree(o);
}

void Scene::onComponentAttached(GameObject& o, Component& c) {
    c.serial_ = nextComponentSerial_++;
    components_.push_back(&c);
    if (c.steps_ & kPhysicsStep) physicsSteps_.push_back(&c);
    if (c.steps_ & kFrameStep) frameSteps_.push_back(&c);
    if (c.steps_ & kLateStep) lateSteps_.push_back(&c);
    // On an unplaced object the component waits for place(), which brings it up with the rest.
    if (o.placed_) bringUp(c);
}

void Scene::onComponentEnabledChanged(Component& c) {
    if (!c.object_->placed_) return;
    if (c.enabled_) bringUp(c);
    else bringDown(c);
}

// The counter belongs to the template name, not to the parent. For "Box" the first copy is
// "Box_1"; if a sibling is already called "Box_2", the next becomes "Box_3". The copy itself is
// left out of the check, being in the sibling list already.
std::string Scene::copyName(std::string_view templateName, const GameObject& copy) {
    auto it = copyCounters_.find(templateName);
    if (it == copyCounters_.end()) it = copyCounters_.emplace(std::string(templateName), 0).first;
    const auto& siblings = copy.parent_ ? copy.parent_->children_ : roots_;
    const auto taken = [&](const std::string& name) {
        for (const GameObject* s : siblings)
            if (s != &copy && s->name_ == name) return true;
        return false;
    };
    // Paths stay unique: numbers the level or game code already gave a sibling are skipped.
    std::string name;
    do name = std::string(templateName) + "_" + std::to_string(++it->second);
    while (taken(name));
    return name;
}

GameObject* Scene::instantiate(const TemplateRef& tpl, GameObject* parent) {
    if (!templates || tpl.empty()) return nullptr;
    GameObject* copy = templates->build(*this, tpl.name, parent);
    if (!copy) return nullptr;
    copy->name_ = copyName(tpl.name, *copy);
    place(*copy);
    return copy;
}

GameObject* Scene::instantiate(const TemplateRef& tpl, Vec3 position, Quat rotation) {
    if (!templates || tpl.empty()) return nullptr;
    GameObject* copy = templates->build(*this, tpl.name, nullptr);
    if (!copy) return nullptr;
    copy->name_ = copyName(tpl.name, *copy);
    // Name and pose are set before place(), because that call runs the creation steps, which can
    // read both.
    copy->setPosition(position);
    copy->setRotation(rotation);
    place(*copy);
    return copy;
}

// Marking the subtree makes a later destroy() of a descendant do nothing, as it goes with this
// object. A descendant queued earlier stays in the queue as well.
void Scene::destroy(GameObject& o) {
    if (o.pendingDestroy_) return;
    visit(o, [](GameObject& x) { x.pendingDestroy_ = true; });
    destroyQueue_.push_back(o.handle_);
}

void Scene::unlink(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
}

void Scene::release(GameObject& o) {
    // Children first; each frees its own slot.
    while (!o.children_.empty()) {
        GameObject* c = o.children_.back();
        o.children_.pop_back();
        c->parent_ = nullptr;
        c->touch();  // what it still reads of its pose while going is its own, as at the root
        release(*c);
    }
    for (auto& c : o.components_) {
        if (c->created_) c->onDestroy();
        routines_->cancel(c.get());
        c->destroyed_ = true;
    }
    anyDestroyed_ = true;
    Slot& slot = slots_[o.handle_.index];
    // Outdates the handles given out so far; a wrap skips 0, which never names a live object.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(o.handle_.index);
    --liveObjects_;
    // The object outlives its slot because the component lists still point into it;
    // flushDestroys() frees it once they are purged.
    graveyard_.push_back(std::move(slot.object));
}

void Scene::flushDestroys() {
    while (!destroyQueue_.empty()) {
        // Destroys asked for by the steps below land in the emptied queue and are handled in the
        // next round, so the batch doesn't change while it is walked.
        destroyBatch_.swap(destroyQueue_);
        for (ObjectHandle h : destroyBatch_) {
            GameObject* o = resolve(h);
            // Already released along with an ancestor that came earlier.
            if (!o) continue;
            deactivateTree(*o);
            // Needs parent_ to find the right list, so it comes before the reset.
            unlink(*o);
            o->parent_ = nullptr;
            o->touch();
            release(*o);
        }
        destroyBatch_.clear();
    }
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto gone = [](Component* c) { return c->destroyed_; };
    // The test reads destroyed_ from the components themselves, so the purge has to come before
    // the graveyard is cleared.
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    for (auto* list : {&pendingStart_, &physicsSteps_, &frameSteps_, &lateSteps_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    graveyard_.clear();
}

// Skips deactivation, so no onDisable runs, and onDestroy reaches only components that were
// created. The flush also carries out destroys already queued.
void Scene::destroyUnplaced(GameObject& o) {
    unlink(o);
    o.parent_ = nullptr;
    o.touch();
    release(o);
    anyDestroyed_ = true;
    flushDestroys();
}

const std::vector<Component*>& Scene::stepList(StepFlags step) const {
    switch (step) {
    case kPhysicsStep: return physicsSteps_;
    case kFrameStep: return frameSteps_;
    case kLateStep: return lateSteps_;
    case kNoSteps:
    case kTriggerEvents: break;
    }
    // Static, so the returned reference stays valid.
    static const std::vector<Component*> none;
    return none;
}

// "/Body/Hair" loses its leading slash, "Body" picks the root and "Hair" is looked up below it.
// The first root of that name decides the result, even when the rest isn't found there.
GameObject* Scene::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name_ != first) continue;
        if (slash == std::string_view::npos) return r;
        return r->find(path.substr(slash + 1));
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        // The walk goes on after a match, but the first active object met is kept.
        if (!found && o.activeInHierarchy_ && o.tag_ == tag) found = &o;
    });
    return found;
}

// Gives the earliest attached match, on inactive objects too.
Component* Scene::findComponentByType(std::string_view typeName) const {
    for (Component* c : components_)
        if (!c->destroyed_ && c->typeName() == typeName) return c;
    return nullptr;
}

int Scene::layerFromName(std::string_view name) const {
    for (std::size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Reverse of layerFromName(); a number out of range, such as its -1, gives an empty name.
std::string_view Scene::layerName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerNames.size()) return {};
    return layerNames[static_cast<std::size_t>(layer)];
}

bool Scene::hasTag(std::string_view tag) const {
    return std::find(tagNames.begin(), tagNames.end(), tag) != tagNames.end();
}

const Material* Scene::material(std::string_view name) const {
    const auto it = materials.find(name);
    return it == materials.end() ? nullptr : &it->second;
}

}  // namespace wr
