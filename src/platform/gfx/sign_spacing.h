#pragma once
// Keeps signs in the world clear of the people and of each other and inside the screen: the
// signs of one object (a pad's coin, price and what it sells) move together, nearest first, in
// from the screen's side and one step up or down, so each still reads as its own object's; one
// with no clear place stays put if none of its parts lies on a nearer sign, else it is left out
// whole, as is one over a person with nowhere to go and one whose object is off the screen. A button or picture on the
// screen goes see-through over a sign; a sign under the screen's own texts is left out. The way to a
// goal (an arrow kept on screen) is placed last, its target's signs first, rising over its target's signs, and never left out: under a dialog or one of the
// screen's texts it moves to their nearest clear side and turns to its target. Drawing only.
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/ui_layout.h"

namespace wr::gfx {

class SignSpacer {
public:
    /// Moves or leaves out the world-space widgets of `placed` (screen w x h pixels) so none
    /// covers a figure of `figures` (seen through `viewProj`) or another sign.
    void apply(std::vector<PlacedWidget>& placed, const std::vector<FigureSpot>& figures, const Mat4& viewProj,
               float w, float h);

private:
    struct Group {
        const GameObject* owner = nullptr;
        Rect bounds;
        float depth = 0.0f;
        float shift = 0.0f;   // up or down
        float shiftX = 0.0f;  // in from the screen's side
        bool dropped = false;
        bool guide = false;   // the way to a goal: placed last, above the signs, never left out
        bool turned = false;  // moved off its target, so it points at it
        bool aimedAt = false; // the goal's own: placed before the rest
    };
    /// Moves the way to a goal from under a dialog or one of the screen's own texts, to the
    /// nearest clear side.
    void clearOfTheScreensOwn(const std::vector<PlacedWidget>& placed, float w, float h);
    std::vector<Group> groups_;
    std::vector<int> groupOf_;
    std::vector<bool> widgetDropped_;  // a sign of a crowded group drawn over a nearer one
    std::vector<Rect> taken_;
    std::vector<Rect> covers_;  // the screen's own dialogs and texts
};

}  // namespace wr::gfx
