// The game's icons, drawn from rounded boxes, rings and strokes so no image files ship.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/gfx/ui_batch.h"

namespace wr::gfx {
namespace {

// Multiplies channel by channel, so a white tint leaves a colour alone and the tint's alpha fades
// the part: a highlight of 0.55 under alpha 0.5 ends at 0.275.
Color tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

constexpr Color kIconOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kIconOff{0.62f, 0.66f, 0.72f, 1.0f};
constexpr Color kSlash{0.93f, 0.27f, 0.27f, 1.0f};

}  // namespace

// Matching is exact, including case and underscores. An unknown name gives nullopt, leaving the
// choice of a fallback to the caller.
std::optional<Sprite> spriteFromName(std::string_view name) {
    struct Entry {
        std::string_view name;
        Sprite sprite;
    };
    // Built at compile time, so a lookup allocates nothing. A new sprite needs a row here to be
    // found by name and a case in drawSpriteParts to be drawn, as that switch has no default.
    static constexpr Entry kNames[] = {
        {"Square", Sprite::Square}, {"RoundedSquare", Sprite::RoundedSquare},
        {"Circle", Sprite::Circle}, {"Ring", Sprite::Ring},
        {"Pill", Sprite::Pill},     {"Syrup", Sprite::Syrup},
        {"Coin", Sprite::Coin},     {"Lock", Sprite::Lock},
        {"Tick", Sprite::Tick},
        {"Sound_On", Sprite::SoundOn},     {"Sound_Off", Sprite::SoundOff},
        {"Music_On", Sprite::MusicOn},     {"Music_Off", Sprite::MusicOff},
        {"Vibrate_On", Sprite::VibrateOn}, {"Vibrate_Off", Sprite::VibrateOff},
        {"Gear", Sprite::Gear},
        {"Bubble", Sprite::Bubble},          {"Icon_Stack", Sprite::IconStack},
        {"Icon_Speed", Sprite::IconSpeed},   {"Icon_Time", Sprite::IconTime},
        {"Icon_Skill", Sprite::IconSkill},   {"Icon_Cashier", Sprite::IconCashier},
        {"Icon_Helper", Sprite::IconHelper}, {"Dashed_Frame", Sprite::DashedFrame},
    };
    for (const Entry& e : kNames) {
        if (e.name == name) return e.sprite;
    }
    return std::nullopt;
}

// Builds the icon from the batch's own primitives in back-to-front order: a later shape covers an
// earlier one, so reordering the calls inside a case can change the picture.
void UiBatch::drawSpriteParts(Rect r, Sprite sprite, Color tint) {
    // A 100 x 60 rectangle gives s = 60, so at(0.5, 0) lies 30 px right of the centre and the icon
    // keeps its proportions. Square, RoundedSquare and DashedFrame use r itself and stretch with
    // it.
    const float s = std::min(r.w, r.h);
    const Vec2 c = r.centre();
    // Icon coordinates: unit square around the centre, scaled to the shorter side.
    const auto at = [&](float ux, float uy) { return Vec2{c.x + ux * s, c.y + uy * s}; };
    // Takes a centre and a full size, not a corner: box(0, 0.36f, 0.22f, 0.12f) reaches from 0.30
    // to 0.42 in height, with y pointing up.
    const auto box = [&](float ux, float uy, float uw, float uh) {
        return Rect{c.x + (ux - uw * 0.5f) * s, c.y + (uy - uh * 0.5f) * s, uw * s, uh * s};
    };
    // A stroked arc facing right, from -50 to +50 degrees, for sound waves.
    const auto arc = [&](float ux, float uy, float radius, float thickness, Color col) {
        constexpr int kSteps = 5;
        const float span = 50.0f * kDegToRad;
        for (int i = 0; i < kSteps; ++i) {
            // Each step is a 20-degree chord (100 / 5), and a step's end is the next one's start,
            // so the strokes join. span is a float, which keeps the division from truncating.
            const float a0 = -span + 2 * span * i / kSteps, a1 = -span + 2 * span * (i + 1) / kSteps;
            drawLine(at(ux + radius * std::cos(a0), uy + radius * std::sin(a0)),
                     at(ux + radius * std::cos(a1), uy + radius * std::sin(a1)), thickness * s, col);
        }
    };
    switch (sprite) {
        case Sprite::Square:
            drawRect(r, tint);
            break;
        case Sprite::RoundedSquare:
            drawRect(r, tint, s * 0.2f);
            break;
        case Sprite::Circle:
            drawCircle(c, s * 0.5f, tint);
            break;
        case Sprite::Ring:
            drawRing(c, s * 0.5f, s * 0.14f, tint);
            break;
        case Sprite::Pill: {
            // A capsule tilted 35 degrees, red half and white half.
            const float ang = 35.0f * kDegToRad;
            const Vec2 d{std::cos(ang), std::sin(ang)};
            const float half = 0.3f, rad = 0.17f;
            // d is the unit vector along the capsule; the line's ends lie 0.3 either side of the
            // centre, and a thickness of twice rad makes it 0.34 wide.
            const Vec2 a = at(-d.x * half, -d.y * half), b = at(d.x * half, d.y * half);
            // Red is laid along the full length first, and the white parts then cover the half
            // toward b.
            drawLine(a, b, 2.0f * rad * s, tinted({0.93f, 0.26f, 0.26f, 1}, tint));
            const Vec2 mid = at(d.x * rad * 0.5f, d.y * rad * 0.5f);
            // Fills from the centre out to rad along the axis, where the white line starts, and
            // gives the two colours a straight seam.
            shapeQuad(mid, d, rad * 0.5f * s, rad * s, 0.0f, 0.0f, tinted({0.97f, 0.97f, 0.95f, 1}, tint));
            drawLine(at(d.x * rad, d.y * rad), b, 2.0f * rad * s, tinted({0.97f, 0.97f, 0.95f, 1}, tint));
            // The highlight lies on the red half, shifted 0.07 along (-d.y, d.x), the direction
            // across the capsule that points up and left.
            drawLine(at(-d.x * 0.26f - d.y * 0.07f, -d.y * 0.26f + d.x * 0.07f),
                     at(-d.x * 0.08f - d.y * 0.07f, -d.y * 0.08f + d.x * 0.07f), 0.05f * s,
                     tinted({1, 1, 1, 0.55f}, tint));
            break;
        }
        case Sprite::Syrup:
            drawRect(box(0, 0.36f, 0.22f, 0.12f), tinted({0.25f, 0.3f, 0.45f, 1}, tint), 0.03f * s);
            // The neck spans 0.17 to 0.31, so it overlaps both the cap, which ends at 0.30, and
            // the body, whose top is at 0.22, leaving no gap.
            drawRect(box(0, 0.24f, 0.16f, 0.14f), tinted({0.62f, 0.36f, 0.16f, 1}, tint));
            drawRect(box(0, -0.1f, 0.52f, 0.64f), tinted({0.72f, 0.42f, 0.18f, 1}, tint), 0.12f * s);
            drawRect(box(0, -0.12f, 0.52f, 0.24f), tinted({0.97f, 0.95f, 0.88f, 1}, tint));
            drawLine(at(-0.08f, -0.12f), at(0.08f, -0.12f), 0.05f * s, tinted({0.85f, 0.2f, 0.2f, 1}, tint));
            drawLine(at(0, -0.2f), at(0, -0.04f), 0.05f * s, tinted({0.85f, 0.2f, 0.2f, 1}, tint));
            break;
        case Sprite::Coin:
            drawCircle(c, 0.48f * s, tinted({0.85f, 0.62f, 0.1f, 1}, tint));
            drawCircle(c, 0.4f * s, tinted({1.0f, 0.82f, 0.22f, 1}, tint));
            drawRing(c, 0.33f * s, 0.035f * s, tinted({0.85f, 0.62f, 0.1f, 1}, tint));
            drawTextInRect(r, "$", 0.46f * s, tinted({0.78f, 0.52f, 0.05f, 1}, tint), FontStyle::Bold);
            break;
        case Sprite::Lock:
            drawRing(at(0, 0.12f), 0.24f * s, 0.09f * s, tinted({0.55f, 0.58f, 0.62f, 1}, tint));
            // Drawn after the ring so that the body, whose top is at 0.09, hides its lower part
            // and only the shackle's arch remains.
            drawRect(box(0, -0.16f, 0.66f, 0.5f), tinted({0.98f, 0.75f, 0.2f, 1}, tint), 0.08f * s);
            drawCircle(at(0, -0.1f), 0.07f * s, tinted({0.35f, 0.25f, 0.1f, 1}, tint));
            drawLine(at(0, -0.12f), at(0, -0.26f), 0.06f * s, tinted({0.35f, 0.25f, 0.1f, 1}, tint));
            break;
        case Sprite::SoundOn:
        case Sprite::SoundOff: {
            const bool on = sprite == Sprite::SoundOn;
            // The off state greys the ink only; kSlash is tinted separately, so the strokes over
            // it keep their own colour.
            const Color ink = tinted(on ? kIconOn : kIconOff, tint);
            // The speaker: a box and a cone widening to the right in three steps.
            drawRect(box(-0.26f, 0, 0.14f, 0.22f), ink, 0.02f * s);
            // Heights grow by 0.12 a step (0.22, 0.34, 0.46, 0.58), and neighbouring boxes overlap
            // slightly in x so no gap shows in the cone.
            drawRect(box(-0.15f, 0, 0.1f, 0.34f), ink);
            drawRect(box(-0.07f, 0, 0.08f, 0.46f), ink);
            drawRect(box(0.0f, 0, 0.07f, 0.58f), ink, 0.02f * s);
            if (on) {
                for (int w = 0; w < 2; ++w) arc(0.04f, 0, 0.16f + 0.13f * w, 0.055f, ink);
            } else {
                drawLine(at(0.12f, 0.13f), at(0.36f, -0.13f), 0.08f * s, tinted(kSlash, tint));
                drawLine(at(0.12f, -0.13f), at(0.36f, 0.13f), 0.08f * s, tinted(kSlash, tint));
            }
            break;
        }
        case Sprite::MusicOn:
        case Sprite::MusicOff: {
            const bool on = sprite == Sprite::MusicOn;
            const Color ink = tinted(on ? kIconOn : kIconOff, tint);
            // Two beamed quavers.
            drawCircle(at(-0.2f, -0.22f), 0.11f * s, ink);
            // The second note is the first moved by (0.36, 0.08), stem included, so the beam
            // between the stem tops slopes by the same amount.
            drawCircle(at(0.16f, -0.14f), 0.11f * s, ink);
            drawLine(at(-0.1f, -0.2f), at(-0.1f, 0.26f), 0.06f * s, ink);
            drawLine(at(0.26f, -0.12f), at(0.26f, 0.34f), 0.06f * s, ink);
            drawLine(at(-0.1f, 0.26f), at(0.26f, 0.34f), 0.12f * s, ink);
            if (!on) drawLine(at(-0.36f, 0.36f), at(0.36f, -0.36f), 0.08f * s, tinted(kSlash, tint));
            break;
        }
        case Sprite::VibrateOn:
        case Sprite::VibrateOff: {
            const bool on = sprite == Sprite::VibrateOn;
            const Color ink = tinted(on ? kIconOn : kIconOff, tint);
            // A phone between two zigzags.
            drawRectOutline(box(0, 0, 0.3f, 0.56f), ink, 0.06f * s, 0.05f * s);
            drawCircle(at(0, -0.2f), 0.025f * s, ink);
            // Runs for -1 and 1 only; side flips both x and d, so the right zigzag mirrors the
            // left and both bulge away from the phone.
            for (int side = -1; side <= 1; side += 2) {
                const float x = side * 0.27f, d = side * 0.06f;
                drawLine(at(x, 0.2f), at(x + d, 0.1f), 0.045f * s, ink);
                drawLine(at(x + d, 0.1f), at(x, 0.0f), 0.045f * s, ink);
                drawLine(at(x, 0.0f), at(x + d, -0.1f), 0.045f * s, ink);
                drawLine(at(x + d, -0.1f), at(x, -0.2f), 0.045f * s, ink);
            }
            if (!on) drawLine(at(-0.36f, 0.36f), at(0.36f, -0.36f), 0.08f * s, tinted(kSlash, tint));
            break;
        }
        case Sprite::Gear: {
            const Color ink = tinted(kIconOn, tint);
            for (int k = 0; k < 8; ++k) {
                const float a = k * (kPi / 4.0f);
                const Vec2 d{std::cos(a), std::sin(a)};
                // Eight teeth 45 degrees apart, each turned outward by d and centred at radius
                // 0.3, so its inner end sinks into the ring drawn next.
                shapeQuad(at(d.x * 0.3f, d.y * 0.3f), d, 0.09f * s, 0.075f * s, 0.015f * s, 0.0f, ink);
            }
            drawRing(c, 0.3f * s, 0.13f * s, ink);
            break;
        }
        case Sprite::Bubble: {
            // A thought bubble: a round cloud with two small puffs trailing down to the right.
            const Color rim = tinted({0.3f, 0.36f, 0.46f, 0.9f}, tint), fill = tinted({1, 1, 1, 0.96f}, tint);
            // Each puff and the cloud are a rim disc with a slightly smaller fill on top. The
            // cloud comes last, so it covers the larger puff where they overlap.
            drawCircle(at(0.3f, -0.4f), 0.06f * s, rim);
            drawCircle(at(0.3f, -0.4f), 0.045f * s, fill);
            drawCircle(at(0.2f, -0.28f), 0.09f * s, rim);
            drawCircle(at(0.2f, -0.28f), 0.072f * s, fill);
            drawCircle(at(0, 0.05f), 0.42f * s, rim);
            drawCircle(at(0, 0.05f), 0.395f * s, fill);
            break;
        }
        case Sprite::IconStack: {
            // Three boxes stacked, the top one sliding on.
            const Color a = tinted({1.0f, 0.84f, 0.3f, 1}, tint), b = tinted({0.98f, 0.98f, 1.0f, 1}, tint);
            drawRect(box(0, -0.26f, 0.64f, 0.2f), b, 0.05f * s);
            drawRect(box(0, -0.03f, 0.64f, 0.2f), a, 0.05f * s);
            drawRect(box(0.06f, 0.2f, 0.64f, 0.2f), b, 0.05f * s);
            drawLine(at(-0.06f, 0.38f), at(0.06f, 0.44f), 0.05f * s, a);
            break;
        }
        case Sprite::IconSpeed: {
            // A double chevron with speed lines behind it.
            const Color ink = tinted({0.98f, 0.98f, 1.0f, 1}, tint), hot = tinted({1.0f, 0.84f, 0.3f, 1}, tint);
            for (int k = 0; k < 2; ++k) {
                // The chevrons are 0.22 apart, with tips at x = 0.06 and 0.28; only the leading
                // one (k = 1) takes the warm colour.
                const float x = -0.02f + 0.22f * k;
                drawLine(at(x - 0.14f, 0.26f), at(x + 0.08f, 0), 0.1f * s, k == 1 ? hot : ink);
                drawLine(at(x + 0.08f, 0), at(x - 0.14f, -0.26f), 0.1f * s, k == 1 ? hot : ink);
            }
            for (int k = -1; k <= 1; ++k) drawLine(at(-0.42f, k * 0.14f), at(-0.22f + (k == 0 ? 0.04f : 0.0f), k * 0.14f), 0.05f * s, ink);
            break;
        }
        case Sprite::IconTime: {
            // A stopwatch: the face, its button and the hand a quarter round.
            const Color ink = tinted({0.98f, 0.98f, 1.0f, 1}, tint), hot = tinted({1.0f, 0.84f, 0.3f, 1}, tint);
            drawRect(box(0, 0.4f, 0.16f, 0.08f), ink, 0.02f * s);
            drawCircle(at(0, -0.05f), 0.36f * s, ink);
            drawCircle(at(0, -0.05f), 0.28f * s, tinted({0.2f, 0.3f, 0.45f, 1}, tint));
            drawLine(at(0, -0.05f), at(0, 0.16f), 0.06f * s, hot);
            drawLine(at(0, -0.05f), at(0.14f, -0.05f), 0.06f * s, hot);
            break;
        }
        case Sprite::IconSkill: {
            // A five-pointed star.
            const Color hot = tinted({1.0f, 0.84f, 0.3f, 1}, tint);
            for (int k = 0; k < 5; ++k) {
                const float a = kPi * 0.5f + k * (2.0f * kPi / 5.0f);
                const Vec2 d{std::cos(a), std::sin(a)};
                // Each arm reaches from the star's centre out to 0.4, as it is centred at 0.2 with
                // a half length of 0.2. The -0.03 lowers the whole star, and the disc below uses
                // the same shift.
                shapeQuad(at(d.x * 0.2f, d.y * 0.2f - 0.03f), d, 0.2f * s, 0.075f * s, 0.03f * s, 0.0f, hot);
            }
            drawCircle(at(0, -0.03f), 0.19f * s, hot);
            break;
        }
        case Sprite::IconCashier: {
            // A till: its drawer, keys, display and a coin on its way in.
            const Color ink = tinted({0.98f, 0.98f, 1.0f, 1}, tint), dark = tinted({0.2f, 0.3f, 0.45f, 1}, tint);
            drawRect(box(0, -0.28f, 0.76f, 0.18f), ink, 0.04f * s);
            drawRect(box(-0.06f, 0.0f, 0.56f, 0.3f), ink, 0.05f * s);
            // Keys sit at -0.22, -0.06 and 0.10, centred on the body, which is itself 0.06 left of
            // the middle.
            for (int k = 0; k < 3; ++k) drawRect(box(-0.22f + k * 0.16f, -0.02f, 0.09f, 0.09f), dark, 0.02f * s);
            drawRect(box(0.1f, 0.26f, 0.3f, 0.16f), tinted({0.5f, 0.85f, 0.6f, 1}, tint), 0.03f * s);
            drawCircle(at(-0.28f, 0.3f), 0.11f * s, tinted({1.0f, 0.82f, 0.22f, 1}, tint));
            break;
        }
        case Sprite::IconHelper: {
            // A nurse: head, shoulders, and a red cross on the cap.
            const Color ink = tinted({0.98f, 0.98f, 1.0f, 1}, tint), red = tinted({0.9f, 0.22f, 0.22f, 1}, tint);
            drawRect(box(0, -0.3f, 0.62f, 0.3f), ink, 0.14f * s);
            drawCircle(at(0, 0.05f), 0.19f * s, ink);
            drawRect(box(0, 0.3f, 0.36f, 0.14f), ink, 0.04f * s);
            // Two bars of 0.12 by 0.04 cross at the cap's centre; they must follow the cap or it
            // would hide them.
            drawRect(box(0, 0.3f, 0.12f, 0.04f), red);
            drawRect(box(0, 0.3f, 0.04f, 0.12f), red);
            break;
        }
        case Sprite::DashedFrame: {
            // Dashes of about 12 px with 8 px gaps, each side spaced evenly so the corners match.
            const float t = std::max(2.0f, s * 0.035f), inset = t * 0.5f;
            const Color ink = tinted({1, 1, 1, 1}, tint);
            const auto side = [&](Vec2 a, Vec2 b) {
                const float len = std::hypot(b.x - a.x, b.y - a.y);
                // The max avoids a division by zero on sides under 20 px. A side of 130 px gets 6
                // periods of about 21.7 px.
                const int n = std::max(1, static_cast<int>(len / 20.0f));
                for (int k = 0; k < n; ++k) {
                    // A dash fills the middle 60 percent of its period: 13 px of 21.7, with 8.7 px
                    // between dashes and half that at each end of the side.
                    const float u0 = (k + 0.2f) / n, u1 = (k + 0.8f) / n;
                    drawLine({a.x + (b.x - a.x) * u0, a.y + (b.y - a.y) * u0},
                             {a.x + (b.x - a.x) * u1, a.y + (b.y - a.y) * u1}, t, ink);
                }
            };
            const float x0 = r.x + inset, y0 = r.y + inset, x1 = r.x + r.w - inset, y1 = r.y + r.h - inset;
            side({x0, y0}, {x1, y0});
            side({x1, y0}, {x1, y1});
            side({x1, y1}, {x0, y1});
            side({x0, y1}, {x0, y0});
            break;
        }
        case Sprite::Tick: {
            const Color green = tinted({0.2f, 0.78f, 0.32f, 1}, tint);
            // Both strokes share the point (-0.08, -0.22), which closes the tick's corner.
            drawLine(at(-0.3f, 0.02f), at(-0.08f, -0.22f), 0.14f * s, green);
            drawLine(at(-0.08f, -0.22f), at(0.34f, 0.28f), 0.14f * s, green);
            break;
        }
    }
}

}  // namespace wr::gfx
