#pragma once
// What the bot sees of the game, read fresh each frame the way a person reads the screen:
// positions, shown objects, labels, the money counter and the stored progress.
#include <string>
#include <vector>

#include "game/beds/ETreatmentType.h"
#include "platform/core/ref.h"
#include "platform/engine/engine.h"

namespace wr::app::bot {

struct BedSeen {
    ObjectRef bed;
    Vec3 position{};
    bool needs = false;  ///< its sign is up
    game::ETreatmentType item = game::ETreatmentType::PILL;
};

struct PadSeen {
    ObjectRef pad;
    std::string name;
    Vec3 centre{};  ///< middle of its trigger volume, on the floor
    int price = 0;  ///< still to pay
};

struct DispenserSeen {
    ObjectRef spot;
    Vec3 centre{};
    game::ETreatmentType item = game::ETreatmentType::PILL;
};

struct SceneView {
    double now = 0.0;
    int tutorialStep = 0;
    int money = 0;
    int handLimit = 1;
    bool playerFound = false;
    bool playerHeld = false;  ///< the character cannot walk (a camera swing)
    Vec3 player{};
    int carriedPills = 0;
    int carriedSyrups = 0;
    std::vector<BedSeen> beds;
    std::vector<PadSeen> pads;  ///< purchase pads shown now
    std::vector<DispenserSeen> dispensers;  ///< dispensers shown now
    int patientsAtDesk = 0;  ///< waiting to pay or paying
    int moneyPiles = 0;      ///< piles lying on the desk
    bool cashierHired = false;
    bool waxBought = false;
    bool helperHired = false;

    int carried() const { return carriedPills + carriedSyrups; }
    int carried(game::ETreatmentType t) const { return t == game::ETreatmentType::SYRUP ? carriedSyrups : carriedPills; }
};

SceneView see(const Engine& engine);

/// `c` as a T when it is one: the game's components are leaf types, so comparing the exact type
/// is enough: two integers compared, not a cast that walks the class tree (every component, every look).
template <class T>
T* exactly(Component* c) {
    return c->typeId() == componentTypeId<T>() ? static_cast<T*>(c) : nullptr;
}

/// The object at `path` when it is shown (active in the hierarchy), else null.
GameObject* shown(const Engine& engine, const std::string& path);
/// A floor point in the middle of the object's trigger volume (its position without one).
Vec3 triggerCentre(const GameObject& o);
/// The number the label at `path` reads (shown or not: prices are learnt once seen), or -1.
int labelNumber(const Engine& engine, const std::string& path);

}  // namespace wr::app::bot
