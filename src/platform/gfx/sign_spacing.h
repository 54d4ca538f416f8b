#pragma once
// Keeps signs in the world clear of the people and of each other and inside the screen: the
// signs of one object (a pad's coin, price and what it sells) move together, nearest first, in
// from the screen's side, up a few steps or down two; one with no clear place stays put without
// those of its pictures that would lie on nearer signs (a text there takes the whole sign out),
// unless it would cover a person: then it is left out of the frame. A button or picture on the
// screen goes see-through over a sign; a sign under the screen's own texts is left out. Drawing only.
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
    };
    std::vector<Group> groups_;
    std::vector<int> groupOf_;
    std::vector<bool> widgetDropped_;  // a sign of a crowded group drawn over a nearer one
    std::vector<Rect> taken_;
};

}  // namespace wr::gfx
