#include "platform/gfx/widget_arrangement.h"

#include <algorithm>

#include "platform/gfx/ui_drawing.h"

namespace wr::gfx {

namespace {

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// A text of the screen's own (the hint line, a banner) under a dialog drawn after it would be
// cut by the dialog's edge: its whole group is left out while the dialog shows.
void WidgetArranger::leaveOutUnderDialogs(std::vector<PlacedWidget>& placed, float w, float h) {
    std::vector<GroupBox>& groups = groups_;
    groups.clear();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedWidget& p = placed[i];
        if (p.depth >= 0.0f) continue;
        GroupBox* g = nullptr;
        for (GroupBox& each : groups)
            if (each.head == p.group) g = &each;
        if (!g) {
            groups.push_back({p.group, p.rect, i});
            g = &groups.back();
        }
        const Rect& r = p.rect;
        const float x0 = std::min(g->bounds.x, r.x), y0 = std::min(g->bounds.y, r.y);
        g->bounds = {x0, y0, std::max(g->bounds.x + g->bounds.w, r.x + r.w) - x0,
                     std::max(g->bounds.y + g->bounds.h, r.y + r.h) - y0};
        g->text = g->text || p.kind == WidgetKind::Label;
    }
    for (GroupBox& g : groups) g.dialog = headsADialog(placed, g.head, w, h);
    bool any = false;
    for (GroupBox& g : groups) {
        if (g.dialog || !g.text) continue;
        for (const GroupBox& d : groups)
            if (d.dialog && d.first > g.first && overlaps(g.bounds, d.bounds)) g.covered = any = true;
    }
    if (!any) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        bool covered = false;
        if (placed[i].depth < 0.0f)
            for (const GroupBox& g : groups) covered = covered || (g.covered && g.head == placed[i].group);
        if (!covered) placed[kept++] = placed[i];
    }
    placed.resize(kept);
}

float pointPixels(const UiMetrics& m) { return m.minTarget / kMinTouchPoints; }

void WidgetArranger::arrange(const Scene& scene, const Mat4& viewProj, float w, float h, const UiMetrics& m,
                             const FontAtlas& font, const std::vector<FigureSpot>& figures,
                             std::vector<PlacedWidget>& out) {
    layoutWidgets(scene, viewProj, w, h, m, out);
    // Texts first: what keeps signs apart and off the screen's texts sees the text as drawn.
    fitTexts(out, m.safe, font, {pointPixels(m), m.textScale > 0.0f ? m.textScale : 1.0f});
    leaveOutUnderDialogs(out, w, h);
    signs_.apply(out, figures, viewProj, w, h);
}

}  // namespace wr::gfx
