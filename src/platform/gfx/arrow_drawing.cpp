/*
 * Draws an arrow as three thick lines meeting at the tip, sized by the rectangle's shorter side
 * and turned about its centre.
 */
#include "platform/gfx/arrow_drawing.h"

#include <algorithm>
#include <cmath>

namespace wr::gfx {

void drawArrow(UiBatch& batch, Rect r, float radians, Color c) {
    const float side = std::min(r.w, r.h);
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const Vec2 along{std::cos(radians), std::sin(radians)};
    const Vec2 across{-along.y, along.x};
    // Fractions of side, a along the arrow and b across: with side 100 and angle 0, the tip lies
    // 42 right of centre.
    const auto at = [&](float a, float b) {
        return Vec2{centre.x + along.x * a * side + across.x * b * side, centre.y + along.y * a * side + across.y * b * side};
    };
    const Vec2 tip = at(0.42f, 0.0f), tail = at(-0.42f, 0.0f);
    const Vec2 wingL = at(0.02f, 0.34f), wingR = at(0.02f, -0.34f);
    const float stroke = side * 0.2f, rim = side * 0.07f;
    const Color dark{0.10f, 0.12f, 0.16f, 0.85f * c.a};
    // The whole dark rim goes first, or a later rim line would cover colour already drawn.
    for (int pass = 0; pass < 2; ++pass) {
        const float width = pass == 0 ? stroke + 2.0f * rim : stroke;
        const Color col = pass == 0 ? dark : c;
        batch.drawLine(tail, tip, width, col);
        batch.drawLine(wingL, tip, width, col);
        batch.drawLine(wingR, tip, width, col);
    }
}

}  // namespace wr::gfx
