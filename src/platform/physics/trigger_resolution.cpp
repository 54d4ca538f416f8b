// Pairs are kept between steps and only changed colliders look again: a still level costs little.
#include <algorithm>

#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace wr::physics {

void PhysicsWorld::findPairsOf(std::uint32_t index) {
    const Slot& self = slots_[index];
    // An unheard collider only pairs with heard ones, so a crowd of patients looks through few.
    const BroadGrid& candidates = self.desc.listened ? grid_ : listenedGrid_;
    candidates.query(self.bounds, [&](std::uint32_t other) {
        if (other == index) return;
        const Slot& s = slots_[other];
        if (!s.desc.enabled || !(s.desc.isTrigger || self.desc.isTrigger)) return;
        if (!s.desc.listened && !self.desc.listened) return;  // nobody would hear of it
        // Two changed colliders meet once: from the side created first.
        if (s.changed && s.serial < self.serial) return;
        if (!wr::physics::shapesOverlap(self.shape, s.shape)) return;
        const bool selfFirst = self.serial < s.serial;
        TriggerPair p;
        p.a = idOf(selfFirst ? index : other);
        p.b = idOf(selfFirst ? other : index);
        p.serialA = selfFirst ? self.serial : s.serial;
        p.serialB = selfFirst ? s.serial : self.serial;
        foundPairs_.push_back(p);
    });
}

std::span<const TriggerEvent> PhysicsWorld::resolveTriggers() {
    foundPairs_.clear();
    // Many changed at once (a crowd walking): looked at neighbourhood by neighbourhood, so the
    // grid's buckets and bounds are still in the cache from the neighbour before. Which pairs
    // are found does not depend on the order; they are sorted below either way.
    const std::vector<std::uint32_t>* looked = &changed_;
    if (changed_.size() >= kSpatialOrderFrom) {
        spatialOrder_.order(changed_, blockSize_,
                            [this](std::uint32_t i) -> const Aabb& { return slots_[i].bounds; }, ordered_);
        looked = &ordered_;
    }
    for (std::uint32_t index : *looked) {
        const Slot& s = slots_[index];
        if (s.alive && s.desc.enabled) findPairsOf(index);
    }
    std::sort(foundPairs_.begin(), foundPairs_.end(), pairBefore);
    mergeKeptAndFound();
    for (std::uint32_t index : changed_) slots_[index].changed = false;
    changed_.clear();
    emitEvents();
    pairs_.swap(nextPairs_);
    return events_;
}

void PhysicsWorld::mergeKeptAndFound() {
    // Pairs of two unchanged colliders still stand; the rest were looked for again.
    nextPairs_.clear();
    std::size_t f = 0;
    for (const TriggerPair& p : pairs_) {
        if (slots_[p.a.index].changed || slots_[p.b.index].changed) continue;
        while (f < foundPairs_.size() && pairBefore(foundPairs_[f], p)) nextPairs_.push_back(foundPairs_[f++]);
        nextPairs_.push_back(p);
    }
    nextPairs_.insert(nextPairs_.end(), foundPairs_.begin() + static_cast<std::ptrdiff_t>(f),
                      foundPairs_.end());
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
    while (before < pairs_.size() || now < nextPairs_.size()) {
        if (now == nextPairs_.size() ||
            (before < pairs_.size() && pairBefore(pairs_[before], nextPairs_[now]))) {
            emit(TriggerPhase::Exit, pairs_[before++]);
        } else if (before == pairs_.size() || pairBefore(nextPairs_[now], pairs_[before])) {
            emit(TriggerPhase::Enter, nextPairs_[now++]);
        } else {
            emit(TriggerPhase::Stay, nextPairs_[now++]);
            ++before;
        }
    }
}

void PhysicsWorld::forgetPairsOf(ColliderId id) {
    if (!isAlive(id)) return;
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [id](const TriggerPair& p) { return p.a == id || p.b == id; }),
                 pairs_.end());
    markChanged(id.index);
}

}  // namespace wr::physics
