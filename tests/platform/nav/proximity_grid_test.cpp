// The crowd's neighbour grid answers a small crowd by looking at each entry instead of walking
// the cells; the answer, and its order (which decides ties between neighbours), must not change.
#include <DetourProximityGrid.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Box {
    unsigned short id;
    float minx, miny, maxx, maxy;
};

std::vector<unsigned short> query(const std::vector<Box>& boxes, int farAway, const Box& range, int maxIds) {
    dtProximityGrid* grid = dtAllocProximityGrid();
    EXPECT_TRUE(grid->init(4096, 1.5f));
    grid->clear();
    for (const Box& b : boxes) grid->addItem(b.id, b.minx, b.miny, b.maxx, b.maxy);
    // Entries far outside the range make the grid too full for the entry scan: it walks the cells.
    for (int i = 0; i < farAway; ++i) grid->addItem(static_cast<unsigned short>(900 + i), 500.0f + i, 500.0f, 500.5f + i, 500.5f);
    std::vector<unsigned short> ids(static_cast<std::size_t>(maxIds));
    const int n = grid->queryItems(range.minx, range.miny, range.maxx, range.maxy, ids.data(), maxIds);
    ids.resize(static_cast<std::size_t>(n));
    dtFreeProximityGrid(grid);
    return ids;
}

TEST(ProximityGrid, ASmallCrowdIsFoundInTheOrderTheCellWalkFindsIt) {
    // Bodies across cell edges (several entries each), two in one cell, one outside, negative cells.
    const std::vector<Box> crowd = {
        {7, 0.2f, 0.2f, 1.2f, 1.2f},   {3, 1.0f, 1.0f, 2.0f, 2.0f},    {5, -2.0f, -0.5f, -1.0f, 0.5f},
        {1, 0.3f, 0.3f, 0.8f, 0.8f},   {9, 40.0f, 40.0f, 41.0f, 41.0f}, {2, 2.9f, -3.1f, 3.9f, -2.1f},
        {4, -4.6f, 4.4f, -3.6f, 5.4f}, {6, 1.6f, 0.1f, 1.7f, 0.2f},
    };
    struct Case {
        const char* what;
        Box range;
        int maxIds;
    };
    const Case cases[] = {
        {"the whole crowd nearby", {0, -6.0f, -6.0f, 6.0f, 6.0f}, 32},
        {"a corner of it", {0, -0.5f, -0.5f, 4.6f, 4.6f}, 32},
        {"more found than room for", {0, -6.0f, -6.0f, 6.0f, 6.0f}, 3},
        {"nobody there", {0, 20.0f, -6.0f, 26.0f, 0.0f}, 32},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned short> scanned = query(crowd, 0, c.range, c.maxIds);
        const std::vector<unsigned short> walked = query(crowd, 80, c.range, c.maxIds);
        EXPECT_EQ(scanned, walked) << c.what;
    }
    EXPECT_EQ(query(crowd, 0, cases[0].range, 32).size(), 7u) << "everyone but the one far away";
}

}  // namespace
