#include "game/presentation/surroundings_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/math/mat4.h"

namespace wr::game {

bool viewReach(const std::vector<Vec3>& cameraPositions, Quat rotation, float fovY, GroundRect* reach) {
    bool first = true;
    for (const Vec3& at : cameraPositions) {
        for (const float aspect : {kSquareAspect, kNarrowestFitted, kTallestAspect, kWidestAspect})
            // An upright view draws its target anywhere from its full drop up to the least one.
            for (const float drop : {centreDrop(aspect), std::min(centreDrop(aspect), kUprightLeastDrop)}) {
                std::array<Vec3, 4> corners;
                if (!groundFootprint(at, rotation, fittedFovY(fovY, aspect), aspect, 0.0f, &corners, drop)) return false;
                for (const Vec3& c : corners) {
                    if (first) *reach = GroundRect::around(c);
                    reach->add(c);
                    first = false;
                }
            }
    }
    return !first;
}

namespace {

using gfx::Color;
using gfx::Instance3D;
using gfx::Shape;

// A fixed, well-mixed number for a grid cell: the same town every run.
std::uint32_t cellHash(int x, int z, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

constexpr Color kLawn[] = {{0.47f, 0.71f, 0.33f, 1}, {0.40f, 0.64f, 0.29f, 1}, {0.54f, 0.76f, 0.38f, 1}, {0.43f, 0.68f, 0.40f, 1}};
constexpr Color kPaving[] = {{0.78f, 0.77f, 0.74f, 1}, {0.70f, 0.69f, 0.67f, 1}};
constexpr Color kAsphalt[] = {{0.31f, 0.32f, 0.35f, 1}, {0.40f, 0.41f, 0.44f, 1}};
constexpr Color kParking[] = {{0.44f, 0.45f, 0.48f, 1}, {0.55f, 0.55f, 0.57f, 1}};
constexpr Color kMarking{0.95f, 0.95f, 0.92f, 1};
constexpr Color kKerb{0.86f, 0.85f, 0.82f, 1};
constexpr Color kTrunk{0.45f, 0.30f, 0.18f, 1};
constexpr Color kCrown[] = {{0.20f, 0.50f, 0.24f, 1}, {0.27f, 0.58f, 0.22f, 1}, {0.16f, 0.44f, 0.30f, 1}};
constexpr Color kBenchWood{0.66f, 0.42f, 0.22f, 1};
constexpr Color kFlowers[] = {{0.95f, 0.40f, 0.55f, 1}, {0.98f, 0.80f, 0.25f, 1}, {0.85f, 0.30f, 0.25f, 1}, {0.70f, 0.50f, 0.90f, 1}};
constexpr Color kGravel{0.86f, 0.78f, 0.62f, 1};
constexpr Color kHouseWalls[] = {{0.96f, 0.92f, 0.84f, 1}, {0.98f, 0.80f, 0.66f, 1}, {0.80f, 0.88f, 0.95f, 1}, {0.94f, 0.94f, 0.96f, 1}};
constexpr Color kRoofs[] = {{0.78f, 0.36f, 0.26f, 1}, {0.36f, 0.40f, 0.48f, 1}, {0.22f, 0.52f, 0.56f, 1}, {0.62f, 0.30f, 0.36f, 1}, {0.55f, 0.50f, 0.45f, 1}};
constexpr Color kCars[] = {{0.90f, 0.22f, 0.20f, 1}, {0.20f, 0.45f, 0.85f, 1}, {0.98f, 0.85f, 0.30f, 1}, {0.92f, 0.92f, 0.94f, 1}, {0.25f, 0.25f, 0.28f, 1}};
constexpr Color kGlass{0.22f, 0.30f, 0.38f, 1};
// The city block: squares paved in light stone, office blocks with bands of windows, trees in planters.
constexpr Color kPlaza[] = {{0.84f, 0.82f, 0.78f, 1}, {0.78f, 0.76f, 0.73f, 1}, {0.88f, 0.86f, 0.82f, 1}, {0.80f, 0.79f, 0.77f, 1}};
constexpr Color kOffices[] = {{0.72f, 0.74f, 0.78f, 1}, {0.86f, 0.78f, 0.66f, 1}, {0.70f, 0.46f, 0.38f, 1}, {0.90f, 0.90f, 0.88f, 1}, {0.56f, 0.62f, 0.70f, 1}};
constexpr Color kOfficeRoof{0.42f, 0.44f, 0.48f, 1};
constexpr Color kWindows{0.36f, 0.56f, 0.72f, 1};
constexpr Color kPlanter{0.62f, 0.60f, 0.58f, 1};
constexpr Color kLampPost{0.30f, 0.32f, 0.36f, 1};
constexpr Color kLampLight{1.00f, 0.94f, 0.70f, 1};
// The seafront: sand and the sea across the promenade, beach umbrellas and huts, palms, white houses.
constexpr Color kSand[] = {{0.96f, 0.88f, 0.66f, 1}, {0.93f, 0.84f, 0.62f, 1}, {0.97f, 0.90f, 0.70f, 1}};
constexpr Color kSea[] = {{0.17f, 0.53f, 0.75f, 1}, {0.19f, 0.56f, 0.77f, 1}, {0.16f, 0.51f, 0.73f, 1}};
constexpr Color kSurf{0.62f, 0.84f, 0.90f, 1};
constexpr Color kCanopies[] = {{0.95f, 0.30f, 0.30f, 1}, {0.98f, 0.82f, 0.25f, 1}, {0.25f, 0.60f, 0.90f, 1}, {0.98f, 0.98f, 0.96f, 1}, {0.35f, 0.75f, 0.45f, 1}};
constexpr Color kPalmTrunk{0.62f, 0.48f, 0.30f, 1};
constexpr Color kPalmLeaves[] = {{0.22f, 0.62f, 0.28f, 1}, {0.30f, 0.68f, 0.24f, 1}};
constexpr Color kSeaWalls[] = {{0.98f, 0.98f, 0.96f, 1}, {0.96f, 0.93f, 0.86f, 1}, {0.88f, 0.94f, 0.98f, 1}};
constexpr Color kSeaRoofs[] = {{0.20f, 0.42f, 0.72f, 1}, {0.80f, 0.42f, 0.28f, 1}, {0.25f, 0.62f, 0.70f, 1}};
constexpr Color kRailing{0.94f, 0.95f, 0.96f, 1};

template <std::size_t N>
const Color& pick(const Color (&colors)[N], std::uint32_t h) {
    return colors[h % N];
}

// The layout works in a frame where the street side of the building is its south (-z) side;
// `turn` takes that frame to the world.
struct Builder {
    std::vector<Instance3D>& out;
    Mat4 turn;
    float y;

    void add(Shape shape, Vec3 at, Vec3 scale, Color c, float yaw = 0.0f) {
        out.push_back({shape, turn * trs(at, fromEuler({0, yaw, 0}), scale), c});
    }
    // A flat patch of ground, corners x0..x1, z0..z1, lifted `lift` above the ground.
    void patch(float x0, float x1, float z0, float z1, Color c, float lift = 0.0f) {
        add(Shape::Plane, {(x0 + x1) * 0.5f, y + lift, (z0 + z1) * 0.5f}, {(x1 - x0) * 0.1f, 1.0f, (z1 - z0) * 0.1f}, c);
    }
    void box(Vec3 foot, Vec3 size, Color c, float yaw = 0.0f) {
        add(Shape::Box, {foot.x, y + foot.y + size.y * 0.5f, foot.z}, size, c, yaw);
    }
    // A square trunk and a crown of two round tiers: a third of a sphere-topped tree's triangles,
    // and the town has well over a hundred of them in every frame.
    void tree(Vec3 foot, float height, Color crown) {
        box(foot, {0.3f, height * 0.5f, 0.3f}, kTrunk, 45.0f);
        const float d = height * 0.62f;
        const float low = height - d, tall = d * 0.6f;
        add(Shape::Cylinder, {foot.x, y + low + tall * 0.5f, foot.z}, {d, tall * 0.5f, d}, crown);
        add(Shape::Cylinder, {foot.x, y + low + tall + d * 0.2f, foot.z}, {d * 0.62f, d * 0.2f, d * 0.62f}, crown);
    }
    void car(Vec3 foot, Color body, float yaw) {
        box(foot, {1.8f, 0.75f, 3.8f}, body, yaw);
        box({foot.x, foot.y + 0.75f, foot.z}, {1.6f, 0.6f, 2.0f}, kGlass, yaw);
    }
    void bench(Vec3 foot, float yaw) {
        box(foot, {1.8f, 0.45f, 0.6f}, kBenchWood, yaw);
    }
    void planterTree(Vec3 foot, float height, Color crown) {
        box(foot, {1.3f, 0.5f, 1.3f}, kPlanter);
        tree({foot.x, foot.y + 0.5f, foot.z}, height, crown);
    }
    void lamp(Vec3 foot) {
        box(foot, {0.16f, 4.0f, 0.16f}, kLampPost);
        add(Shape::Sphere, {foot.x, y + foot.y + 4.1f, foot.z}, {0.5f, 0.5f, 0.5f}, kLampLight);
    }
    // A slab with a band of windows round every storey and a roof cap.
    void office(Vec3 foot, float w, float d, float tall, Color walls) {
        box(foot, {w, tall, d}, walls);
        for (float z = 1.4f; z + 0.9f < tall; z += 2.6f) box({foot.x, foot.y + z, foot.z}, {w + 0.08f, 0.8f, d + 0.08f}, kWindows);
        box({foot.x, foot.y + tall, foot.z}, {w + 0.3f, 0.3f, d + 0.3f}, kOfficeRoof);
    }
    void palm(Vec3 foot, float height, Color leaves) {
        box(foot, {0.28f, height, 0.28f}, kPalmTrunk, 45.0f);
        for (const float yaw : {0.0f, 60.0f, 120.0f})
            box({foot.x, foot.y + height - 0.1f, foot.z}, {3.2f, 0.12f, 0.7f}, leaves, yaw);
    }
    void umbrella(Vec3 foot, Color canopy) {
        box(foot, {0.1f, 2.0f, 0.1f}, kRailing);
        add(Shape::Cylinder, {foot.x, y + foot.y + 2.0f, foot.z}, {2.2f, 0.1f, 2.2f}, canopy);
        box({foot.x + 0.9f, foot.y, foot.z + 0.4f}, {0.8f, 0.04f, 1.8f}, canopy, 10.0f);
    }
    void hut(Vec3 foot, Color walls) {
        box(foot, {2.0f, 2.2f, 1.8f}, walls);
        box({foot.x, foot.y + 2.2f, foot.z}, {2.3f, 0.3f, 2.1f}, kRailing);
    }
};

// Cuts [from, to] into spans of about `step`, each handed to `f(a, b, index)`.
template <class F>
void spans(float from, float to, float step, F&& f) {
    int i = static_cast<int>(std::floor(from / step));
    for (float a = from; a < to - 1e-3f; ++i) {
        const float b = std::min(to, (static_cast<float>(i) + 1.0f) * step);
        f(a, b, i);
        a = b;
    }
}

// Quarter turns about the vertical that bring the side of `building` nearest `entrance` to its south.
int streetTurns(const GroundRect& b, Vec3 e) {
    const float d[4] = {std::fabs(e.z - b.minZ), std::fabs(e.x - b.minX), std::fabs(e.z - b.maxZ), std::fabs(e.x - b.maxX)};
    return static_cast<int>(std::min_element(d, d + 4) - d);
}

GroundRect turned(const GroundRect& r, Quat q) {
    GroundRect t = GroundRect::around(q.rotate({r.minX, 0, r.minZ}));
    t.add(q.rotate({r.maxX, 0, r.minZ}));
    t.add(q.rotate({r.minX, 0, r.maxZ}));
    t.add(q.rotate({r.maxX, 0, r.maxZ}));
    return t;
}

// The bands out from the building's front: pavement, road, pavement (world units).
constexpr float kNearWalkWidth = 3.5f, kRoadFarFromFront = 11.5f, kStreetDepth = 14.5f;
constexpr float kBeachDepth = 14.0f;  // the seafront's sand, from the far pavement to the water
constexpr float kBackLawnDepth = 9.0f;  // the seafront's lawn behind the building, before the sand

Quat streetFrame(const SurroundingsPlan& plan) {
    return fromEuler({0, -90.0f * static_cast<float>(streetTurns(plan.building, plan.entrance)), 0});
}

}  // namespace

GroundRect streetOf(const SurroundingsPlan& plan) {
    const Quat toFrame = streetFrame(plan);
    const GroundRect b = turned(plan.building, toFrame), g = turned(plan.ground, toFrame);
    const GroundRect street{g.minX, g.maxX, std::max(g.minZ, b.minZ - kStreetDepth), b.minZ};
    return turned(street, toFrame.conjugate());
}

std::vector<Instance3D> layOutSurroundings(const SurroundingsPlan& plan) {
    std::vector<Instance3D> out;
    // The frame where the street is south: turning by -90 degrees a step brings west to south.
    const Quat toFrame = streetFrame(plan);
    const GroundRect b = turned(plan.building, toFrame), g = turned(plan.ground, toFrame);
    const Vec3 door = toFrame.rotate(plan.entrance);
    Builder k{out, rotation(toFrame.conjugate()), plan.groundY};

    // Bands from the building's front outwards: pavement, road, pavement, then the houses across.
    const float front = b.minZ;
    const float nearWalk = front - kNearWalkWidth, roadFar = front - kRoadFarFromFront, farWalk = front - kStreetDepth;
    const float roadMid = (nearWalk + roadFar) * 0.5f;
    // The car park beside the building, on the side away from the door.
    const bool parkWest = door.x > (b.minX + b.maxX) * 0.5f;
    const float parkInner = parkWest ? b.minX - 1.5f : b.maxX + 1.5f;
    const float parkOuter = parkWest ? b.minX - 15.5f : b.maxX + 15.5f;
    const float parkX0 = std::min(parkInner, parkOuter), parkX1 = std::max(parkInner, parkOuter);
    const float parkZ1 = front + 18.0f;
    const GroundRect yard = b.grown(12.0f);  // lawns, trees and benches; houses only further out

    // The ground itself, band by band from the far side of the street, every point covered once.
    const auto cells = [&](float z0, float z1, auto colorOf) {
        const float lo = std::max(z0, g.minZ), hi = std::min(z1, g.maxZ);
        if (hi <= lo) return;
        spans(lo, hi, 4.0f, [&](float za, float zb, int iz) {
            spans(g.minX, g.maxX, 4.0f, [&](float xa, float xb, int ix) {
                k.patch(xa, xb, za, zb, colorOf((xa + xb) * 0.5f, (za + zb) * 0.5f, cellHash(ix, iz, 1)));
            });
        });
    };
    const auto band = [&](float z0, float z1, float step, auto colorOf) {
        const float lo = std::max(z0, g.minZ), hi = std::min(z1, g.maxZ);
        if (hi <= lo) return;
        spans(g.minX, g.maxX, step, [&](float x0, float x1, int ix) { k.patch(x0, x1, lo, hi, colorOf(ix)); });
    };
    const auto lawn = [](float, float, std::uint32_t h) { return pick(kLawn, h); };
    const SurroundingsTheme theme = plan.theme;
    const bool city = theme == SurroundingsTheme::CityBlock, seaside = theme == SurroundingsTheme::Seaside;
    // The seafront: the beach from the far pavement out, then the sea to the edge of the ground.
    const float beachEdge = farWalk - kBeachDepth;
    if (seaside) {
        cells(g.minZ, beachEdge, [](float, float, std::uint32_t h) { return pick(kSea, h); });
        cells(beachEdge, farWalk, [](float, float, std::uint32_t h) { return pick(kSand, h); });
    } else if (city) {
        cells(g.minZ, farWalk, [](float, float, std::uint32_t h) { return pick(kPlaza, h); });
    } else {
        cells(g.minZ, farWalk, lawn);
    }
    band(farWalk, roadFar, 2.0f, [](int ix) { return kPaving[(ix & 1) ^ 1]; });
    // Two lanes, patched in turn, so no one grey fills a screen.
    band(roadFar, roadMid, 6.0f, [](int ix) { return kAsphalt[ix & 1]; });
    band(roadMid, nearWalk, 6.0f, [](int ix) { return kAsphalt[(ix & 1) ^ 1]; });
    band(nearWalk, front, 2.0f, [](int ix) { return kPaving[ix & 1]; });
    // On the seafront the building's back looks over a beach and the sea as well.
    const float backSand = b.maxZ + kBackLawnDepth, backSea = backSand + kBeachDepth;
    cells(front, g.maxZ, [&](float x, float z, std::uint32_t h) {
        if (seaside && z > backSea) return pick(kSea, h);
        if (seaside && z > backSand) return pick(kSand, h);
        if (x > parkX0 && x < parkX1 && z < parkZ1) return pick(kParking, h);
        return city ? pick(kPlaza, h) : pick(kLawn, h);
    });

    // The street's furniture: kerbs, the centre line, a zebra crossing at the door, parked cars.
    k.box({(g.minX + g.maxX) * 0.5f, 0, nearWalk}, {g.width(), 0.16f, 0.3f}, kKerb);
    k.box({(g.minX + g.maxX) * 0.5f, 0, roadFar}, {g.width(), 0.16f, 0.3f}, kKerb);
    for (float x = std::ceil(g.minX / 5.0f) * 5.0f; x < g.maxX; x += 5.0f)
        if (std::fabs(x - door.x) > 3.0f) k.patch(x - 1.1f, x + 1.1f, roadMid - 0.12f, roadMid + 0.12f, kMarking, 0.02f);
    for (float z = roadFar + 0.6f; z < nearWalk - 0.3f; z += 1.1f)
        k.patch(door.x - 1.6f, door.x + 1.6f, z, z + 0.55f, kMarking, 0.02f);
    spans(g.minX, g.maxX, 7.0f, [&](float x0, float x1, int ix) {
        const std::uint32_t h = cellHash(ix, 7, 2);
        if (x1 - x0 < 6.0f || std::fabs((x0 + x1) * 0.5f - door.x) < 6.0f || unit(h) < 0.35f) return;
        k.car({(x0 + x1) * 0.5f, 0, roadFar + 1.3f}, pick(kCars, h >> 4), 90.0f);
    });
    if (city || seaside) {
        // Lamps along the far pavement; on the seafront a railing above the beach too.
        for (float x = std::ceil(g.minX / 12.0f) * 12.0f; x < g.maxX; x += 12.0f) k.lamp({x, 0, farWalk + 1.0f});
        if (seaside) k.box({(g.minX + g.maxX) * 0.5f, 0, farWalk + 0.2f}, {g.width(), 0.9f, 0.12f}, kRailing);
    }
    if (seaside) {
        // The water's edge, and the beach with its umbrellas, towels and huts.
        k.patch(g.minX, g.maxX, beachEdge - 0.8f, beachEdge + 0.4f, kSurf, 0.01f);
        if (backSea < g.maxZ) k.patch(g.minX, g.maxX, backSea - 0.4f, std::min(g.maxZ, backSea + 0.8f), kSurf, 0.01f);
        spans(g.minX, g.maxX, 6.0f, [&](float x0, float x1, int ix) {
            const std::uint32_t h = cellHash(ix, 9, 6);
            const float x = x0 + (x1 - x0) * (0.25f + 0.5f * unit(h));
            if (x1 - x0 < 4.0f) return;
            if (unit(h >> 5) < 0.6f) k.umbrella({x, 0, beachEdge + 3.0f + 4.0f * unit(h >> 9)}, pick(kCanopies, h >> 13));
            if (unit(h >> 17) < 0.35f) k.hut({x, 0, farWalk - 1.6f}, pick(kCanopies, h >> 21));
            if (unit(h >> 23) < 0.5f && backSea - 3.0f < g.maxZ)
                k.umbrella({x + 1.5f, 0, backSand + 3.0f + 5.0f * unit(h >> 27)}, pick(kCanopies, h >> 3));
        });
    }
    // A path along the front of the building, and one round its other sides.
    k.patch(b.minX - 1.5f, b.maxX + 1.5f, b.maxZ + 0.3f, b.maxZ + 1.8f, kGravel, 0.01f);
    k.patch(b.minX - 1.8f, b.minX - 0.3f, front, b.maxZ + 1.8f, kGravel, 0.01f);
    k.patch(b.maxX + 0.3f, b.maxX + 1.8f, front, b.maxZ + 1.8f, kGravel, 0.01f);

    // The car park: bays marked out, some of them taken.
    for (float z = front + 1.0f; z + 4.0f < parkZ1; z += 2.8f) {
        for (const float x : {parkX0 + 2.5f, parkX1 - 2.5f}) {
            k.patch(x - 2.5f, x + 2.5f, z - 0.06f, z + 0.06f, kMarking, 0.02f);
            const std::uint32_t h = cellHash(static_cast<int>(x), static_cast<int>(z * 10.0f), 3);
            if (unit(h) < 0.55f) k.car({x + (x < (parkX0 + parkX1) * 0.5f ? -0.2f : 0.2f), 0, z + 1.4f}, pick(kCars, h >> 5), 90.0f);
        }
    }

    // The yard: trees, benches and flower beds on the lawn round the building (never before
    // the front, where they would stand between the camera and the player).
    spans(g.minZ, g.maxZ, 5.0f, [&](float z0, float z1, int iz) {
        spans(g.minX, g.maxX, 5.0f, [&](float x0, float x1, int ix) {
            const std::uint32_t h = cellHash(ix, iz, 4);
            const Vec3 at{x0 + (x1 - x0) * (0.2f + 0.6f * unit(h)), 0, z0 + (z1 - z0) * (0.2f + 0.6f * unit(h >> 16))};
            const bool onPark = at.x > parkX0 - 1.0f && at.x < parkX1 + 1.0f && at.z < parkZ1 + 1.0f;
            if (at.z < front + 1.0f || b.grown(2.5f).contains(at) || onPark) return;
            if (seaside && at.z > backSand - 1.0f) return;  // the beach has its own things
            if (yard.contains(at) && (city || seaside)) {
                const float roll = unit(h >> 8);
                if (city && roll < 0.3f) k.planterTree(at, 3.0f + 1.2f * unit(h >> 3), pick(kCrown, h >> 11));
                else if (seaside && roll < 0.4f) k.palm(at, 4.0f + 1.6f * unit(h >> 3), pick(kPalmLeaves, h >> 11));
                else if (roll < 0.55f) k.bench(at, (h & 1) ? 0.0f : 90.0f);
                else if (city && roll < 0.62f) k.lamp(at);
                return;
            }
            if (yard.contains(at)) {
                const float roll = unit(h >> 8);
                if (roll < 0.45f)
                    k.tree(at, 3.2f + 1.6f * unit(h >> 3), pick(kCrown, h >> 11));
                else if (roll < 0.6f)
                    k.bench(at, (h & 1) ? 0.0f : 90.0f);
                else if (roll < 0.75f)
                    k.box(at, {2.4f, 0.25f, 1.2f}, pick(kFlowers, h >> 13), (h & 2) ? 0.0f : 90.0f);
                return;
            }
        });
    });

    // Houses beyond the yard and across the street, each on a plot of its own.
    spans(g.minZ, g.maxZ, 10.0f, [&](float z0, float z1, int iz) {
        spans(g.minX, g.maxX, 10.0f, [&](float x0, float x1, int ix) {
            if (x1 - x0 < 8.0f || z1 - z0 < 8.0f) return;
            const Vec3 mid{(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f};
            const bool across = z1 < farWalk - 0.5f && !seaside;
            const bool beyond = mid.z > front && !yard.grown(4.0f).contains(mid);
            if (!across && !beyond) return;
            const std::uint32_t h = cellHash(ix, iz, 5);
            if (city) {
                // Blocks stand close, plot after plot, some of them tall.
                const float w = 7.4f + 1.6f * unit(h >> 3), d = 7.0f + 1.8f * unit(h >> 7);
                k.office(mid, w, d, 6.0f + 9.0f * unit(h >> 11), pick(kOffices, h >> 15));
                return;
            }
            if (seaside) {
                if (z1 > backSand - 1.0f) return;
                if (unit(h) < 0.3f) {
                    k.palm(mid, 4.5f + 1.5f * unit(h >> 4), pick(kPalmLeaves, h >> 9));
                    return;
                }
                const float w = 5.0f + 2.0f * unit(h >> 3), d = 4.5f + 2.0f * unit(h >> 7), tall = 2.6f + 1.6f * unit(h >> 11);
                k.box(mid, {w, tall, d}, pick(kSeaWalls, h >> 13));
                k.box({mid.x, tall, mid.z}, {w + 0.4f, 0.35f, d + 0.4f}, pick(kSeaRoofs, h >> 17));
                k.palm({x0 + 1.2f, 0, z1 - 1.2f}, 4.0f, pick(kPalmLeaves, h >> 25));
                return;
            }
            if (unit(h) < 0.2f) {
                k.tree(mid, 4.0f + 1.5f * unit(h >> 4), pick(kCrown, h >> 9));
                return;
            }
            const float w = 5.5f + 2.0f * unit(h >> 3), d = 5.0f + 2.0f * unit(h >> 7), tall = 2.6f + 2.2f * unit(h >> 11);
            k.box(mid, {w, tall, d}, pick(kHouseWalls, h >> 13));
            k.box({mid.x, tall, mid.z}, {w + 0.6f, 0.45f, d + 0.6f}, pick(kRoofs, h >> 17));
            k.box({mid.x + w * 0.2f, tall + 0.45f, mid.z - d * 0.15f}, {0.7f, 0.9f, 0.7f}, pick(kRoofs, h >> 21));
            k.tree({x0 + 1.2f, 0, z1 - 1.2f}, 3.0f, pick(kCrown, h >> 25));
        });
    });
    return out;
}

}  // namespace wr::game
