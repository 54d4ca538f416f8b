#pragma once
#include <string>

#include "platform/ui/widget.h"

namespace wr {

enum class TextAlign { Left, Center, Right };

/// A line of text on screen.
class Label : public Widget {
public:
    std::string text;
    float fontSize = 28.0f;  ///< pixels
    TextAlign align = TextAlign::Center;
};

}  // namespace wr
