/*
 * Declares the registration call and gives five enumerations their text names. The tables mention
 * no enumerator, so a name's position in its array is all that can tie it to a value, and
 * inserting or moving an entry shifts the others.
 */
#pragma once
// Registers the platform's own component types (UI, animation, sound, looks) and the names
// of their enumerations.
#include "platform/level/component_registry.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace wr {

// Rows run top to bottom, each from left to right: index 4 is Center.
template <> struct EnumNames<Anchor> {
    static constexpr const char* names[] = {"TopLeft", "Top", "TopRight", "Left", "Center",
                                            "Right", "BottomLeft", "Bottom", "BottomRight"};
};
template <> struct EnumNames<TextAlign> {
    static constexpr const char* names[] = {"Left", "Center", "Right"};
};
template <> struct EnumNames<LabelStyle> {
    static constexpr const char* names[] = {"Plain", "Counter"};
};
template <> struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"None", "Horizontal", "Radial"};
};
template <> struct EnumNames<PrimitiveShape> {
    static constexpr const char* names[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane"};
};

void registerPlatformTypes(ComponentRegistry& registry);

}  // namespace wr
