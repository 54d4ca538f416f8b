/*
 * Animates a whole number and draws it as a money plate. CounterRoll holds the state: follow()
 * takes each new value and restarts the count, while at() changes nothing and works out from the
 * time given what to show. drawCounter() takes that frame, groups the digits, lets counterParts()
 * lay out plate, coin and digits, and puts a gain where gainBeside() finds room. follow() and at()
 * need the same clock, in seconds.
 */
#include "platform/gfx/ui_counter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/gfx/tween.h"

namespace wr::gfx {

namespace {

constexpr Color kPlate{0.08f, 0.12f, 0.19f, 0.9f};
constexpr Color kPlateEdge{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Color kGain{0.55f, 1.0f, 0.45f, 1.0f};
constexpr float kGainSize = 0.8f;  // a gain's plate and text against the total's

// Of the box's height: padding at the plate's ends, the coin, the space after it.
constexpr float kPad = 0.24f, kCoin = 0.68f, kGap = 0.14f;

}  // namespace

// Collects the digits from the last to the first and returns them backwards: 18780 builds "087,81"
// and comes out as "18,780". The loop runs once even for 0, which gives "0".
std::string groupedDigits(long long value) {
    const bool negative = value < 0;
    // Digits of the magnitude, kept unsigned so the most negative number has one too.
    unsigned long long m = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string reversed;
    int n = 0;
    do {
        if (n > 0 && n % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + m % 10);
        m /= 10;
        ++n;
    } while (m > 0);
    if (negative) reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

bool readWhole(std::string_view text, long long* value) {
    long long v = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12a", "+5" and a number too large for long long all
    // fail, leaving `value` untouched.
    if (text.empty() || err != std::errc() || end != text.data() + text.size()) return false;
    *value = v;
    return true;
}

void CounterRoll::follow(long long value, double now) {
    if (!known_) {
        known_ = true;
        from_ = to_ = value;
        return;
    }
    if (value == to_) return;
    // Taken before the fields change, since at() works from the old ones. A quarter second into
    // 100 to 150 the curve is at 0.875 and 143 shows; a rise to 170 then counts on from 143, and
    // the gain grows from 50 to 70. A fall leaves the gain and its clock alone.
    const CounterFrame before = at(now);
    if (value > to_) {
        gain_ = before.gain > 0 ? gain_ + (value - to_) : value - to_;
        gainSince_ = now;
    }
    // From wherever the drawing had got to, so a second payment mid-count carries on smoothly.
    from_ = before.shown;
    to_ = value;
    since_ = now;
}

CounterFrame CounterRoll::at(double now) const {
    CounterFrame f;
    const float t = static_cast<float>((now - since_) / kCountSeconds);
    if (t >= 1.0f || from_ == to_) {
        f.shown = to_;
    } else {
        const double k = tween::easeOut(std::max(t, 0.0f));
        // Toward the new value, never past it, and only there once the time is up.
        const double step = std::trunc(static_cast<double>(to_ - from_) * k);
        f.shown = from_ + static_cast<long long>(step);
        // Just before the end the float curve already rounds to 1; a count to 150 then holds at
        // 149 until t reaches 1.
        if (f.shown == to_) f.shown = to_ > from_ ? to_ - 1 : to_ + 1;
    }
    // Age alone hides an old gain: gain_ keeps its sum until the next rise replaces it. Fading
    // starts at 1.2 seconds, so at 1.4 the opacity is 0.5.
    const double age = now - gainSince_;
    if (gain_ > 0 && age >= 0.0 && age < kGainSeconds) {
        f.gain = gain_;
        const double fadeFrom = kGainSeconds - kGainFadeSeconds;
        f.gainOpacity = age < fadeFrom ? 1.0f : static_cast<float>(1.0 - (age - fadeFrom) / kGainFadeSeconds);
    }
    return f;
}

CounterParts counterParts(const Rect& box, float digitsWidth, HAlign align) {
    const float h = box.h;
    // A box 100 high with 120 of digits gives 106 + 120 + 24 = 250. A plate wider than its box
    // sticks out on the side away from its alignment, or on both when centred.
    const float width = h * (kPad + kCoin + kGap) + digitsWidth + h * kPad;
    float x = box.x;
    if (align == HAlign::Right) x = box.x + box.w - width;
    else if (align == HAlign::Centre) x = box.x + (box.w - width) * 0.5f;
    CounterParts p;
    p.plate = {x, box.y, width, h};
    const float coin = h * kCoin;
    p.coin = {x + h * kPad, box.y + (h - coin) * 0.5f, coin, coin};
    p.digits = {p.coin.x + coin + h * kGap, box.y, digitsWidth, h};
    return p;
}

Rect gainBeside(const Rect& plate, float w, float h, float gap, HAlign align, float screenWidth) {
    const float y = plate.y + (plate.h - h) * 0.5f;
    const Rect left{plate.x - gap - w, y, w, h};
    const Rect right{plate.x + plate.w + gap, y, w, h};
    Rect below{plate.x + plate.w - w, plate.y - gap - h, w, h};
    // The inner max keeps clamp's bounds in order when the gain plate is wider than the screen; it
    // then starts at 0.
    if (screenWidth > 0.0f) below.x = std::clamp(below.x, 0.0f, std::max(0.0f, screenWidth - w));
    const bool fitsLeft = screenWidth <= 0.0f || left.x >= 0.0f;
    const bool fitsRight = screenWidth <= 0.0f || right.x + right.w <= screenWidth;
    if (align == HAlign::Right && fitsLeft) return left;
    if (align == HAlign::Left && fitsRight) return right;
    return below;
}

void drawNumberPlate(UiBatch& batch, const Rect& r, float scale, float opacity) {
    batch.drawRect(r, {kPlate.r, kPlate.g, kPlate.b, kPlate.a * opacity}, r.h * 0.5f);
    batch.drawRectOutline(r, {kPlateEdge.r, kPlateEdge.g, kPlateEdge.b, kPlateEdge.a * opacity}, r.h * 0.5f,
                          std::max(1.0f, 2.0f * scale));
}

void drawCounter(UiBatch& batch, const Rect& box, std::string_view text, float size, HAlign align, Color digits,
                 const CounterFrame* frame, float scale, float screenWidth) {
    // Stays 0 for a text that is no number; that text is then drawn and measured as it stands.
    long long target = 0;
    const bool number = readWhole(text, &target);
    const long long shown = frame ? frame->shown : target;
    const std::string drawn = number ? groupedDigits(shown) : std::string(text);
    // As wide as the wider of what shows and where it is going: the plate holds still while it counts.
    const float width = std::max(batch.measureText(drawn, size, FontStyle::Bold),
                                 number ? batch.measureText(groupedDigits(target), size, FontStyle::Bold) : 0.0f);
    const CounterParts parts = counterParts(box, width, align);
    drawNumberPlate(batch, parts.plate, scale);
    batch.drawImage(parts.coin, Sprite::Coin);
    batch.drawTextInRect(parts.digits, drawn, size, digits, FontStyle::Bold, HAlign::Left);

    if (!frame || frame->gain <= 0 || frame->gainOpacity <= 0.0f) return;
    const std::string gain = "+" + groupedDigits(frame->gain);
    const float gainText = size * kGainSize;
    const float h = box.h * kGainSize;
    const float w = batch.measureText(gain, gainText, FontStyle::Bold) + h * kPad * 2.0f;
    const Rect at = gainBeside(parts.plate, w, h, box.h * kGap, align, screenWidth);
    const float a = frame->gainOpacity;
    drawNumberPlate(batch, at, scale, a);
    batch.drawTextInRect(at, gain, gainText, {kGain.r, kGain.g, kGain.b, a}, FontStyle::Bold);
}

}  // namespace wr::gfx
