#pragma once
// A bold pointing arrow drawn from strokes, at any angle: the "Arrow" sprite of the UI.
#include "platform/gfx/ui_batch.h"

namespace wr::gfx {

/// An arrow filling `r` whose tip points along `radians` (screen axes, y up), with a dark rim so
/// it reads over any floor.
void drawArrow(UiBatch& batch, Rect r, float radians, Color c);

}  // namespace wr::gfx
