#include "platform/sdl/shape_meshes.h"

#include <cmath>

namespace wr::gfx {
namespace {

constexpr int kSlices = 16;

struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
};

// Adds one triangle with its face normal, turned so the normal points away from `inside`.
void addTriangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    Vec3 n = cross(b - a, c - a);
    if (lengthSq(n) < 1e-12f) return;  // poles make zero-area slivers
    const Vec3 centroid = (a + b + c) / 3.0f;
    if (dot(n, centroid - inside) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = normalised(n);
    for (const Vec3& p : {a, b, c}) out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

// Surface of revolution about y through the profile points, bottom to top.
void revolve(std::vector<MeshVertex>& out, const std::vector<ProfilePoint>& profile) {
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint lo = profile[i];
        const ProfilePoint hi = profile[i + 1];
        for (int s = 0; s < kSlices; ++s) {
            const float a0 = 2.0f * kPi * static_cast<float>(s) / kSlices;
            const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSlices;
            const Vec3 p00{lo.radius * std::cos(a0), lo.y, lo.radius * std::sin(a0)};
            const Vec3 p01{lo.radius * std::cos(a1), lo.y, lo.radius * std::sin(a1)};
            const Vec3 p10{hi.radius * std::cos(a0), hi.y, hi.radius * std::sin(a0)};
            const Vec3 p11{hi.radius * std::cos(a1), hi.y, hi.radius * std::sin(a1)};
            // Every revolved shape is convex around the origin, so the origin is inside.
            addTriangle(out, p00, p01, p11, Vec3::zero());
            addTriangle(out, p00, p11, p10, Vec3::zero());
        }
    }
}

// Rings of a half sphere of radius r centred at height cy, from its equator to its pole.
void appendHemisphere(std::vector<ProfilePoint>& profile, float r, float cy, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(top ? i : rings - i) / rings;  // 0 equator, 1 pole
        const float ang = t * kPi * 0.5f;
        profile.push_back({r * std::cos(ang), cy + (top ? 1.0f : -1.0f) * r * std::sin(ang)});
    }
}

void buildBox(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 c[4];
            const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            for (int k = 0; k < 4; ++k) {
                float v[3] = {0, 0, 0};
                v[axis] = side * h;
                v[(axis + 1) % 3] = corners[k][0];
                v[(axis + 2) % 3] = corners[k][1];
                c[k] = {v[0], v[1], v[2]};
            }
            addTriangle(out, c[0], c[1], c[2], Vec3::zero());
            addTriangle(out, c[0], c[2], c[3], Vec3::zero());
        }
    }
}

}  // namespace

std::vector<MeshVertex> buildShapeMesh(Shape shape) {
    std::vector<MeshVertex> out;
    std::vector<ProfilePoint> profile;
    switch (shape) {
        case Shape::Box:
            buildBox(out);
            break;
        case Shape::Cylinder:
            profile = {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
            revolve(out, profile);
            break;
        case Shape::Sphere:
            appendHemisphere(profile, 0.5f, 0.0f, false, 5);
            profile.pop_back();  // the equator ring is shared by both halves
            appendHemisphere(profile, 0.5f, 0.0f, true, 5);
            revolve(out, profile);
            break;
        case Shape::Capsule:
            appendHemisphere(profile, 0.5f, -0.5f, false, 4);
            appendHemisphere(profile, 0.5f, 0.5f, true, 4);
            revolve(out, profile);
            break;
        case Shape::Plane: {
            const Vec3 below{0.0f, -1.0f, 0.0f};
            const Vec3 a{-5, 0, -5}, b{5, 0, -5}, c{5, 0, 5}, d{-5, 0, 5};
            addTriangle(out, a, b, c, below);
            addTriangle(out, a, c, d, below);
            break;
        }
    }
    return out;
}

}  // namespace wr::gfx
