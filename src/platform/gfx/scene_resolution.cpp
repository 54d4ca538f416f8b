/*
 * Fits the scene's size to a pixel budget and a scale, and moves that scale by measured frame
 * times. Frames gather until a second has passed, are judged together, and the counters restart.
 */
#include "platform/gfx/scene_resolution.h"

#include <algorithm>
#include <cmath>

namespace wr::gfx {

SceneSize chooseSceneSize(int w, int h, const PixelBudget& budget, float scale) {
    SceneSize s;
    if (w <= 0 || h <= 0) return s;
    const double pixels = static_cast<double>(w) * static_cast<double>(h);
    double side = 1.0;
    if (budget.pixels > 0 && pixels > static_cast<double>(budget.pixels))
        side = std::sqrt(static_cast<double>(budget.pixels) / pixels);
    side *= std::clamp(static_cast<double>(scale), 0.05, 1.0);
    // Rounded down so the budget holds; the height follows the width so the shape stays the drawable's.
    s.widthPx = std::clamp(static_cast<int>(std::floor(w * side + 1e-9)), 1, w);
    // With 1,000,000 pixels at scale 1, a 2000 x 1000 drawable gets 1414 x 707.
    s.heightPx = std::clamp(static_cast<int>(std::floor(static_cast<double>(s.widthPx) * h / w + 1e-9)), 1, h);
    if (side >= 1.0) s.heightPx = h;
    const std::int64_t scenePixels = static_cast<std::int64_t>(s.widthPx) * s.heightPx;
    s.samples = scenePixels * kMultisamples <= budget.samples ? kMultisamples : 0;
    return s;
}

void SceneScaler::startSecond() {
    elapsed_ = 0.0;
    frames_ = longFrames_ = notShort_ = 0;
}

void SceneScaler::setBatterySaver(bool on) {
    if (on == saver_) return;
    saver_ = on;
    // Switching on keeps a step already lower than the saver's; switching off returns to full
    // scale at once.
    step_ = on ? std::max(step_, kBatterySaverStep) : 0;
    shortSeconds_ = 0;
    startSecond();
}

void SceneScaler::frameTook(double seconds) {
    if (warmUp_ > 0.0) {
        if (seconds > 0.0) warmUp_ -= seconds;
        return;
    }
    // Negated so that NaN is dropped too, along with negative times.
    if (!(seconds >= 0.0) || seconds > kAwayGap) {
        startSecond();
        return;
    }
    elapsed_ += seconds;
    ++frames_;
    if (seconds > kLongFrame) ++longFrames_;
    if (seconds >= kShortFrame) ++notShort_;
    if (elapsed_ < 1.0) return;
    const int top = saver_ ? kBatterySaverStep : 0;
    // Of 60 frames, 31 long ones step down; 30 do not.
    if (2 * longFrames_ > frames_) {
        step_ = std::min(step_ + 1, kStepCount - 1);
        shortSeconds_ = 0;
    } else if (notShort_ * 20 <= frames_) {  // at most one frame in twenty not short
        if (++shortSeconds_ >= kSecondsToStepUp && step_ > top) {
            --step_;
            shortSeconds_ = 0;
        }
    } else {
        // A mixed second holds the step but breaks the streak, so short seconds must be
        // consecutive.
        shortSeconds_ = 0;
    }
    startSecond();
}

}  // namespace wr::gfx
