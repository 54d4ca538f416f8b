#include "platform/gfx/widget_arrangement.h"

namespace wr::gfx {

float pointPixels(const UiMetrics& m) { return m.minTarget / kMinTouchPoints; }

void arrangeWidgets(const Scene& scene, const Mat4& viewProj, float w, float h, const UiMetrics& m,
                    const FontAtlas& font, float textScale, const std::vector<FigureSpot>& figures,
                    SignSpacer& signs, std::vector<PlacedWidget>& out) {
    layoutWidgets(scene, viewProj, w, h, m, out);
    // Texts first: what keeps signs apart and off the screen's texts sees the text as drawn.
    fitTexts(out, m.safe, font, {pointPixels(m), textScale > 0.0f ? textScale : 1.0f});
    signs.apply(out, figures, viewProj, w, h);
}

}  // namespace wr::gfx
