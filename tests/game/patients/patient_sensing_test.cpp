/*
 * Checks that a patient senses all colliders around it, however many, and that the memory used for
 * a large crowd is released later. The first test surrounds a lone patient with 150 bodies, then
 * removes them and watches both the contents and the capacity of its hit list. The second feeds
 * sizes directly to the helpers that decide when such a list shrinks and to what room. Shrinking
 * waits for a run of calm steps, so a short quiet spell does not cause repeated reallocation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/scratch_room.h"
#include "game/support/ward.h"
#include "platform/core/random.h"

namespace wr::game {
namespace {

using test::Ward;

// A patient standing at the waiting place of a ward without beds, where nothing else comes near it.
struct LonePatient {
    // The options are built in a lambda that is called at once, because the ward takes them on
    // construction and has to start without beds.
    Ward w{[] {
        test::WardOptions o;
        o.beds.clear();
        return o;
    }()};
    Controller_Customer* p = nullptr;

    LonePatient() {
        w.frames(1);
        p = w.patient(0);
        // Time for the patient to reach the waiting place, so that it stands still when the crowd
        // is put around it.
        w.seconds(6);
    }

    // `n` small trigger bodies around the patient, created in an order that is not their order in space.
    std::vector<GameObject*> crowd(int n) {
        // The fixed seed gives the same positions on each run, and scattered positions keep
        // creation order from matching order in space by chance.
        Random rng(9);
        std::vector<GameObject*> made;
        const Vec3 at = p->object().position();
        for (int i = 0; i < n; ++i) {
            GameObject& o = w.scene.createObject("Visitor_" + std::to_string(i));
            o.setPosition(at + Vec3{rng.rangeFloat(-0.9f, 0.9f), 0, rng.rangeFloat(-0.9f, 0.9f)});
            auto& c = o.addComponent<Collider>("Collider");
            c.shape = ColliderShape::Sphere;
            c.radius = 0.2f;
            c.isTrigger = true;
            w.scene.place(o);
            made.push_back(&o);
        }
        return made;
    }

    // Turns the Refs into plain pointers so that whole lists can be compared, order included.
    std::vector<Collider*> hits() const {
        std::vector<Collider*> out;
        for (const auto& r : p->hitColliders) out.push_back(r.get());
        return out;
    }
};

TEST(PatientSensing, ACrowdIsSensedWholeInCreationOrderAndItsRoomIsGivenBackOnceItLeaves) {
    LonePatient t;
    ASSERT_NE(t.p, nullptr);
    Collider* own = t.p->getComponent<Collider>();
    ASSERT_EQ(t.hits(), std::vector<Collider*>{own});

    const std::vector<GameObject*> visitors = t.crowd(150);
    // The patient's own collider is among the hits and comes first, as it was created before the
    // visitors.
    std::vector<Collider*> expected{own};
    for (GameObject* v : visitors) expected.push_back(v->getComponent<Collider>());
    t.w.seconds(2);  // the crowd stays: the room it needs is kept
    EXPECT_EQ(t.hits(), expected);
    const std::size_t crowdedRoom = t.p->hitColliders.capacity();
    // 150 visitors and the patient itself.
    EXPECT_GE(crowdedRoom, 151u);

    for (GameObject* v : visitors) t.w.scene.destroy(*v);
    t.w.frames(2);
    EXPECT_EQ(t.hits(), std::vector<Collider*>{own});
    EXPECT_EQ(t.p->hitColliders.capacity(), crowdedRoom) << "a moment's quiet keeps the room";
    // Longer than the second of calm that has to pass before the room shrinks.
    t.w.seconds(1.5);
    EXPECT_EQ(t.hits(), std::vector<Collider*>{own});
    EXPECT_LE(t.p->hitColliders.capacity(), 64u) << "back to a small list once the crowd has gone";
}

// Sizes and rooms seen at successive steps, and whether the room shrinks at each.
struct ShrinkCase {
    const char* what;
    std::vector<std::size_t> sizes;
    std::size_t capacity;
    int firstShrink;  // step index of the first shrink, or -1
};

TEST(ScratchRoom, ShrinksOnlyAfterASecondOfUsingUnderAQuarter) {
    const std::size_t floor = 32;
    std::vector<std::size_t> calm(kCalmStepsBeforeShrink + 5, 3);
    std::vector<std::size_t> flicker;
    // Every twentieth step uses 200 of 256, which is over a quarter and restarts the count, so
    // there are never more than 19 calm steps in a row.
    for (int i = 0; i < 3 * kCalmStepsBeforeShrink; ++i) flicker.push_back(i % 20 == 0 ? 200 : 3);
    // With room for 256 a quarter is 64: a size of 64 still counts as calm, while 65 does not.
    // Room for 64 is just twice the floor of 32 and is left alone however calm the list is. The
    // expected index is one less than the number of calm steps because indices start at 0.
    const std::vector<ShrinkCase> cases = {
        {"calm after a spike", calm, 256, kCalmStepsBeforeShrink - 1},
        {"room within twice the floor", calm, 64, -1},
        {"a spike now and then", flicker, 256, -1},
        {"a quarter exactly is calm", std::vector<std::size_t>(kCalmStepsBeforeShrink, 64), 256,
         kCalmStepsBeforeShrink - 1},
        {"just over a quarter is not", std::vector<std::size_t>(2 * kCalmStepsBeforeShrink, 65), 256, -1},
    };
    for (const ShrinkCase& c : cases) {
        // The counter lives outside the helper and is carried from call to call, so each case
        // needs its own, starting at 0.
        int calmSteps = 0, first = -1;
        for (std::size_t i = 0; i < c.sizes.size() && first < 0; ++i)
            if (timeToShrink(c.sizes[i], c.capacity, floor, calmSteps)) first = static_cast<int>(i);
        EXPECT_EQ(first, c.firstShrink) << c.what;
    }
    // The new room is twice the size in use but not below the floor: 3 would give 6 and is raised
    // to 32, while 40 gives 80.
    EXPECT_EQ(shrunkRoom(3, floor), floor);
    EXPECT_EQ(shrunkRoom(40, floor), 80u);

    std::vector<int> list{1, 2, 3};
    list.reserve(500);
    // The elements have to survive the move to the smaller storage.
    shrinkRoomTo(list, 8);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_LT(list.capacity(), 500u);
}

}  // namespace
}  // namespace wr::game
