/*
 * Puts together a complete playable scene in code and gives tests the means to drive and inspect
 * it. Constructing a Ward names the layers and sprites, registers the template makers and then
 * builds and places the scene, with navigation computed last. The same make functions serve the
 * starting objects and the copies the managers ask for later, so both have the same parts. After
 * that a test adds hotspots or a helper, moves bodies into place, and runs frames until the state
 * it wants to read has come about. Nothing advances by itself: time passes only through the
 * running functions.
 */
#pragma once
// A small ward built in C++: a floor, a game manager with the bed, item and patient managers,
// beds under a bed parent, a patient template, pill and syrup templates, the waiting place, the
// cash place, the exit door and a player with a carry point. Tests change what they need.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/beds/Controller_HospitalBed.h"
#include "game/beds/Controller_Treatment.h"
#include "game/beds/Manager_Treatments.h"
#include "game/beds/Manager_Upgrades.h"
#include "game/core/Manager_Game.h"
#include "game/helper/Controller_AI_Helper.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Timer.h"
#include "game/patients/Controller_Customer.h"
#include "game/patients/Manager_Customers.h"
#include "game/patients/Random_Customer.h"
#include "game/player/Controller_Player.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/scene_navigation.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/scene_physics.h"

namespace wr::game::test {

/// Builds template copies from C++ makers.
struct CodeTemplates final : TemplateSource {
    // The transparent comparator lets a string_view be looked up without building a string. Tests
    // may add or replace makers after the ward is built, as addCashDesk does for "Money".
    std::map<std::string, std::function<GameObject&(Scene&, GameObject*)>, std::less<>> makers;
    bool hasTemplate(std::string_view name) const override { return makers.find(name) != makers.end(); }
    GameObject* build(Scene& s, std::string_view name, GameObject* parent) override {
        const auto it = makers.find(name);
        // An unknown name gives null and creates nothing; HelperWard relies on this to keep
        // patients away, by naming a template that has no maker.
        return it == makers.end() ? nullptr : &it->second(s, parent);
    }
};

/// The frame the game runs at, in the same double the headless and fixed-step runs pass: frames
/// of a float 1/60 run a hair long and hide faults at a wait's end.
inline constexpr double kFrame = 1.0 / 60.0;
// Shared length of a patient's four look lists, so an index that is valid in one is valid in the
// others.
inline constexpr int kLooks = 3;

// Read while the ward is built, except for `spawnPoint`, which is read again for each patient
// made.
struct WardOptions {
    std::vector<Vec3> beds{{-6, 1.1f, 6}, {6, 1.1f, 6}};  // starting beds, named Bed_A, Bed_B, ...
    bool spawnerBeforeBedManager = false;                  // component order on the game manager
    Vec3 spawnPoint{0, 1.06f, -8};
};

// Must stay where it was constructed: the makers capture `this`, and the engine and scene hold
// pointers to `nav` and `templates`. Members are destroyed in reverse order, so both outlive the
// engine that points to them.
struct Ward {
    SceneNavigation nav;  // first: outlives the scene's agents
    CodeTemplates templates;
    Engine engine;
    // Attached to the engine, so it must be declared after it; it is then also destroyed before
    // it.
    ScenePhysics physics{engine};
    Scene& scene = engine.scene;

    // Plain pointers to things made through the scene, for the tests' convenience; the ward never
    // deletes them. They are null until build() fills them.
    GameObject* gm = nullptr;
    GameObject* bedParent = nullptr;
    GameObject* patients = nullptr;
    GameObject* waitPlace = nullptr;
    GameObject* cashPlace = nullptr;
    GameObject* exitDoor = nullptr;
    GameObject* ground = nullptr;
    GameObject* playerObj = nullptr;
    GameObject* carry = nullptr;
    GameObject* drop = nullptr;
    Manager_Game* game = nullptr;
    Manager_Upgrades* upgrades = nullptr;
    Manager_Treatments* treatments = nullptr;
    Manager_Customers* customers = nullptr;
    Controller_Player* player = nullptr;
    Animator* playerAnim = nullptr;
    WardOptions options;

    explicit Ward(WardOptions o = {}) : options(std::move(o)) {
        // Must come before build(), since every layer() call looks its name up in this list.
        scene.layerNames = {"Default", "Player", "Customer", "Hotspot", "HospitalBed", "Money", "AI_Helper"};
        scene.sprites = {"pill", "syrup"};
        scene.templates = &templates;
        engine.navigation = &nav;
        // The makers are only stored here and run on demand. The item makers read soPill and
        // soSyrup when called, so it does no harm that build() sets those two later.
        templates.makers["Patient"] = [this](Scene& s, GameObject* parent) -> GameObject& { return makePatient(s, parent); };
        templates.makers["Bed"] = [this](Scene& s, GameObject* parent) -> GameObject& { return makeBed(s, parent, "Bed"); };
        templates.makers["Pill"] = [this](Scene& s, GameObject* p) -> GameObject& { return makeItem(s, p, "Pill", soPill); };
        templates.makers["Syrup"] = [this](Scene& s, GameObject* p) -> GameObject& { return makeItem(s, p, "Syrup", soSyrup); };
        build();
    }

    // Definitions of the two item kinds.
    SO_Treatment* soPill = nullptr;
    SO_Treatment* soSyrup = nullptr;

    int layer(const char* name) const { return scene.layerFromName(name); }

    // Objects are created and wired first and placed afterwards, so that a component's creation
    // step already finds its references filled in. Keep new wiring above the place calls.
    void build() {
        GameObject& floor = scene.createObject("Floor");
        auto& f = floor.addComponent<NavFloor>("NavFloor");
        // Centre at -0.1 with a height of 0.2 puts the walking surface at exactly y = 0. The floor
        // reaches from -20 to 20 on both axes, which takes in the beds, the spawn point and the
        // exit door.
        f.center = {0, -0.1f, 0};
        f.size = {40, 0.2f, 40};
        scene.place(floor);

        GameObject& assets = scene.createObject("Assets");
        assets.setActive(false);
        GameObject& pill = scene.createObject("SO_Pill", &assets);
        soPill = &pill.addComponent<SO_Treatment>("SO_Treatment");
        GameObject& syrup = scene.createObject("SO_Syrup", &assets);
        soSyrup = &syrup.addComponent<SO_Treatment>("SO_Treatment");
        // Only the syrup's type is set; the pill's definition keeps the component's default.
        soSyrup->TreatmentType = ETreatmentType::SYRUP;
        scene.place(assets);

        GameObject& hospital = scene.createObject("Hospital");
        bedParent = &scene.createObject("Beds", &hospital);
        // A writable array, not a pointer to a literal, because the loop changes its last letter:
        // Bed_A, Bed_B, Bed_C and so on. One letter is all there is, so the scheme holds for 26
        // beds.
        char name[] = "Bed_A";
        for (const Vec3& p : options.beds) {
            GameObject& b = makeBed(scene, bedParent, name);
            b.setPosition(p);
            ++name[4];
        }
        patients = &scene.createObject("Patients", &hospital);
        waitPlace = &scene.createObject("WaitPlace", &hospital);
        waitPlace->setPosition({0, 1.06f, 0});
        cashPlace = &scene.createObject("CashPlace", &hospital);
        cashPlace->setPosition({-8, 1.06f, -4});
        exitDoor = &scene.createObject("ExitDoor", &hospital);
        exitDoor->setPosition({-12, 1.06f, -12});
        ground = &scene.createObject("Ground", &hospital);

        gm = &scene.createObject("GameManager");
        game = &gm->addComponent<Manager_Game>("Manager_Game");
        // Exactly one of the two conditional lines runs, so there is one spawner, either ahead of
        // the bed manager or behind it. This lets a test show that a result does not hang on
        // component order.
        if (options.spawnerBeforeBedManager) customers = &gm->addComponent<Manager_Customers>("Manager_Customers");
        upgrades = &gm->addComponent<Manager_Upgrades>("Manager_Upgrades");
        treatments = &gm->addComponent<Manager_Treatments>("Manager_Treatments");
        if (!options.spawnerBeforeBedManager) customers = &gm->addComponent<Manager_Customers>("Manager_Customers");
        game->ExitDoor = exitDoor;
        game->GroundPosition = ground;
        upgrades->PrefabHospitalBed = {"Bed"};
        upgrades->BedParent = bedParent;
        treatments->PrefabPill = {"Pill"};
        treatments->PrefabSyrup = {"Syrup"};
        customers->PrefabCustomer = {"Patient"};
        customers->CustomersParent = patients;
        customers->CustomerWaitPlace = waitPlace;
        customers->CustomerCASHPlace = cashPlace;

        playerObj = &scene.createObject("Player");
        playerObj->setLayer(layer("Player"));
        playerObj->setTag("Player");
        // A far corner, well away from the default beds and the spawn point, so the player touches
        // nothing until a test moves it.
        playerObj->setPosition({10, Controller_Player::kFloorHeight, -10});
        auto& pc = playerObj->addComponent<Collider>("Collider");
        pc.shape = ColliderShape::Capsule;
        pc.radius = 0.4f;
        playerObj->addComponent<CharacterMover>("CharacterMover");
        playerAnim = &playerObj->addComponent<Animator>("Animator");
        player = &playerObj->addComponent<Controller_Player>("Controller_Player");
        player->animator = playerAnim;
        player->rotationSpeed = 720.0f;
        carry = &scene.createObject("Carry", playerObj);
        drop = &scene.createObject("Drop", playerObj);
        // 1.5 units along the player's own z axis, so the drop point turns with the player.
        drop->setLocalPosition({0, 0, 1.5f});
        player->carryParent = carry;
        player->CustomerDropPosition = drop;
        game->Player = player;

        scene.place(*gm);  // the game manager's creation step comes first
        scene.place(hospital);
        scene.place(*playerObj);
        // Runs after everything is placed, so that it sees the finished scene. The hotspots and
        // helpers added later do not call it again.
        nav.rebuild(engine);
    }

    // Serves the starting beds and the "Bed" template alike. The bed is not placed here; that is
    // left to whoever asked for it.
    GameObject& makeBed(Scene& s, GameObject* parent, const char* name) {
        GameObject& b = s.createObject(name, parent);
        b.setLayer(layer("HospitalBed"));
        GameObject& sleep = s.createObject("Sleep", &b);
        sleep.setLocalPosition({0, 0.5f, 0});
        GameObject& sign = s.createObject("Sign", &b);
        // The sign starts hidden, as on an empty bed.
        sign.setActive(false);
        auto& img = sign.addComponent<Image>("Image");
        GameObject& chair0 = s.createObject("Chair_0", &b);
        GameObject& chair1 = s.createObject("Chair_1", &b);
        GameObject& circle = s.createObject("Circle", &b);
        GameObject& hairFx = s.createObject("HairFx", &b);
        GameObject& waxFx = s.createObject("WaxFx", &b);
        auto& bed = b.addComponent<Controller_HospitalBed>("Controller_HospitalBed");
        bed.customerSleepParent = &sleep;
        bed.ImageTreatment = &img;
        // These names must match the entries in scene.sprites.
        bed.ImageTreatmentPill = "pill";
        bed.ImageTreatmentSyrup = "syrup";
        // The default beds stand 12 units apart, so their sensing spheres cannot overlap and a
        // patient moved into one bed is never within reach of the other.
        bed.sphereRadius = 1.0f;
        bed.CustomerExitLocation = {0, 0, -2};
        bed.All_Char_obj = {&chair0, &chair1};
        bed.Circle_effect_Obj = &circle;
        bed.Hair_Treat_Efect = &hairFx;
        bed.Wax_Treat_Effect = &waxFx;
        return b;
    }

    // `so` is shared by all items of the kind, so changing the definition changes every item made
    // from it.
    GameObject& makeItem(Scene& s, GameObject* parent, const char* name, SO_Treatment* so) {
        GameObject& o = s.createObject(name, parent);
        o.addComponent<Controller_Treatment>("Controller_Treatment").treatmentProperties = so;
        return o;
    }

    GameObject& makePatient(Scene& s, GameObject* parent) {
        GameObject& p = s.createObject("Patient", parent);
        p.setLayer(layer("Customer"));
        // Taken from the ward's options at each call, so a test can move the spawn point between
        // two patients.
        p.setPosition(options.spawnPoint);
        auto& c = p.addComponent<Collider>("Collider");
        c.shape = ColliderShape::Sphere;
        c.radius = 0.4f;
        auto& agent = p.addComponent<NavAgent>("NavAgent");
        agent.speed = 3.5f;
        agent.stoppingDistance = 0.3f;
        agent.radius = 0.4f;
        auto& anim = p.addComponent<Animator>("Animator");
        p.addComponent<Body>("Body");
        GameObject& ring = s.createObject("Ring", &p);
        // The ring starts hidden, yet its image is handed to the timer below, so the timer has
        // something to fill from the start.
        ring.setActive(false);
        auto& ringImage = ring.addComponent<Image>("Image");
        auto& timer = p.addComponent<Timer>("Timer");
        timer.fillImage = &ringImage;
        auto& looks = p.addComponent<Random_Customer>("Random_Customer");
        auto& ctl = p.addComponent<Controller_Customer>("Controller_Customer");
        // One pass adds one entry to each of the four lists, which keeps them in step: index 1
        // stands for Look_1, Hair_1, CleanHair_1 and Wax_1.
        for (int i = 0; i < kLooks; ++i) {
            const std::string n = std::to_string(i);
            looks.All_Cust_Obj.emplace_back(&s.createObject("Look_" + n, &p));
            ctl.Default_Hair_Obj.emplace_back(&s.createObject("Hair_" + n, &p));
            ctl.Clean_Hair_Obj.emplace_back(&s.createObject("CleanHair_" + n, &p));
            ctl.Clean_wax_Obj.emplace_back(&s.createObject("Wax_" + n, &p));
        }
        GameObject& red = s.createObject("RedFace", &p);
        // The red face, emergency and VIP marks all start off, so one that is on later was
        // switched on by the game.
        red.setActive(false);
        GameObject& emergency = s.createObject("Emergency", &p);
        emergency.setActive(false);
        GameObject& vip = s.createObject("Vip", &p);
        vip.setActive(false);
        ctl.sphereRadius = 1.5f;
        ctl.timer = &timer;
        ctl.animator = &anim;
        ctl._RedFace_Obj = &red;
        ctl.Emergency_Obj = &emergency;
        ctl.Vip_Obj = {&vip};
        ctl.VIP_Script = &looks;
        return p;
    }

    // Hotspots and the helper, made on demand at root level (names must differ).
    /// A trigger box on the Hotspot layer; `size` in units, tall enough to hold a standing body.
    GameObject& makeHotspotObject(const std::string& name, Vec3 at, Vec3 size) {
        // Left unplaced on purpose: the callers add and fill in their own component first and then
        // place the object.
        GameObject& o = scene.createObject(name);
        o.setLayer(layer("Hotspot"));
        o.setPosition(at);
        auto& box = o.addComponent<Collider>("Collider");
        box.shape = ColliderShape::Box;
        box.isTrigger = true;
        box.size = size;
        return o;
    }
    /// A dispenser of `type` with its timer and ring, 2 x 4 x 2 units.
    Manager_Hotspot& makeDispenser(const std::string& name, Vec3 at, ETreatmentType type) {
        GameObject& o = makeHotspotObject(name, at, {2, 4, 2});
        GameObject& ring = scene.createObject("Ring", &o);
        ring.setActive(false);
        auto& timer = o.addComponent<Timer>("Timer");
        timer.fillImage = &ring.addComponent<Image>("Image");
        auto& h = o.addComponent<Manager_Hotspot>("Manager_Hotspot");
        h.currentHotspotType = EHotspotType::TREATMENT;
        h.treatmentType = type;
        h.Timer = &timer;
        // Placed last, once the type and timer are set, so the hotspot never starts half filled
        // in.
        scene.place(o);
        return h;
    }
    /// A purchase pad selling `what` for `price`, numbered `id`, with a price label.
    Manager_Hotspot& makePad(const std::string& name, Vec3 at, EUpgradeType what, int price, int id,
                             Vec3 size = {2, 4, 2}) {
        GameObject& o = makeHotspotObject(name, at, size);
        GameObject& label = scene.createObject("Price", &o);
        auto& h = o.addComponent<Manager_Hotspot>("Manager_Hotspot");
        h.currentHotspotType = EHotspotType::UPGRADE;
        h.upgradeType = what;
        // The price and number are set before the pad is placed, like the label that shows the
        // price.
        h.hotspotPrice = price;
        h.CURENT_ID = id;
        h.UITextHotspotPrice = &label.addComponent<Label>("Label");
        scene.place(o);
        return h;
    }
    /// The AI helper standing where it is put (no navigation agent): a capsule on the AI_Helper
    /// layer with a carry point. tests/game/support/helper.h makes one that walks.
    Controller_AI_Helper& makeHelper(Vec3 at) {
        // Differs from HelperWard's helper in more than walking: it has no animator or pick
        // effect, its collider is not made a trigger, and it is not set on the game manager, so a
        // test that needs that must set Helper_AI_Obj itself.
        GameObject& o = scene.createObject("Helper");
        o.setLayer(layer("AI_Helper"));
        o.setPosition(at);
        auto& c = o.addComponent<Collider>("Collider");
        c.shape = ColliderShape::Capsule;
        c.radius = 0.4f;
        auto& h = o.addComponent<Controller_AI_Helper>("Controller_AI_Helper");
        h.carryParent = &scene.createObject("Carry", &o);
        scene.place(o);
        return h;
    }
    /// Puts a standing body inside the hotspot, `offset` from its middle along the floor.
    static void standIn(GameObject& body, const Manager_Hotspot& h, Vec3 offset = {}) {
        // Only x and z come from the hotspot; the height is always the player's standing height.
        // For a hotspot at (10, 0, 5), an offset of 0.5 on x gives x 10.5 and z 5. A 2-unit box
        // reaches 1 unit from its middle, so a larger offset puts the body's centre outside.
        const Vec3 p = h.object().position() + offset;
        body.setPosition({p.x, Controller_Player::kFloorHeight, p.z});
    }

    // Running.
    void frames(int n) {
        // Always the same step length, so a given number of frames is the same game time in every
        // test.
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when the product
    // falls just below a whole number. 2.1 s gives 126 frames, and zero gives none.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// Frames until `done` holds or `limit` seconds pass; true when it held.
    bool until(const std::function<bool()>& done, double limit = 20.0) {
        for (int i = 0; i < static_cast<int>(limit * 60.0); ++i) {
            // Checked before each frame, so a condition that already holds costs no time.
            if (done()) return true;
            engine.frame(kFrame);
        }
        // One more look after the last frame, without which a condition met by that frame would be
        // reported as missed. A limit of 0.1 s means 6 frames and up to 7 checks.
        return done();
    }

    // Looking.
    Controller_HospitalBed* bed(const std::string& name) const {
        // Searches by name under the bed parent and gives null when there is no such bed, so check
        // the result where a bed may be absent.
        GameObject* o = bedParent->child(name);
        return o ? o->getComponent<Controller_HospitalBed>() : nullptr;
    }
    Controller_Customer* patient(std::size_t i) const {
        // `i` is a place in the spawner's current list, and past its end the result is null.
        return i < customers->ListCustomer.size() ? customers->ListCustomer[i].get() : nullptr;
    }
    static std::vector<std::string> names(const std::vector<Ref<Controller_HospitalBed>>& list) {
        std::vector<std::string> out;
        // A reference that has lost its bed still yields an entry, so the length and order of the
        // list can be compared as well.
        for (const auto& r : list) out.push_back(r ? r->object().name() : "(gone)");
        return out;
    }
    static bool shown(const ObjectRef& o) { return o && o->activeSelf(); }
    Controller_Treatment& item(ETreatmentType type) {
        // Goes through CreateTreatment on every call, so keep the returned reference when the same
        // item is needed twice. The manager's templates must be in place, as the result is used
        // without a null check.
        return *treatments->CreateTreatment(type)->getComponent<Controller_Treatment>();
    }
    /// Puts the patient inside the bed's sensing sphere at once.
    void moveInto(Controller_Customer& p, const Controller_HospitalBed& b) { p.object().setPosition(b.object().position()); }
};

}  // namespace wr::game::test
