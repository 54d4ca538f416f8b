#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace wr {
namespace {

std::vector<std::string> g_started;

class Zulu : public Component {
public:
    void onStart() override { g_started.push_back("Zulu"); }
};
class Alpha : public Component {
public:
    void onStart() override { g_started.push_back("Alpha"); }
};

// Managers on one object rely on this: the bed lists must exist before the spawner's first step.
TEST(ComponentOrder, ComponentsAttachAndStartInTheOrderTheFileListsThem) {
    g_started.clear();
    test::TestWorld world;
    world.registry.add<Zulu>("Zulu");
    world.registry.add<Alpha>("Alpha");
    ASSERT_EQ(world.load(R"({"objects": [{"name": "M", "components": {"Zulu": {}, "Alpha": {}}}]})"), "");
    GameObject* m = world.find("M");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->components().size(), 2u);
    EXPECT_EQ(m->components()[0]->typeName(), "Zulu");
    world.frames(1);
    EXPECT_EQ(g_started, (std::vector<std::string>{"Zulu", "Alpha"}));
}

}  // namespace
}  // namespace wr
