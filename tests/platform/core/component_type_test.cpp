#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_params.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/test_world.h"

namespace wr {
namespace {

// A class tree of the shapes the game's own has: a base with two levels under it, a type
// beside it, and one whose Component part is not its first base (so a cast moves the pointer).
class Shape : public Component {};
class Round : public Shape {};
class Ball : public Round {};
class Brick : public Component {};
struct Priced {
    virtual ~Priced() = default;
    int price = 7;
};
class Pad : public Priced, public Component {};

// Each cast by type id beside dynamic_cast's answer, for one component.
struct Cast {
    const char* name;
    std::function<bool(Component*)> agrees;
};

template <class T>
Cast castTo(const char* name) {
    return {name, [](Component* c) {
                const Component* k = c;
                return c->as<T>() == dynamic_cast<T*>(c) && k->as<T>() == dynamic_cast<const T*>(k) &&
                       c->object().getComponent<T>() == [&]() -> T* {
                           for (const auto& own : c->object().components())
                               if (auto* t = dynamic_cast<T*>(own.get())) return t;
                           return nullptr;
                       }();
            }};
}

TEST(ComponentTypeTest, FindingByTypeIdGivesWhatACastGivesForBasesAndDerivedTypes) {
    test::TestWorld world;
    GameObject& o = world.engine.scene.createObject("Things");
    std::vector<Component*> made;
    made.push_back(&o.addComponent<Ball>());
    made.push_back(&o.addComponent<Round>());
    made.push_back(&o.addComponent<Brick>());
    made.push_back(&o.addComponent<Pad>());
    made.push_back(&o.addComponent<Button>());
    made.push_back(&o.addComponent<Label>());
    made.push_back(&o.addComponent<Image>());
    made.push_back(&o.addComponent<Animator>());
    made.push_back(&o.addComponent<Collider>());
    // Each alone on an object too, so getComponent's first match is the one asked about.
    for (Component* c : std::vector<Component*>(made)) {
        GameObject& alone = world.engine.scene.createObject("Alone");
        if (dynamic_cast<Ball*>(c)) made.push_back(&alone.addComponent<Ball>());
        else if (dynamic_cast<Pad*>(c)) made.push_back(&alone.addComponent<Pad>());
        else if (dynamic_cast<Image*>(c)) made.push_back(&alone.addComponent<Image>());
    }
    const Cast casts[] = {
        castTo<Component>("Component"), castTo<Shape>("Shape"),   castTo<Round>("Round"),
        castTo<Ball>("Ball"),           castTo<Brick>("Brick"),   castTo<Pad>("Pad"),
        castTo<Priced>("Priced"),       castTo<Widget>("Widget"), castTo<Button>("Button"),
        castTo<Label>("Label"),         castTo<Image>("Image"),   castTo<Animator>("Animator"),
        castTo<Collider>("Collider"),
    };
    // Twice: the first answer is learnt, the second read from what was learnt.
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : made)
            for (const Cast& cast : casts)
                EXPECT_TRUE(cast.agrees(c)) << "pass " << pass << ": " << typeid(*c).name() << " as " << cast.name;

    // The moved pointer lands on the object's own Priced part.
    auto* pad = static_cast<Pad*>(made[3]);
    ASSERT_NE(made[3]->as<Priced>(), nullptr);
    EXPECT_EQ(made[3]->as<Priced>()->price, 7);
    EXPECT_EQ(made[3]->as<Priced>(), static_cast<Priced*>(pad));

    // Exact ids: one per type, a derived type's not its base's.
    EXPECT_EQ(made[0]->typeId(), componentTypeId<Ball>());
    EXPECT_NE(componentTypeId<Ball>(), componentTypeId<Round>());
    EXPECT_EQ(made[1]->typeId(), componentTypeId<Round>());
    EXPECT_EQ(made[4]->typeId(), componentTypeId<Button>());
    EXPECT_NE(made[4]->typeId(), componentTypeId<Widget>());

    world.engine.scene.place(o);
    EXPECT_EQ(world.engine.scene.findComponent<Round>(), made[0]);
    EXPECT_EQ(world.engine.scene.findComponent<Priced>(), static_cast<Priced*>(pad));
    EXPECT_EQ(world.engine.scene.findComponent<Widget>(), static_cast<Widget*>(static_cast<Button*>(made[4])));
}

TEST(AnimatorParamTest, SettingByIdAndByNameAgreeAndTheDumpStaysInNameOrder) {
    // Every parameter the figures use, and names that share a prefix or differ in one letter.
    const std::vector<std::string> names = {"IsRunning", "IsWalking", "IsCarrying", "IsPicked", "IsSick", "IsPale",
                                            "IsTreated", "IsPaying",  "IsLeaving",  "Is",       "IsPaid", "isPale"};
    const AnimParam ids[] = {anim::kIsRunning, anim::kIsWalking, anim::kIsCarrying, anim::kIsPicked, anim::kIsSick,
                             anim::kIsPale,    anim::kIsTreated, anim::kIsPaying,   anim::kIsLeaving};
    Animator byId, byName;
    for (std::size_t round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool value = (i + round) % 3 == 0;
            byName.SetBool(names[i], value);  // a name made at run time, hashed here
            if (i < std::size(ids)) byId.SetBool(ids[i], value);
            else byId.SetBool(AnimParam(names[i]), value);
            for (std::size_t j = 0; j < names.size(); ++j) {
                EXPECT_EQ(byId.GetBool(names[j]), byName.GetBool(names[j])) << names[j];
                if (j < std::size(ids)) {
                    EXPECT_EQ(byId.GetBool(ids[j]), byName.GetBool(names[j])) << names[j];
                }
            }
        }
    EXPECT_FALSE(byId.GetBool("IsNeverSet"));
    // Each name kept once, in the order a sorted map of the names would list them.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(byId.bools.entries().size(), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(byId.bools.entries()[i].name, sorted[i]);
        EXPECT_EQ(byId.bools.entries()[i].value, byName.GetBool(sorted[i]));
    }
}

}  // namespace
}  // namespace wr
