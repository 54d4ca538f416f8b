#include "platform/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace wr {

ComponentTypeId componentTypeIdOf(const std::type_info& type) {
    // Asked when a component is attached and once per type by componentTypeId; never per frame.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, ComponentTypeId> ids;
    const std::lock_guard<std::mutex> lock(mutex);
    return ids.try_emplace(std::type_index(type), static_cast<ComponentTypeId>(ids.size())).first->second;
}

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

void Component::hearLayers(std::uint32_t layers) {
    heardLayers_ = layers;
    // Before attachment there is no object to update; GameObject::attach adds the stored mask
    // later.
    if (object_) object_->recountHeardLayers();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed when the scene hears of it, and an unchanged value sends no
    // notice.
    scene().onComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyed_;
}

void Component::StartRoutine(Routine routine, std::string_view name) {
    // An inactive object runs no routines: the one given has run its first step and ends.
    if (!object_->activeInHierarchy()) return;
    Scene& s = scene();
    // Passing this as owner is what lets the Stop methods cancel only this component's routines.
    s.routines().start(std::move(routine), this, name, s.time().now(), s.time().frameCount);
}

void Component::StopRoutines(std::string_view name) { scene().routines().cancel(this, name); }

void Component::StopAllRoutines() { scene().routines().cancel(this); }

}  // namespace wr
