#pragma once
// A drawn person's face and what floats above its head: eyes, brows, mouth and cheeks that
// show its mood, a heart, a coin or a sparkle; and the bits of uniform that tell staff apart.
#include "platform/gfx/draw_list.h"
#include "platform/gfx/figure_drawing.h"

namespace wr::gfx {

inline constexpr Color kInk{0.12f, 0.1f, 0.14f, 1.0f};

Color shade(Color c, float k);
Color mix(Color a, Color b, float t);

/// The face on the head whose centre and turn `head` gives (unit: +z looks out of the face),
/// `size` across.
void addFace(const Mat4& head, float size, const FigureLook& look, DrawList3D& list);

/// The heart, coin or sparkle of the mood at `at`, standing along `up`, `size` across.
void addMoodMark(const Mat4& frame, Vec3 at, Vec3 up, float size, const FigureLook& look, DrawList3D& list);

/// Hair and uniform of the role: the cashier's cap and tie, the helper's badge, the player's
/// hair and collar. `chest` is the front of the body at heart height, `head` as for addFace.
void addRoleGear(const Mat4& frame, const Mat4& head, float headSize, Vec3 chest, float bodyWidth,
                 const FigureLook& look, DrawList3D& list);

}  // namespace wr::gfx
