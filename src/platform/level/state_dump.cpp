/*
 * Turns a running engine into JSON in two layers: gameState gathers time, prefs and objects, and
 * stateDump adds the log and the service counters around it. Component values come from the
 * registry's field descriptions, so no component class is named here. writeStateDump renders the
 * full dump as text and passes it to the file layer.
 */
#include "platform/level/state_dump.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/prefs/atomic_file.h"

namespace wr {

namespace {

OrderedJson objectDump(const GameObject& o, const ComponentRegistry& registry) {
    const Vec3 p = o.position();
    const Vec3 e = o.eulerAngles();
    OrderedJson components = OrderedJson::object();
    for (const auto& c : o.components()) {
        // A type the registry does not know gives null; its component is still listed by name,
        // with no fields.
        const ComponentType* type = registry.find(c->typeName());
        OrderedJson fields = OrderedJson::object();
        if (type)
            for (const FieldDesc& f : type->fields)
                if (!(f.flags & kFieldLookOnly)) fields[f.name] = f.dump(*c);
        components[std::string(c->typeName())] = std::move(fields);
    }
    // nlohmann turns a brace list into an object when each item is a pair starting with text, so
    // the outer list becomes an object and {p.x, p.y, p.z} an array.
    return OrderedJson{{"path", o.path()},
                       {"name", o.name()},
                       {"activeSelf", o.activeSelf()},
                       {"activeInHierarchy", o.activeInHierarchy()},
                       {"tag", o.tag()},
                       {"layer", std::string(o.scene().layerName(o.layer()))},
                       {"position", {p.x, p.y, p.z}},
                       {"euler", {e.x, e.y, e.z}},
                       {"components", std::move(components)}};
}

}  // namespace

OrderedJson gameState(const Engine& engine, const ComponentRegistry& registry) {
    OrderedJson ints = OrderedJson::object();
    for (const auto& [k, v] : engine.prefs.ints()) appendNewKey(ints, k, v);
    OrderedJson floats = OrderedJson::object();
    for (const auto& [k, v] : engine.prefs.floats()) appendNewKey(floats, k, FieldTraits<float>::dump(v));
    OrderedJson objects = OrderedJson::array();
    // The scene's visiting order becomes the array order, so it affects whether two dumps match.
    engine.scene.forEachObject([&](const GameObject& o) { objects.push_back(objectDump(o, registry)); });
    // Rounded so a run of 120 sixtieths reads 2.0, not the float sum.
    const double shownTime = std::round(engine.time.frameTime * 1e6) / 1e6;
    // For example, a frameTime of 1.99999994 scales to 1999999.94, rounds to 2000000 and is shown
    // as 2.0.
    return OrderedJson{{"time", shownTime},
                       {"frame", engine.time.frameCount},
                       {"prefs", {{"int", ints}, {"float", floats}}},
                       {"objects", objects}};
}

OrderedJson stateDump(const Engine& engine, const ComponentRegistry& registry) {
    OrderedJson state = gameState(engine, registry);
    OrderedJson log = OrderedJson::array();
    for (const std::string& line : engine.log.lines()) log.push_back(line);
    const Services& s = engine.services;
    // The doubled braces around a single entry matter: {"shown", n} alone would become a
    // two-element array.
    OrderedJson services = {
        {"haptics", {{"plain", s.haptics.plainCount}, {"success", s.haptics.successCount}}},
        {"adverts", {{"shown", s.adverts.shownCount}}},
        {"analytics", {{"initialised", s.analytics.initialised}}},
        {"social", {{"initialised", s.social.initialised}, {"activated", s.social.activatedCount}}},
        {"audio", {{"listenerVolume", engine.listenerVolume}}},
        {"screenAwake", engine.screenAwake}};
    // The documented order: time, frame, prefs, log, objects, services.
    OrderedJson out = OrderedJson::object();
    // An ordered object appends each new key, so these assignments set the output order. Each part
    // is read once from the local state, so it can be moved.
    out["time"] = std::move(state["time"]);
    out["frame"] = std::move(state["frame"]);
    out["prefs"] = std::move(state["prefs"]);
    out["log"] = std::move(log);
    out["objects"] = std::move(state["objects"]);
    out["services"] = std::move(services);
    return out;
}

// The replace handler writes U+FFFD for invalid UTF-8, where the library's default would throw. A
// null error is accepted, and on success error is left untouched.
bool writeStateDump(const Engine& engine, const ComponentRegistry& registry,
                    const std::string& path, std::string* error) {
    // Names and log lines may hold any bytes a file or a path gave them.
    const std::string text = stateDump(engine, registry).dump(1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    std::string why;
    if (fs::writeOutputFile(path, text, &why)) return true;
    if (error) *error = "cannot write the state dump: " + why;
    return false;
}

}  // namespace wr
