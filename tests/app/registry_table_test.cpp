// One table over every registered component type: what the state dump shows of a field loads
// back into a fresh component and dumps the same, the whole world hashes the same after every
// field is loaded back, and each type describes its members in the order the class declares
// them (the dump's order, which tools read).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/game_types.h"
#include "platform/level/state_hash.h"
#include "support/hospital_level.h"

namespace wr {
namespace {

/// A value the dump shows but a level may not set answers a load with this.
std::string readOnly(const FieldDesc& f) { return "\"" + f.name + "\" is read-only"; }

/// Fields a level may not set though they are read in place, with the reason they give.
/// The layer numbers come from the level's layer table when the game starts.
bool refusedByDesign(const ComponentType& type, const FieldDesc& f, const std::string& err) {
    return type.name == "Manager_Game" && f.name == "Layers" && err == "looked up from the layer table at start";
}

OrderedJson dumped(const ComponentType& type, const Component& c) {
    OrderedJson out = OrderedJson::object();
    for (const FieldDesc& f : type.fields) out[f.name] = f.dump(c);
    return out;
}

/// Loads every field of `values` into `c` the way a level does; returns the errors. The
/// names of the read-only ones go to `readOnlyNames` when given.
std::vector<std::string> loadAll(const ComponentType& type, const OrderedJson& values, Component& c, Scene& scene,
                                 const UiSystem& ui, std::set<std::string>* readOnlyNames = nullptr) {
    std::vector<std::string> errors;
    LoadContext ctx{scene, ui};
    for (const FieldDesc& f : type.fields) {
        ctx.flags = f.flags;
        ctx.site = type.name + "." + f.name;
        const std::string err = f.load(c, values.at(f.name), ctx);
        if (err == readOnly(f) || refusedByDesign(type, f, err)) {
            if (readOnlyNames) readOnlyNames->insert(f.name);
        } else if (!err.empty()) {
            errors.push_back(ctx.site + ": " + err);
        }
    }
    for (std::size_t i = 0; i < ctx.deferred.size(); ++i)
        if (const std::string err = ctx.deferred[i](); !err.empty()) errors.push_back(ctx.deferredSites[i] + ": " + err);
    return errors;
}

// The real level after half a minute, with a copy of every template beside it, holds the
// values a level and a game give fields; a type found nowhere is checked with its defaults.
struct RegistryTable : test::HospitalLevelFixture {
    void SetUp() override {
        test::HospitalLevelFixture::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 30 * 60; ++i) engine.frame(1.0 / 60.0);
        std::ifstream file(test::kHospitalLevel);
        const Json doc = Json::parse(file);
        for (const auto& [name, desc] : doc.at("templates").items()) ASSERT_TRUE(level.build(engine.scene, name, nullptr)) << name;
    }

    /// One component of each registered type: the first the scene has, else a fresh one on
    /// an object of its own (kept out of play, as a template's probe is).
    std::vector<std::pair<const ComponentType*, Component*>> oneOfEach() {
        std::vector<std::pair<const ComponentType*, Component*>> out;
        registry.forEachType([&](const ComponentType& type) {
            Component* c = engine.scene.findComponentByType(type.name);
            if (!c) c = &engine.scene.createObject("Default " + type.name).attach(type.create(), type.name);
            out.emplace_back(&type, c);
        });
        return out;
    }
};

TEST_F(RegistryTable, EveryFieldLoadsWhatTheDumpShowsAndDumpsItBackUnchanged) {
    const auto all = oneOfEach();
    const std::uint64_t before = stateHash(engine, registry);
    ASSERT_GT(all.size(), 50u);
    for (const auto& [type, c] : all) {
        SCOPED_TRACE(type->name);
        const OrderedJson values = dumped(*type, *c);
        GameObject& holder = engine.scene.createObject("Fresh " + type->name);
        Component& fresh = holder.attach(type->create(), type->name);
        std::set<std::string> shownOnly;
        // Every settable field at once, so a setter that writes what its getter does not read,
        // or a load that overwrites another field, shows here.
        EXPECT_EQ(loadAll(*type, values, fresh, engine.scene, engine.ui, &shownOnly), std::vector<std::string>{});
        for (const FieldDesc& f : type->fields)
            if (!shownOnly.count(f.name)) {
                EXPECT_EQ(f.dump(fresh), values.at(f.name)) << type->name << "." << f.name;
            }
        engine.scene.destroyUnplaced(holder);
    }
    EXPECT_EQ(stateHash(engine, registry), before) << "a fresh component left something behind";

    // Loaded back into the components that showed them, the values leave the world as it was.
    for (const auto& [type, c] : all)
        EXPECT_EQ(loadAll(*type, dumped(*type, *c), *c, engine.scene, engine.ui), std::vector<std::string>{});
    EXPECT_EQ(hashText(stateHash(engine, registry)), hashText(before));
}

// A field read in place names its member, so its offset in the class that declares it says
// where it stands among that class's members: fields described in an order their class does
// not declare them in fail here, wherever the description lives, and so does one member
// described twice. A widget's own fields come before the anchor, size and colour every
// widget has, though those are declared first, so the order is held within each declaring
// class. Properties and shown values go through a getter that may compute, convert (a
// double timer shown as a float) or read a private member the description cannot name; they
// have no place to compare, and keep the spot the dump has always shown them in.
TEST(RegistryOrder, EachTypeDescribesTheMembersOfEachClassInTheOrderTheClassDeclaresThem) {
    Engine engine;
    ComponentRegistry registry;
    app::registerAllTypes(registry, engine.ui);
    int placed = 0;
    registry.forEachType([&](const ComponentType& type) {
        const std::unique_ptr<Component> c = type.create();
        std::map<std::type_index, std::pair<std::ptrdiff_t, std::string>> last;  // per declaring class
        std::set<std::string> names;
        for (const FieldDesc& f : type.fields) {
            EXPECT_TRUE(names.insert(f.name).second) << type.name << " describes \"" << f.name << "\" twice";
            if (!f.place) continue;
            ++placed;
            const FieldPlace p = f.place(*c);
            const auto it = last.find(p.owner);
            if (it != last.end()) {
                EXPECT_GT(p.offset, it->second.first)
                    << type.name << ": \"" << f.name << "\" is described after \"" << it->second.second
                    << "\" but declared before it (or is the same member)";
            }
            last.insert_or_assign(p.owner, std::make_pair(p.offset, f.name));
        }
    });
    EXPECT_GT(placed, 200);
}

}  // namespace
}  // namespace wr
