#pragma once
// The local advert: a full-screen card with a close button, shown while the advertising
// service says so; it closes on a tap of its button or after five real seconds.
#include "platform/input/raw_input.h"
#include "platform/gfx/ui_batch.h"

namespace wr {
class LocalAdvertising;
}

namespace wr::gfx {

class AdvertCard {
public:
    static constexpr double kShowSeconds = 5.0;  ///< real seconds before it closes by itself

    /// Notes when the card appeared and closes it once shown long enough; `realSeconds` is a
    /// monotonic clock. True while the card covers the screen.
    bool update(LocalAdvertising& ads, double realSeconds);
    /// While the card shows it takes the pointer: a release on its close button closes it.
    /// True when the pointer was taken (the game must not see it).
    bool handlePointer(LocalAdvertising& ads, const RawInput& raw, float widthPx, float heightPx);
    void draw(const LocalAdvertising& ads, double realSeconds, float widthPx, float heightPx,
              gfx::UiBatch& batch) const;

    /// The close button, top-right of the card, pixels (y up).
    static gfx::Rect closeButton(float widthPx, float heightPx);

private:
    bool wasVisible_ = false;
    bool closePressed_ = false;
};

}  // namespace wr::gfx
