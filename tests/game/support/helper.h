#pragma once
// A ward with a hired AI helper that really walks (a navigation agent, an animator, a carry point
// and a pick effect), a pill and a syrup dispenser, and the two fetching places inside them, set on
// the game manager. Without patients unless asked, so only the test's beds are full.
#include <string>

#include "game/core/prefs_keys.h"
#include "game/support/ward.h"
#include "platform/audio/particle_effect.h"

namespace wr::game::test {

inline constexpr Vec3 kPillDispenserAt{10, 0, 0};
inline constexpr Vec3 kSyrupDispenserAt{10, 0, 5};

struct HelperOptions {
    bool patients = false;  // the ward's spawner makes patients
    bool hired = true;      // false: the helper's figure starts hidden, as before the hire
    /// Where the helper starts, from the waiting place: standing exactly on its destination it
    /// would never count as arrived.
    Vec3 fromWaitPlace{2, 0, 0};
};

struct HelperWard : Ward {
    Manager_Hotspot* pills = nullptr;
    Manager_Hotspot* syrups = nullptr;
    GameObject* pos1 = nullptr;  // the pill fetching place
    GameObject* pos2 = nullptr;  // the syrup fetching place
    Controller_AI_Helper* helper = nullptr;
    Animator* helperAnim = nullptr;
    NavAgent* helperAgent = nullptr;
    ParticleEffect* collect = nullptr;

    explicit HelperWard(WardOptions o = {}, HelperOptions h = {}) : Ward(std::move(o)) {
        if (!h.patients) customers->PrefabCustomer = {"NoPatients"};
        engine.prefs.setFloat(keys::PlayerBufferSpeed, 0.3f);
        pills = &makeDispenser("Pills", kPillDispenserAt, ETreatmentType::PILL);
        syrups = &makeDispenser("Syrups", kSyrupDispenserAt, ETreatmentType::SYRUP);
        pos1 = &fetchingPlace("Treatment_POS_1", kPillDispenserAt);
        pos2 = &fetchingPlace("Treatment_POS_2", kSyrupDispenserAt);
        game->_Treatment_POS_1 = pos1;
        game->_Treatment_POS_2 = pos2;
        makeWalkingHelper(waitPlace->position() + h.fromWaitPlace, h.hired);
        game->Helper_AI_Obj = &helper->object();
    }

    GameObject& fetchingPlace(const char* name, Vec3 at) {
        GameObject& o = scene.createObject(name);
        o.setPosition({at.x, Controller_AI_Helper::kFloorHeight, at.z});
        scene.place(o);
        return o;
    }

    void makeWalkingHelper(Vec3 at, bool shown) {
        GameObject& o = scene.createObject("AI_Helper");
        o.setActive(shown);
        o.setLayer(layer("AI_Helper"));
        o.setPosition(at);
        auto& c = o.addComponent<Collider>("Collider");
        c.shape = ColliderShape::Capsule;
        c.radius = 0.4f;
        c.isTrigger = true;
        helperAgent = &o.addComponent<NavAgent>("NavAgent");
        helperAgent->acceleration = 12.0f;
        helperAgent->stoppingDistance = 0.3f;
        helperAgent->radius = 0.4f;
        helperAnim = &o.addComponent<Animator>("Animator");
        helper = &o.addComponent<Controller_AI_Helper>("Controller_AI_Helper");
        helper->movementSpeed = 3.5f;
        helper->rotationSpeed = 540.0f;
        helper->Animator = helperAnim;
        GameObject& carryPoint = scene.createObject("CarryPoint", &o);
        carryPoint.setLocalPosition({0, 0.45f, 0.75f});
        helper->carryParent = &carryPoint;
        GameObject& fx = scene.createObject("Collect_Effect", &o);
        collect = &fx.addComponent<ParticleEffect>("ParticleEffect");
        helper->Collect_Effect = &fx;
        scene.place(o);
    }

    /// Puts the bed in the full list with its sign as a seated patient's would be.
    void fill(const std::string& name, ETreatmentType need) {
        Controller_HospitalBed* b = bed(name);
        b->AddHospitalBedToFullList();
        b->ShowCustomerTreatment(need);
    }
    /// Seats patient `i` on the bed at once (the bed's own sensing does it at the next step).
    Controller_Customer& seat(std::size_t i, const std::string& bedName) {
        if (engine.time.frameCount == 0) frames(1);  // the spawner's own first patient comes first
        while (customers->ListCustomer.size() <= i) customers->SpawnCustomer();
        Controller_Customer& p = *patient(i);
        moveInto(p, *bed(bedName));
        frames(3);
        return p;
    }
    int logCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : engine.log.lines()) n += l == line ? 1 : 0;
        return n;
    }
    std::vector<float> carriedHeights() const {
        std::vector<float> out;
        for (const auto& t : helper->listTreatments) out.push_back(t->object().localPosition().y);
        return out;
    }
};

}  // namespace wr::game::test
