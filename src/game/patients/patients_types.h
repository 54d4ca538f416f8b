#pragma once
// The patients and what brings them in. Each describes its fields at the end of its own .cpp;
// registerPatientTypes lists them in order.
#include "platform/level/component_registry.h"

namespace wr::game {

class Controller_Customer;
class Random_Customer;
class Manager_Customers;
class Door_Animation_Manager;

void describe(TypeBuilder<Controller_Customer>& type);
void describe(TypeBuilder<Random_Customer>& type);
void describe(TypeBuilder<Manager_Customers>& type);
void describe(TypeBuilder<Door_Animation_Manager>& type);

/// Registers the patient, its look chooser, the spawner and the entrance door.
void registerPatientTypes(ComponentRegistry& registry, UiSystem& ui);

}  // namespace wr::game
