#pragma once
// How many pixels the 3D scene is drawn with: a budget for the device rather than the
// drawable's size (a phone's drawable at 3x density has nine times the pixels the eye needs for
// the hospital), stepped down while frames run long and back up while they are short. The UI
// and text are always drawn at the drawable's full density over the scaled scene.
#include <cstdint>

namespace wr::gfx {

/// A fill budget. A phone's GPU pays for every pixel and every sample of it.
struct PixelBudget {
    /// Most pixels the scene is drawn with (about a 1080 x 960 picture).
    std::int64_t pixels = 1'000'000;
    /// Most samples: multisampling is taken only when pixels x samples fits.
    std::int64_t samples = 1'000'000;
};

/// The scene's own picture, drawn and then scaled up onto the drawable.
struct SceneSize {
    int widthPx = 0, heightPx = 0;
    int samples = 0;  ///< 0: no multisampling
    /// Drawn straight into the drawable: the same size, one sample a pixel.
    bool direct(int drawableW, int drawableH) const {
        return widthPx == drawableW && heightPx == drawableH && samples == 0;
    }
};

/// Multisampling's sample count when the budget has room for it.
inline constexpr int kMultisamples = 4;

/// The scene's size for a drawable of w x h pixels: the drawable's shape, at most the budget's
/// pixels, times `scale` (0..1, the battery saver and the frame-time steps) on each side;
/// never larger than the drawable, never smaller than 1 x 1.
SceneSize chooseSceneSize(int drawableW, int drawableH, const PixelBudget& budget, float scale);

/// Follows the real time between frames and steps the scene's scale: down one step after a
/// second in which most frames ran long, up one step after a few seconds of short frames.
class SceneScaler {
public:
    /// Scale on each side at each step; a step's pixels are about 70% of the one before.
    static constexpr float kSteps[] = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr int kStepCount = static_cast<int>(sizeof kSteps / sizeof kSteps[0]);
    /// The battery saver starts here, half the pixels, and never goes above.
    static constexpr int kBatterySaverStep = 2;
    /// A frame is long past this (a 60 Hz frame missed by a quarter), short under kShortFrame.
    static constexpr double kLongFrame = 1.25 / 60.0;
    static constexpr double kShortFrame = 1.1 / 60.0;
    /// A gap past this is the app away or a one-off hitch: it starts the second afresh.
    static constexpr double kAwayGap = 0.5;
    /// Seconds of short frames before a step up.
    static constexpr int kSecondsToStepUp = 3;
    /// The first seconds are not judged: a start's frames are long whatever the scene's size
    /// (shaders built on first use, first uploads, the sounds made, the code still compiling).
    static constexpr double kWarmUpSeconds = 2.0;

    /// The real seconds since the frame before.
    void frameTook(double seconds);
    /// The battery saver: a lower scene scale at once (the frame rate stays).
    void setBatterySaver(bool on);
    bool batterySaver() const { return saver_; }
    int step() const { return step_; }
    float scale() const { return kSteps[step_]; }
    /// The highest scale the scaler may step back up to (the battery saver's, or whole).
    float topScale() const { return kSteps[saver_ ? kBatterySaverStep : 0]; }

private:
    void startSecond();

    bool saver_ = false;
    int step_ = 0;
    double warmUp_ = kWarmUpSeconds;
    double elapsed_ = 0.0;
    int frames_ = 0, longFrames_ = 0, notShort_ = 0;
    int shortSeconds_ = 0;
};

}  // namespace wr::gfx
