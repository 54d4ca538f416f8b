// Sizes each within their own bound can still add up: the floors of a level are refused when
// one navigation build over them (switched on or not, since buying an area switches them on)
// would pass its cell bounds, with one line naming the floor, before anything is allocated.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace wr {
namespace {

std::string floorObject(const char* name, double side, double x, bool active = true) {
    return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "position": [)" + std::to_string(x) + R"(, 0, 0], "components": {"NavFloor": {"size": [)" +
           std::to_string(side) + ", 0.2, " + std::to_string(side) + "]}}}";
}

TEST(LevelMemory, FloorsPastTheNavigationBoundsAreRefusedNamingTheFloor) {
    const std::string dir = test::freshDir("level-memory");
    const struct {
        const char* what;
        std::string objects;
        std::string err;  ///< empty: the level plays
    } cases[] = {
        {"one floor just under the size cap", floorObject("Floor", 99999, 0),
         "NavFloor of \"Floor\": the navigation surface round every floor would take 111108888900 cells (at most 4194304)"},
        {"a small floor far from the rest", floorObject("Main", 30, 0) + ", " + floorObject("Far", 10, 20000),
         "NavFloor of \"Far\": the navigation surface round every floor would take"},
        {"a far floor not switched on yet", floorObject("Main", 30, 0) + ", " + floorObject("Wing", 10, -20000, false),
         "NavFloor of \"Wing\": the navigation surface round every floor would take"},
        {"floors piled on one another", floorObject("A", 600, 0) + ", " + floorObject("B", 600, 0) + ", " + floorObject("C", 600, 0),
         "NavFloor of \"A\": the floors together would take 12000000 navigation cells (at most 8388608)"},
        {"a floor within the bounds", floorObject("Main", 100, 0), ""},  // the largest: level_memory_bench
    };
    for (const auto& c : cases) {
        const std::string level = dir + "/level.json";
        test::writeText(level, R"({"objects": [)" + c.objects + "]}");
        const test::RunResult r = test::runGame({"--headless", "--seconds", "0.1", "--level", level, "--data-dir", dir + "/data"});
        if (c.err.empty()) {
            EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
            continue;
        }
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_EQ(r.err.rfind("wardround: " + level + ": " + c.err, 0), 0u) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what;
    }
}

}  // namespace
}  // namespace wr
