/*
 * Works out how props move in the picture and adds their boxes to a draw list. Nothing is kept
 * between calls: a door's swing comes from its clip's start time, the sway from the stride and the
 * clock.
 */
#include "platform/gfx/prop_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/clip_player.h"

namespace wr::gfx {

// A clip named with neither word counts as shut, and "open" wins when both appear. Smoothstep
// eases both ends: 0.125 s after an opening clip starts, k is 0.25 and the result about 0.16,
// where a closing clip gives about 0.84.
float doorOpening(const ClipPlayer& clips, double t) {
    if (clips.playCount == 0) return 0.0f;
    const bool opening = clips.lastClip.find("open") != std::string::npos;
    const bool closing = clips.lastClip.find("close") != std::string::npos;
    if (!opening && !closing) return 0.0f;
    const float k = std::clamp(static_cast<float>(t - clips.lastPlayedAt) / kDoorSwingSeconds, 0.0f, 1.0f);
    const float eased = k * k * (3.0f - 2.0f * k);
    return opening ? eased : 1.0f - eased;
}

void addSwingDoor(const Mat4& model, Vec3 size, Vec3 c, Color color, float open, DrawList3D& list) {
    const Color frameColor{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
    const float post = std::min(0.16f, size.x * 0.08f);
    const float bottom = c.y - size.y * 0.5f, top = c.y + size.y * 0.5f;
    for (int side = -1; side <= 1; side += 2)
        list.instances.push_back({Shape::Box, model * trs({c.x + side * (size.x * 0.5f - post * 0.5f), c.y, c.z}, {},
                                                           {post, size.y, size.z * 1.3f}),
                                  frameColor});
    list.instances.push_back({Shape::Box, model * trs({c.x, top - post * 0.5f, c.z}, {}, {size.x, post, size.z * 1.3f}),
                              frameColor});
    const float leafWidth = size.x * 0.5f - post, leafHeight = size.y - post;
    const float thick = size.z * 0.5f;
    const Color pane{0.72f, 0.88f, 0.96f, color.a};
    for (int side = -1; side <= 1; side += 2) {
        // The hinge stays at y 0, so heights inside the leaf are still the model's own.
        const Vec3 hinge{c.x + side * (size.x * 0.5f - post), 0.0f, c.z};
        const Quat turn = angleAxis(side * open * kDoorOpenDegrees, Vec3::up());
        const Mat4 leaf = model * trs(hinge, turn, {1, 1, 1});
        // Measured from the hinge towards the middle: the leaf at side -1 extends to +x, the one
        // at side 1 to -x.
        const float mid = -side * leafWidth * 0.5f;
        list.instances.push_back(
            {Shape::Box, leaf * trs({mid, bottom + leafHeight * 0.5f, 0}, {}, {leafWidth, leafHeight, thick}), color});
        // A window in each leaf, and a push bar.
        list.instances.push_back({Shape::Box,
                                  leaf * trs({mid, bottom + leafHeight * 0.68f, 0}, {},
                                             {leafWidth * 0.62f, leafHeight * 0.34f, thick * 1.2f}),
                                  pane});
        list.instances.push_back({Shape::Box,
                                  leaf * trs({mid, bottom + leafHeight * 0.42f, 0}, {},
                                             {leafWidth * 0.7f, leafHeight * 0.04f, thick * 1.6f}),
                                  frameColor});
    }
}

// swing fades one motion into the other: at 1 the column tilts up to 4 degrees with the stride, at
// 0 up to 1.2 degrees with the clock.
float carrySwayDegrees(float phase, float swing, float t) {
    return std::sin(phase) * 4.0f * swing + std::sin(t * 1.9f) * 1.2f * (1.0f - swing);
}

}  // namespace wr::gfx
