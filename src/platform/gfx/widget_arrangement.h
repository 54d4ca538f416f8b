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

/// The widgets of `scene` on a w x h screen seen through `viewProj`, every text the metrics'
/// text scale times its size (1: as the level says), the signs kept off `figures`.
void arrangeWidgets(const Scene& scene, const Mat4& viewProj, float widthPx, float heightPx, const UiMetrics& m,
                    const FontAtlas& font, const std::vector<FigureSpot>& figures,
                    SignSpacer& signs, std::vector<PlacedWidget>& out);

}  // namespace wr::gfx
