#pragma once
#include <string>

#include "platform/ui/widget.h"

namespace wr {

enum class TextAlign { Left, Center, Right };
/// How a label is drawn. Counter: a whole number on a plate with a coin, its thousands grouped,
/// counting up to a new value and showing what it gained beside it; the text stays the number.
enum class LabelStyle { Plain, Counter };

/// A line of text on screen.
class Label : public Widget {
public:
    std::string text;
    float fontSize = 28.0f;  ///< pixels of the layout (scaled with the screen)
    /// Smallest height of its capitals, points: a phone held at arm's length still reads it
    /// (titles and hints ask for more).
    float minCap = 12.0f;
    TextAlign align = TextAlign::Center;
    LabelStyle style = LabelStyle::Plain;
};

}  // namespace wr
