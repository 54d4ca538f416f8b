#pragma once
// How each label's text fits its box on this screen: drawn at its own size when it fits, else
// shrunk down to its smallest capitals, then broken into two lines; a text still too wide grows
// its box, and one on the screen is kept inside the safe area. Signs in the world are kept
// inside by the sign spacer, which moves them as a whole.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/gfx/font_atlas.h"
#include "platform/gfx/ui_layout.h"

namespace wr {
class Label;
}

namespace wr::gfx {

/// What the layout takes from the player's and the screen's text settings.
struct TextSettings {
    float pointPx = 1.0f;    ///< screen pixels of a point: labels keep their smallest capitals in points
    float textScale = 1.0f;  ///< every text this much larger (a larger-text setting), floors too
};

/// A text set at `sizePx`, in one line or broken into two at byte `lineBreak` (the space
/// there is not drawn); `width` is its widest line.
struct TextLines {
    float sizePx = 0.0f;
    std::size_t lineBreak = 0;  ///< 0: one line
    float width = 0.0f;
};

/// `text` at `preferredPx` if it fits `roomPx`, else shrunk toward `floorPx`, else in two
/// lines at the largest size from `floorPx` up to `preferredPx` that fits (at `floorPx` when
/// none does: the caller widens the room).
TextLines fitLines(std::string_view text, float preferredPx, float floorPx, float roomPx, const FontAtlas& font);

/// The height a text of `lines` lines takes at `sizePx`: its capitals, and a little round them.
float textHeight(const FontAtlas& font, float sizePx, int lines);

/// The size a label asks for and the smallest it may go, pixels, placed at `scale`.
float preferredTextPx(const Label& label, float scale, const TextSettings& settings);
float floorTextPx(const Label& label, const TextSettings& settings, const FontAtlas& font);

/// Sets every placed label's size, line break and rect (the box round the text it draws) for
/// a screen of `widthPx` x `heightPx` whose safe area is `safe`; a label with no text keeps
/// its box. A label on the screen fits its box, or at least the safe area; a sign in the world
/// fits the safe area's width.
void fitTexts(std::vector<PlacedWidget>& placed, const Rect& safe, const FontAtlas& font,
              const TextSettings& settings);

}  // namespace wr::gfx
