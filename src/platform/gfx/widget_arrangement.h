#pragma once
// Where every widget of a frame is drawn: laid out on the screen, its texts fitted, the signs
// in the world spaced round the people and each other. The presenter draws what this gives,
// and a layout test reads the same.
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/font_atlas.h"
#include "platform/gfx/sign_spacing.h"
#include "platform/gfx/text_fit.h"
#include "platform/gfx/ui_layout.h"

namespace wr::gfx {

/// Screen pixels of a point on a screen with metrics `m`.
float pointPixels(const UiMetrics& m);

/// Arranges a frame's widgets, keeping what it needs from frame to frame (the sign spacer's
/// memory, its own) so a frame allocates nothing once warmed up.
class WidgetArranger {
public:
    /// The widgets of `scene` on a w x h screen seen through `viewProj`, every text the metrics'
    /// text scale times its size (1: as the level says), the signs kept off `figures`.
    void arrange(const Scene& scene, const Mat4& viewProj, float widthPx, float heightPx, const UiMetrics& m,
                 const FontAtlas& font, const std::vector<FigureSpot>& figures,
                 std::vector<PlacedWidget>& out);

private:
    struct GroupBox {
        ObjectHandle head;
        Rect bounds;
        std::size_t first = 0;  // where it starts in the drawing order
        bool text = false;
        bool dialog = false;
        bool covered = false;
    };
    /// A text of the screen's own under a dialog drawn after it goes, with its group.
    void leaveOutUnderDialogs(std::vector<PlacedWidget>& placed, float w, float h);

    SignSpacer signs_;
    std::vector<GroupBox> groups_;
};

}  // namespace wr::gfx
