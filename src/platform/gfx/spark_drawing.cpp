/*
 * Draws a burst as spheres whose place and size depend only on the effect's play count and its
 * age, so nothing is remembered between frames and a replay simply restarts the motion.
 */
#include "platform/gfx/spark_drawing.h"

#include <cmath>

#include "platform/audio/particle_effect.h"

namespace wr::gfx {

namespace {
constexpr int kSparks = 10;
constexpr Color kSpark{1.0f, 0.84f, 0.25f, 1.0f};
}  // namespace

void addSparks(const ParticleEffect& effect, Vec3 origin, double now, DrawList3D& list) {
    if (effect.playCount == 0) return;
    const double age = now - effect.startedAt;
    if (age < 0.0 || age >= kSparkSeconds) return;
    const float k = static_cast<float>(age / kSparkSeconds);  // 0 at Play, 1 at the end
    for (int i = 0; i < kSparks; ++i) {
        // Fixed directions around the circle, every other spark a little higher.
        const float angle = 2.0f * kPi * static_cast<float>(i) / kSparks + 0.3f * effect.playCount;
        // At k = 1 even sparks end at the origin's height (0.4 + 1.8 - 2.2) and odd ones 0.8 above
        // it.
        const float rise = (i % 2 ? 2.6f : 1.8f) * k - 2.2f * k * k;
        const Vec3 at = origin + Vec3{std::cos(angle) * 1.4f * k, 0.4f + rise, std::sin(angle) * 1.4f * k};
        // Shrinks from 0.26 to 0.04, never reaching zero scale.
        const float size = 0.22f * (1.0f - k) + 0.04f;
        list.instances.push_back({Shape::Sphere, trs(at, Quat{}, {size, size, size}), kSpark});
    }
}

}  // namespace wr::gfx
