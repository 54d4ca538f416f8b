#pragma once
// The beds and the treatment items. Each describes its fields at the end of its own .cpp;
// registerBedTypes lists them in order.
#include "platform/level/component_registry.h"

namespace wr::game {

class SO_Treatment;
class SO_Upgrade;
class Controller_Treatment;
class Manager_Treatments;
class Controller_HospitalBed;
class Manager_Upgrades;

void describe(TypeBuilder<SO_Treatment>& type);
void describe(TypeBuilder<SO_Upgrade>& type);
void describe(TypeBuilder<Controller_Treatment>& type);
void describe(TypeBuilder<Manager_Treatments>& type);
void describe(TypeBuilder<Controller_HospitalBed>& type);
void describe(TypeBuilder<Manager_Upgrades>& type);

/// Registers the beds, the bed manager, the treatment items, their factory and definitions.
void registerBedTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
