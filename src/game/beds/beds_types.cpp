/*
 * Registers the bed and treatment components by name. The full headers are needed here because
 * beds_types.h only forward-declares the classes.
 */
#include "game/beds/beds_types.h"

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/beds/SO_Treatment.h"
#include "game/beds/SO_Upgrade.h"

namespace wr::game {

// The names are plain strings, so renaming a class does not change its registered name.
void registerBedTypes(ComponentRegistry& r, UiSystem&) {
    addType<SO_Treatment>(r, "SO_Treatment");
    addType<SO_Upgrade>(r, "SO_Upgrade");
    addType<Controller_Treatment>(r, "Controller_Treatment");
    addType<Manager_Treatments>(r, "Manager_Treatments");
    addType<Controller_HospitalBed>(r, "Controller_HospitalBed");
    addType<Manager_Upgrades>(r, "Manager_Upgrades");
}

}  // namespace wr::game
