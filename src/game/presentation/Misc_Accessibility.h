#pragma once
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace wr::game {

/// The settings panel's accessibility rows and its battery saver: each switches one stored key between 0 and 1 and
/// says "ON" or "OFF"; larger text and the left-handed layout are handed to the screen's layout
/// here, the battery saver to the presenter's scene scale; the colour-safe look and reduced motion are
/// read from the store where they are drawn.
class Misc_Accessibility : public Component {
public:
    static constexpr float kLargerText = 1.25f;  ///< text size with larger text on

    Ref<Label> Large_Text_State;      ///< "ON" or "OFF" beside each row's name
    Ref<Label> Colour_Safe_State;
    Ref<Label> Left_Handed_State;
    Ref<Label> Reduced_Motion_State;
    Ref<Label> Battery_Saver_State;
    std::vector<ObjectRef> Left_Handed_Mirrored;  ///< what a left-handed player finds on the other side

    /// Applies the stored settings: text scale, mirrored widgets, battery saver, and the states shown.
    void CheckAccessibility();
    /// Switches the key a row names ("A11Y_LARGE_TEXT", "BATTERY_SAVER", ...); any other text switches nothing.
    void BT_Accessibility_ON_Off(std::string_view key);

    void onStart() override;
};

}  // namespace wr::game
