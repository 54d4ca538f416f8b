#pragma once
// A money counter that reads at a glance: the total on a solid plate with a coin, thousands
// grouped, counting up to a new total over a fraction of a second, and what it just gained on
// a plate of its own beside it. Drawing only: the label's text stays the plain number.
#include <string>
#include <string_view>

#include "platform/gfx/ui_batch.h"

namespace wr::gfx {

/// 18780 -> "18,780", -1234567 -> "-1,234,567".
std::string groupedDigits(long long value);
/// A whole number in plain digits, a leading minus allowed; false for any other text.
bool readWhole(std::string_view text, long long* value);

/// What a counter shows this frame.
struct CounterFrame {
    long long shown = 0;       ///< the number drawn, on its way to the label's
    long long gain = 0;        ///< drawn beside the total while above 0
    float gainOpacity = 0.0f;
};

/// One counter's drawn number: a change counts from what was showing to the new value over
/// kCountSeconds and lands exactly on it; each rise adds to the gain shown beside it, which
/// fades once no rise has come for kGainSeconds.
class CounterRoll {
public:
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kGainSeconds = 1.6f;
    static constexpr float kGainFadeSeconds = 0.4f;  ///< the last part of kGainSeconds

    /// The label's number at `now` (a steady clock); the first call only learns it.
    void follow(long long value, double now);
    CounterFrame at(double now) const;

private:
    bool known_ = false;
    long long from_ = 0, to_ = 0;
    double since_ = -1e9;
    long long gain_ = 0;
    double gainSince_ = -1e9;
};

/// Where a counter's pieces go in its box: the plate fits the coin and `digitsWidth` of text
/// and hangs from the box's side named by `align` (a right-aligned counter grows leftwards).
struct CounterParts {
    Rect plate, coin, digits;
};
CounterParts counterParts(const Rect& box, float digitsWidth, HAlign align);

/// Where a gain plate of `w` x `h` sits: beside `plate` on the side it grows toward (left of
/// a right-aligned counter), `gap` away and level with it; below it where that side would
/// leave a screen `screenWidth` wide (0: no check), then kept on it. Never over the plate.
Rect gainBeside(const Rect& plate, float w, float h, float gap, HAlign align, float screenWidth);

/// The plate every number on the HUD stands on.
void drawNumberPlate(UiBatch& batch, const Rect& r, float scale, float opacity = 1.0f);

/// The counter in `box`: its label's `text` (the plain number) drawn as `frame` says, or as
/// the text itself without a frame; `size` is the digits' text size.
void drawCounter(UiBatch& batch, const Rect& box, std::string_view text, float size, HAlign align, Color digits,
                 const CounterFrame* frame, float scale, float screenWidth);

}  // namespace wr::gfx
