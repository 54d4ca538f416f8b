#pragma once
// The dispensers and purchase pads and what they use. Each describes its fields at the end of
// its own .cpp; registerHotspotTypes lists them in order.
#include "platform/level/component_registry.h"

namespace wr::game {

class Manager_Planes;
class Controller_Plane;
class CNavigationBaker;
class Timer;
class Manager_Hotspot;

void describe(TypeBuilder<Manager_Planes>& type);
void describe(TypeBuilder<Controller_Plane>& type);
void describe(TypeBuilder<CNavigationBaker>& type);
void describe(TypeBuilder<Timer>& type);
void describe(TypeBuilder<Manager_Hotspot>& type);

/// Registers the dispensers and purchase pads, the purchase planes, their groups, the
/// walkable-surface list and the progress timer.
void registerHotspotTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
