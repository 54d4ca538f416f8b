#include "platform/gfx/shape_meshes.h"

#include <algorithm>
#include <cmath>

namespace wr::gfx {
namespace {

constexpr int kSlices = 16;

struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
};

// The true surface normal at a point of a round shape; null keeps the flat face normal.
using NormalAt = Vec3 (*)(Vec3 point, Vec3 faceNormal);

Vec3 sphereNormal(Vec3 p, Vec3) { return normalised(p); }
Vec3 capsuleNormal(Vec3 p, Vec3) { return normalised({p.x, p.y - std::clamp(p.y, -0.5f, 0.5f), p.z}); }
// Round sides, flat caps: the rim keeps its edge.
Vec3 cylinderNormal(Vec3 p, Vec3 face) { return std::fabs(face.y) > 0.9f ? face : normalised({p.x, 0.0f, p.z}); }

// Adds one triangle, turned so its face points away from `inside`; each vertex gets the
// shape's smooth normal when `smooth` is given, the face normal otherwise.
void addTriangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 inside, NormalAt smooth = nullptr) {
    Vec3 n = cross(b - a, c - a);
    if (lengthSq(n) < 1e-12f) return;  // poles make zero-area slivers
    const Vec3 centroid = (a + b + c) / 3.0f;
    if (dot(n, centroid - inside) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = normalised(n);
    for (const Vec3& p : {a, b, c}) {
        const Vec3 v = smooth ? smooth(p, n) : n;
        out.push_back({p.x, p.y, p.z, v.x, v.y, v.z});
    }
}

// Surface of revolution about y through the profile points, bottom to top.
void revolve(std::vector<MeshVertex>& out, const std::vector<ProfilePoint>& profile, NormalAt smooth) {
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
            addTriangle(out, p00, p01, p11, Vec3::zero(), smooth);
            addTriangle(out, p00, p11, p10, Vec3::zero(), smooth);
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
            revolve(out, profile, cylinderNormal);
            break;
        case Shape::Sphere:
            appendHemisphere(profile, 0.5f, 0.0f, false, 5);
            profile.pop_back();  // the equator ring is shared by both halves
            appendHemisphere(profile, 0.5f, 0.0f, true, 5);
            revolve(out, profile, sphereNormal);
            break;
        case Shape::Capsule:
            appendHemisphere(profile, 0.5f, -0.5f, false, 4);
            appendHemisphere(profile, 0.5f, 0.5f, true, 4);
            revolve(out, profile, capsuleNormal);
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
