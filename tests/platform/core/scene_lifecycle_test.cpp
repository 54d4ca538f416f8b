/*
 * Follows objects through a loaded world: copied from a template, destroyed, and placed under
 * moved parents. instantiate builds a copy whose references point at its own parts; destroy merely
 * marks an object, and the removal comes at the end of the frame. After that, handles and
 * references to it read as missing instead of dangling, even once new objects exist.
 */
#include <gtest/gtest.h>

#include "support/recorder.h"
#include "support/test_world.h"

namespace wr {
namespace {

// Holds one reference to an object and one to a component; the level text gives both as paths,
// which are looked up from the object holding them.
class Holder : public Component {
public:
    ObjectRef target;
    Ref<Label> label;
};

struct LifecycleFixture : ::testing::Test {
    test::Journal journal;  // outlives the world, whose teardown still reports
    test::TestWorld world;

    void SetUp() override {
        // Types are registered before load because the level names Holder and its fields.
        world.registry.add<Holder>("Holder").field("target", &Holder::target).field("label", &Holder::label);
        world.registry.add<test::Recorder>("Recorder");
        ASSERT_EQ(world.load(R"({
          "templates": {
            "Patient": { "components": { "Holder": { "target": "Body/Hair", "label": "Sign" } },
                         "children": [ { "name": "Body", "children": [ { "name": "Hair" } ] },
                                       { "name": "Sign", "components": { "Label": { "text": "?" } } } ] }
          },
          "objects": [ { "name": "Ward", "children": [ { "name": "Bed_1", "position": [1, 0, 2] } ] } ]
        })"), "");
    }
};

TEST_F(LifecycleFixture, CopiesAreNumberedAndReferToTheirOwnParts) {
    GameObject* ward = world.find("Ward");
    GameObject* a = world.engine.scene.instantiate(TemplateRef{"Patient"}, ward);
    GameObject* b = world.engine.scene.instantiate(TemplateRef{"Patient"}, Vec3{3, 0, 4}, Quat{});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->path(), "Ward/Patient_1");
    // Numbers go on across parents: the second copy sits at the root, yet it gets 2.
    EXPECT_EQ(b->path(), "Patient_2");
    EXPECT_EQ(b->position(), (Vec3{3, 0, 4}));
    auto* ha = a->getComponent<Holder>();
    auto* hb = b->getComponent<Holder>();
    EXPECT_EQ(ha->target.get(), a->find("Body/Hair"));
    EXPECT_EQ(hb->target.get(), b->find("Body/Hair"));
    EXPECT_EQ(hb->label->text, "?");
    EXPECT_EQ(world.engine.scene.instantiate(TemplateRef{"Nobody"}), nullptr);
}

TEST_F(LifecycleFixture, DestroyHappensAtFrameEndAndReferencesThenReadMissing) {
    GameObject* a = world.engine.scene.instantiate(TemplateRef{"Patient"});
    GameObject* keeper = world.engine.scene.instantiate(TemplateRef{"Patient"});
    auto* holder = keeper->getComponent<Holder>();
    holder->target = a;
    holder->label = Ref<Label>(a->find("Sign")->getComponent<Label>());
    const ObjectHandle hair = a->find("Body/Hair")->handle();

    world.engine.scene.destroy(*a);
    EXPECT_TRUE(a->isPendingDestroy());
    EXPECT_EQ(holder->target.get(), a);  // still there until the frame ends
    world.frames(1);
    EXPECT_FALSE(holder->target);
    EXPECT_FALSE(holder->label);
    EXPECT_EQ(world.engine.scene.resolve(hair), nullptr);  // children go with their parent
    // A slot reused by a new object does not revive the old handle.
    world.engine.scene.instantiate(TemplateRef{"Patient"});
    EXPECT_FALSE(holder->target);
}

TEST_F(LifecycleFixture, DestroyingDuringStepsIsSafeAndDisablesFirst) {
    struct Killer : Component {
        Killer() : Component(kFrameStep) {}
        GameObject* victim = nullptr;
        void onFrame() override {
            if (victim) scene().destroy(*victim);
            scene().destroy(object());
            // Touching a member after destroying its own object works only because removal waits
            // for the frame's end.
            victim = nullptr;
        }
    };
    GameObject& v = world.engine.scene.createObject("Victim");
    v.addComponent<test::Recorder>("Recorder").journal = &journal;
    GameObject& k = world.engine.scene.createObject("Killer");
    k.addComponent<Killer>("Killer").victim = &v;
    world.engine.scene.place(v);
    world.engine.scene.place(k);
    world.frames(1);
    EXPECT_EQ(journal.entries.back(), "Victim:destroy");
    EXPECT_EQ(journal.count("Victim:disable"), 1);
    EXPECT_EQ(world.find("Victim"), nullptr);
    EXPECT_EQ(world.find("Killer"), nullptr);
    // Further frames would reach the removed components if they were still listed for steps.
    world.frames(2);
}

TEST_F(LifecycleFixture, WorldTransformsComposeThroughParents) {
    GameObject* bed = world.find("Ward/Bed_1");
    GameObject* ward = world.find("Ward");
    ward->setLocalPosition({10, 0, 0});
    ward->setLocalEulerAngles({0, 90, 0});
    // The ward's 90 degree yaw turns the bed's local (1, 0, 2) into (2, 0, -1); adding (10, 0, 0)
    // gives the expected point.
    EXPECT_TRUE(approxEqual(bed->position(), Vec3{12, 0, -1}) || distance(bed->position(), Vec3{12, 0, -1}) < 1e-4f);
    // Takes a world position, so the bed's local one has to be worked out through the moved and
    // turned ward.
    bed->setPosition({0, 1.06f, 0});
    EXPECT_LT(distance(bed->position(), Vec3{0, 1.06f, 0}), 1e-4f);
    const Vec3 e = bed->eulerAngles();
    // The bed has no turn of its own; these 90 degrees are the ward's.
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace wr
