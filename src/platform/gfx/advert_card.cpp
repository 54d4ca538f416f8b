/*
 * Runs the advert card off the visible flag and start time kept in LocalAdvertising. update()
 * stamps the start when the flag turns on and clears the flag at the time limit, handlePointer()
 * clears it on a tap, and draw() only reads. Give update() and draw() the same clock, since the
 * countdown is measured from that stamp.
 */
#include "platform/gfx/advert_card.h"

#include <algorithm>

#include "platform/gfx/ui_layout.h"
#include "platform/services/services.h"

namespace wr::gfx {

gfx::Rect AdvertCard::closeButton(float w, float h) {
    const float s = gfx::uiScale(w, h), side = 72.0f * s, margin = 28.0f * s;
    // Measured from the screen's corner, not the card's: at scale 1 on 1920 by 1080 the square
    // starts at (1820, 980).
    return {w - margin - side, h - margin - side, side, side};
}

bool AdvertCard::update(LocalAdvertising& ads, double now) {
    if (ads.cardVisible && !wasVisible_) ads.cardShownAt = now;
    if (ads.cardVisible && now - ads.cardShownAt >= kShowSeconds) ads.cardVisible = false;
    wasVisible_ = ads.cardVisible;
    // A press cut short by the timeout must not carry over to the next card.
    if (!ads.cardVisible) closePressed_ = false;
    return ads.cardVisible;
}

bool AdvertCard::handlePointer(LocalAdvertising& ads, const RawInput& raw, float w, float h) {
    if (!ads.cardVisible) return false;
    const gfx::Rect close = closeButton(w, h);
    const bool over = gfx::contains(close, raw.pointerX, raw.pointerY);
    if (raw.pointerDown) closePressed_ = over;
    // The press must begin and end on the button, so sliding off cancels it; down without held is
    // a tap that ended within the frame.
    if (raw.pointerReleased || (raw.pointerDown && !raw.pointerHeld)) {
        if (closePressed_ && over) {
            ads.cardVisible = false;
            // Lets a card shown again before the next update() get a fresh start time.
            wasVisible_ = false;
        }
        closePressed_ = false;
    }
    return true;
}

void AdvertCard::draw(const LocalAdvertising& ads, double now, float w, float h,
                      gfx::UiBatch& batch) const {
    if (!ads.cardVisible) return;
    const float s = gfx::uiScale(w, h);
    batch.drawRect({0, 0, w, h}, {0.06f, 0.08f, 0.12f, 0.92f});
    const gfx::Rect card{w * 0.5f - 420.0f * s, h * 0.5f - 230.0f * s, 840.0f * s, 460.0f * s};
    batch.drawRect(card, {0.97f, 0.96f, 0.92f, 1.0f}, 28.0f * s);
    batch.drawTextInRect({card.x, card.y + card.h - 110.0f * s, card.w, 80.0f * s}, "ADVERT", 54.0f * s,
                         {0.85f, 0.3f, 0.25f, 1.0f}, gfx::FontStyle::Bold);
    batch.drawImage({card.centre().x - 70.0f * s, card.centre().y - 60.0f * s, 140.0f * s, 140.0f * s},
                    gfx::Sprite::Pill);
    batch.drawTextInRect({card.x, card.y + 60.0f * s, card.w, 50.0f * s}, "Feel better, faster!", 34.0f * s,
                         {0.2f, 0.25f, 0.3f, 1.0f});
    // How long until it closes by itself.
    const float left = static_cast<float>(std::clamp(1.0 - (now - ads.cardShownAt) / kShowSeconds, 0.0, 1.0));
    batch.drawRect({card.x + 40.0f * s, card.y + 28.0f * s, (card.w - 80.0f * s) * left, 10.0f * s},
                   {0.3f, 0.72f, 0.36f, 1.0f}, 5.0f * s);
    const gfx::Rect close = closeButton(w, h);
    batch.drawCircle(close.centre(), close.w * 0.5f, closePressed_ ? gfx::Color{0.7f, 0.7f, 0.7f, 1}
                                                                   : gfx::Color{1, 1, 1, 1});
    const float a = close.w * 0.2f;
    const gfx::Vec2 c = close.centre();
    batch.drawLine({c.x - a, c.y - a}, {c.x + a, c.y + a}, 6.0f * s, {0.15f, 0.15f, 0.18f, 1});
    batch.drawLine({c.x - a, c.y + a}, {c.x + a, c.y - a}, 6.0f * s, {0.15f, 0.15f, 0.18f, 1});
}

}  // namespace wr::gfx
