#pragma once
// A played particle effect drawn as a short burst of sparks flying up and out.
#include "platform/gfx/draw_list.h"

namespace wr {
class ParticleEffect;
}

namespace wr::gfx {

/// Seconds a burst stays on screen after Play.
inline constexpr double kSparkSeconds = 0.7;

/// Adds the sparks of `effect` at `origin` (world) for game time `now`; none once the burst
/// is over or before the first Play.
void addSparks(const ParticleEffect& effect, Vec3 origin, double now, DrawList3D& list);

}  // namespace wr::gfx
