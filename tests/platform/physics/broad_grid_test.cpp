// The grid finds exactly the boxes a plain look finds, however long things have moved about:
// moves relink entries all over the pool, and the grid lays it out again now and then.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/broad_grid.h"

namespace wr::physics {
namespace {

Aabb boxAt(float x, float z, float half) { return {{x - half, 0.0f, z - half}, {x + half, 2.0f, z + half}}; }

TEST(BroadGrid, QueriesMatchAPlainLookThroughManyMovesAndRemovals) {
    Random rng(3);
    BroadGrid grid(2.0f);
    std::vector<Aabb> bounds;
    std::vector<bool> placed;
    for (std::uint32_t i = 0; i < 300; ++i) {
        bounds.push_back(boxAt(rng.rangeFloat(-30, 30), rng.rangeFloat(-30, 30), rng.rangeFloat(0.2f, 3.0f)));
        placed.push_back(true);
        grid.place(i, bounds[i]);
    }
    for (int round = 0; round < 60; ++round) {
        for (std::uint32_t i = 0; i < bounds.size(); ++i) {
            if (rng.range(0, 20) == 0) {  // a few leave or come back
                placed[i] = !placed[i];
                if (!placed[i]) {
                    grid.remove(i);
                    continue;
                }
            }
            if (!placed[i]) continue;
            const float dx = rng.rangeFloat(-2, 2);
            const float dz = rng.rangeFloat(-2, 2);
            bounds[i] = {{bounds[i].min.x + dx, 0.0f, bounds[i].min.z + dz}, {bounds[i].max.x + dx, 2.0f, bounds[i].max.z + dz}};
            grid.place(i, bounds[i]);
        }
        for (int q = 0; q < 20; ++q) {
            const Aabb probe = boxAt(rng.rangeFloat(-30, 30), rng.rangeFloat(-30, 30), rng.rangeFloat(0.5f, 6.0f));
            std::vector<std::uint32_t> got;
            grid.query(probe, bounds, [&](std::uint32_t i) { got.push_back(i); });
            std::vector<std::uint32_t> want;
            for (std::uint32_t i = 0; i < bounds.size(); ++i) {
                if (placed[i] && overlaps(bounds[i], probe)) want.push_back(i);
            }
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, want) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace wr::physics
