#include <algorithm>

#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {

void PhysicsWorld::findPairsOf(std::uint32_t index) {
    const Slot& trigger = slots_[index];
    grid_.query(trigger.bounds, [&](std::uint32_t other) {
        if (other == index) return;
        const Slot& s = slots_[other];
        if (!s.desc.enabled) return;
        // Two triggers meet once: from the side created first.
        if (s.desc.isTrigger && s.serial < trigger.serial) return;
        if (!overlaps(trigger.bounds, s.bounds) || !wr::physics::shapesOverlap(trigger.shape, s.shape)) {
            return;
        }
        TriggerPair p;
        const bool triggerFirst = trigger.serial < s.serial;
        p.a = idOf(triggerFirst ? index : other);
        p.b = idOf(triggerFirst ? other : index);
        p.serialA = std::min(trigger.serial, s.serial);
        p.serialB = std::max(trigger.serial, s.serial);
        foundPairs_.push_back(p);
    });
}

std::span<const TriggerEvent> PhysicsWorld::resolveTriggers() {
    foundPairs_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.alive && s.desc.enabled && s.desc.isTrigger) findPairsOf(i);
    }
    std::sort(foundPairs_.begin(), foundPairs_.end(), pairBefore);
    emitEvents();
    pairs_.swap(foundPairs_);
    return events_;
}

void PhysicsWorld::emitEvents() {
    events_.clear();
    auto emit = [this](TriggerPhase phase, const TriggerPair& p) {
        events_.push_back({phase, p.a, p.b, slots_[p.a.index].desc.userData,
                           slots_[p.b.index].desc.userData});
    };
    // Merge of two sorted lists: in both -> stay, only now -> enter, only before -> exit.
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < pairs_.size() || now < foundPairs_.size()) {
        if (now == foundPairs_.size() ||
            (before < pairs_.size() && pairBefore(pairs_[before], foundPairs_[now]))) {
            emit(TriggerPhase::Exit, pairs_[before++]);
        } else if (before == pairs_.size() || pairBefore(foundPairs_[now], pairs_[before])) {
            emit(TriggerPhase::Enter, foundPairs_[now++]);
        } else {
            emit(TriggerPhase::Stay, foundPairs_[now++]);
            ++before;
        }
    }
}

void PhysicsWorld::forgetPairsOf(ColliderId id) {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [id](const TriggerPair& p) { return p.a == id || p.b == id; }),
                 pairs_.end());
}

}  // namespace wr::physics
