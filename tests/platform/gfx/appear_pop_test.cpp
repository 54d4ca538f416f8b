/*
 * Draws one small scene frame by frame to check that an object coming into view grows to full size
 * where it stands. A single AppearPops lives through all the frames, and beginFrame gets the time
 * before drawScene refills the list, so each pop depends on what earlier frames drew.
 */
#include "platform/gfx/appear_pop.h"

#include <gtest/gtest.h>

#include "platform/gfx/scene_drawing.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

const char* const kShelf = R"({"format": 1, "objects": [
  {"name": "Crate", "position": [3, 0, 0], "components": {"MeshRenderer": {"shape": "Box"}},
   "children": [{"name": "Lid", "position": [0, 1, 0], "components": {"MeshRenderer": {"shape": "Box"}}}]}
]})";

// Width of instance `i` along x, and where its centre is.
float widthOf(const DrawList3D& l, int i) { return length(transformDirection(l.instances[i].model, {1, 0, 0})); }
// Element 13 of the column-major matrix is the y translation.
float heightOf(const DrawList3D& l, int i) { return l.instances[i].model.m[13]; }

TEST(AppearPop, WhatComesIntoTheWorldGrowsFromItsPlaceAndSettles) {
    test::TestWorld world;
    ASSERT_EQ(world.load(kShelf), "");
    AppearPops pops;
    DrawList3D list;
    const auto draw = [&](double at) {
        pops.beginFrame(at);
        drawScene(world.engine.scene, at, list, {}, nullptr, 0.0f, &pops);
    };
    draw(0.0);
    EXPECT_FLOAT_EQ(widthOf(list, 0), 1.0f) << "what is there at start does not pop";
    draw(0.1);
    EXPECT_FLOAT_EQ(widthOf(list, 0), 1.0f);

    // A frame has to be drawn while the crate is hidden, or its return would look like no change.
    world.find("Crate")->setActive(false);
    draw(0.2);
    EXPECT_TRUE(list.instances.empty());
    world.find("Crate")->setActive(true);
    draw(0.3);
    EXPECT_LT(widthOf(list, 0), 0.05f) << "shown again: it starts from nothing";
    EXPECT_NEAR(list.instances[0].model.m[12], 3.0f, 1e-4f) << "growing where it stands";
    draw(0.3 + AppearPops::kSeconds * 0.5);
    const float half = widthOf(list, 0);
    EXPECT_GT(half, 0.5f);
    EXPECT_NEAR(widthOf(list, 1), half, 1e-4f) << "the lid grows with the crate, not on its own";
    // The lid sits 1 above the crate, so its height equals the crate's scale: at scale 0.7 it is
    // at 0.7.
    EXPECT_NEAR(heightOf(list, 1), half, 1e-4f) << "and stays on top of it";
    draw(0.3 + AppearPops::kSeconds);
    EXPECT_FLOAT_EQ(widthOf(list, 0), 1.0f);
    EXPECT_FLOAT_EQ(heightOf(list, 1), 1.0f);
}

}  // namespace
}  // namespace wr::gfx
