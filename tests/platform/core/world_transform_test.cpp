// World poses are cached per object; after any kind of change each cached value must be bit for
// bit what walking up the tree gives, or state hashes would drift.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace wr {
namespace {

// The world values worked out from the local ones, the way the transform always has.
Vec3 freshTransformPoint(const GameObject& o, Vec3 local) {
    const Vec3 s = o.localScale();
    const Vec3 here = o.localRotation().rotate(Vec3{local.x * s.x, local.y * s.y, local.z * s.z}) + o.localPosition();
    return o.parent() ? freshTransformPoint(*o.parent(), here) : here;
}
Vec3 freshPosition(const GameObject& o) {
    return o.parent() ? freshTransformPoint(*o.parent(), o.localPosition()) : o.localPosition();
}
Quat freshRotation(const GameObject& o) {
    return o.parent() ? normalised(freshRotation(*o.parent()) * o.localRotation()) : o.localRotation();
}
Vec3 freshScale(const GameObject& o) {
    Vec3 s = o.localScale();
    if (o.parent()) {
        const Vec3 p = freshScale(*o.parent());
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

std::vector<std::uint32_t> bits(Vec3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}
std::vector<std::uint32_t> bits(Quat q) {
    return {std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z),
            std::bit_cast<std::uint32_t>(q.w)};
}

void expectFresh(const GameObject& o, const std::string& when) {
    SCOPED_TRACE(when + ": " + o.path());
    EXPECT_EQ(bits(o.position()), bits(freshPosition(o)));
    EXPECT_EQ(bits(o.rotation()), bits(freshRotation(o)));
    EXPECT_EQ(bits(o.lossyScale()), bits(freshScale(o)));
}

// Reads poses as its object goes, as a patient leaving money where it stood would: its own and
// those of others still waiting in the same destroyed tree, cut off from the level by now.
struct PoseAtDestroy : Component {
    std::vector<std::string>* faults = nullptr;
    std::vector<const GameObject*> watched;
    void onDestroy() override {
        watched.push_back(&object());
        for (const GameObject* o : watched) {
            if (bits(o->position()) != bits(freshPosition(*o)) || bits(o->rotation()) != bits(freshRotation(*o)))
                faults->push_back(o->name() + " read a stale pose while being destroyed");
        }
    }
};

// Ward (root) > Bed > Patient > Hand, and an Other root to move things under. Odd numbers, so
// every sum rounds and a value from the wrong parent cannot pass by luck.
struct Tree {
    Engine engine;
    Scene& scene = engine.scene;
    GameObject& ward = scene.createObject("Ward");
    GameObject& bed = scene.createObject("Bed", &ward);
    GameObject& patient = scene.createObject("Patient", &bed);
    GameObject& hand = scene.createObject("Hand", &patient);
    GameObject& other = scene.createObject("Other");
    std::vector<std::string> faults;

    Tree() {
        ward.setLocalPosition({1.3f, 0.1f, -2.7f});
        ward.setLocalEulerAngles({0, 33.3f, 0});
        ward.setLocalScale({1.1f, 0.9f, 1.7f});
        bed.setLocalPosition({0.7f, 0.2f, 3.1f});
        bed.setLocalEulerAngles({5, -71, 2});
        bed.setLocalScale({0.6f, 1.3f, 0.8f});
        patient.setLocalPosition({-0.4f, 1.1f, 0.3f});
        patient.setLocalEulerAngles({0, 123.4f, 10});
        hand.setLocalPosition({0.35f, -0.2f, 0.15f});
        hand.setLocalEulerAngles({-20, 45, 0});
        other.setLocalPosition({-5.5f, 0, 9.25f});
        other.setLocalEulerAngles({0, -12.5f, 0});
        other.setLocalScale({2.2f, 2.2f, 2.2f});
        hand.addComponent<PoseAtDestroy>("PoseAtDestroy").faults = &faults;
        scene.place(ward);
        scene.place(other);
    }
    std::vector<GameObject*> live() const {
        std::vector<GameObject*> all;
        scene.forEachObject([&](GameObject& o) { all.push_back(&o); });
        return all;
    }
};

TEST(WorldTransformTest, CachedValuesMatchFreshOnesAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        std::vector<const char*> moved;  // objects whose world pose the change may move
    };
    const std::vector<Case> cases = {
        {"moved (local)", [](Tree& t) { t.bed.setLocalPosition({2.1f, 0.3f, -0.9f}); }, {"Bed", "Patient", "Hand"}},
        {"moved (world)", [](Tree& t) { t.patient.setPosition({4.4f, 0.5f, 1.9f}); }, {"Patient", "Hand"}},
        {"turned (local)", [](Tree& t) { t.bed.setLocalEulerAngles({0, 17, -3}); }, {"Bed", "Patient", "Hand"}},
        {"turned (world)", [](Tree& t) { t.patient.setRotation(fromEuler({0, -90, 0})); }, {"Patient", "Hand"}},
        {"looked at", [](Tree& t) { t.patient.lookAt({9, 1, -4}); }, {"Patient", "Hand"}},
        {"scaled", [](Tree& t) { t.bed.setLocalScale({1.9f, 0.4f, 1.3f}); }, {"Bed", "Patient", "Hand"}},
        {"reparented, world pose kept", [](Tree& t) { t.patient.setParent(&t.other); }, {"Patient", "Hand"}},
        {"reparented, local pose kept", [](Tree& t) { t.patient.setParent(&t.other, false); }, {"Patient", "Hand"}},
        {"reparented to the root", [](Tree& t) { t.patient.setParent(nullptr, false); }, {"Patient", "Hand"}},
        {"grandchild under a moved grandparent",
         [](Tree& t) {
             t.ward.setPosition({-3.3f, 0.7f, 6.1f});
             t.ward.setEulerAngles({0, 200, 0});
         },
         {"Ward", "Bed", "Patient", "Hand"}},
        {"moved again after part of the tree was read",
         [](Tree& t) {
             t.ward.setLocalPosition({0.5f, 0, 0.5f});
             (void)t.bed.position();  // cleans the top, leaves the lower part waiting
             t.bed.setLocalPosition({1.5f, 0, -1.5f});
             (void)t.hand.rotation();
             t.patient.setLocalScale({1.2f, 1.2f, 1.2f});
             t.ward.setLocalEulerAngles({0, 10, 0});
         },
         {"Ward", "Bed", "Patient", "Hand"}},
        {"moved every frame, a child read between moves",
         [](Tree& t) {
             t.ward.setLocalPosition({0.5f, 0, 0.5f});
             t.ward.setLocalPosition({0.6f, 0, 0.4f});  // its children already wait for a fresh look
             (void)t.bed.position();
             t.ward.setLocalPosition({0.7f, 0, 0.3f});  // the bed was read since: it must hear of this
         },
         {"Ward", "Bed", "Patient", "Hand"}},
        {"destroyed parent, child taken out first",
         [](Tree& t) {
             t.patient.setParent(&t.ward);
             t.scene.destroy(t.bed);
             t.scene.flushDestroys();
             // A new object in the freed slot starts from nothing cached.
             t.scene.createObject("Cot", &t.ward).setLocalPosition({0.1f, 0.2f, 0.3f});
         },
         {"Patient", "Hand", "Cot"}},
        {"destroyed parent, child going with it",
         [](Tree& t) {
             t.scene.destroy(t.patient);
             t.scene.flushDestroys();
         },
         {}},
        {"destroyed grandparent, poses read on the way out",
         [](Tree& t) {
             // The lamp goes first and looks at the patient while the bed is already cut loose.
             GameObject& lamp = t.scene.createObject("Lamp", &t.bed);
             auto& look = lamp.addComponent<PoseAtDestroy>("PoseAtDestroy");
             look.faults = &t.faults;
             look.watched = {&t.patient, &t.hand};
             t.scene.place(lamp);
             t.scene.destroy(t.bed);
             t.scene.flushDestroys();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        std::vector<std::pair<std::string, std::uint64_t>> stamps;  // by name: each is unique here
        for (GameObject* o : t.live()) {
            expectFresh(*o, "before");  // fills every cache
            stamps.emplace_back(o->name(), o->worldStamp());
        }
        c.change(t);
        EXPECT_EQ(t.faults, std::vector<std::string>{});
        for (GameObject* o : t.live()) {
            expectFresh(*o, "after");
            // A moved object tells the physics so through its stamp; the others cost nothing.
            bool mayMove = false;
            for (const char* name : c.moved) mayMove |= o->name() == name;
            for (const auto& [name, stamp] : stamps) {
                if (name != o->name() || mayMove) continue;
                EXPECT_EQ(o->worldStamp(), stamp) << o->path() << " looks moved but is not";
            }
            if (mayMove) {
                for (const auto& [name, stamp] : stamps)
                    if (name == o->name()) {
                        EXPECT_GT(o->worldStamp(), stamp) << o->path() << " moved unseen";
                    }
            }
        }
    }
}

}  // namespace
}  // namespace wr
