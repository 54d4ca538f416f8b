/*
 * Builds a scene's objects from a JSON level and keeps the level's templates so that copies can be
 * made later. loadText reads the name tables first, then builds the object tree, then resolves the
 * queued references, and finally test-builds each template. buildObject and buildTemplate call
 * each other, because an object may be a template copy and a template may contain such objects;
 * counters shared by both bound the depth, the number of objects and the copying. Errors are
 * thrown as Failure from any depth and caught in loadText or build. start hands the finished roots
 * to the scene.
 */
#include "platform/level/level.h"

#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "platform/core/bounded_read.h"
#include "platform/core/json_depth.h"
#include "platform/core/safe_text.h"
#include "platform/core/stop_signal.h"
#include "platform/level/level_json.h"

namespace wr {

namespace {

// Deep enough for any sane nesting; stops a template that contains itself.
constexpr int kMaxTemplateDepth = 16;
// Far above any real level; keeps hostile files from exhausting memory, time or the stack.
constexpr std::size_t kMaxLevelBytes = 64u << 20;
constexpr int kMaxJsonDepth = 256;
constexpr std::size_t kMaxTemplateObjects = 100000;
constexpr int kMaxObjectDepth = 512;
constexpr std::size_t kMaxTableNames = 100000;
// Templates copied at load may build this many JSON values for each value of the file (plus
// a floor for small files), so a small file cannot make a huge scene.
constexpr std::size_t kTemplateWorkPerValue = 16;
// The floor dominates in small files: one of 1000 values may copy 1000000 + 16 * 1000 = 1016000
// values.
constexpr std::size_t kTemplateWorkFloor = 1000000;

const char* const kTopKeys[] = {"format", "layers", "tags", "materials", "sprites",
                                "textures", "templates", "objects"};
const char* const kObjectKeys[] = {"name", "template", "active", "tag", "layer",
                                   "position", "euler", "scale", "components", "children"};

// Gives the first key that is not in the list, or null if all are known. The text belongs to obj
// and is valid only as long as obj is.
template <std::size_t N>
const char* unknownKey(const Json& obj, const char* const (&allowed)[N]) {
    for (const auto& [k, v] : obj.items()) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) return k.c_str();
    }
    return nullptr;
}

std::string objectSite(const std::string& path) { return "object '" + shownName(path, 160) + "'"; }

std::string keyText(const std::string& name) { return "\"" + shownName(name) + "\""; }

// The object's own name for a message, whatever type the file gave it.
std::string nameFor(const Json& desc) {
    const auto it = desc.find("name");
    return it != desc.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

}  // namespace

// Does not return, so the code after a failed check may count on the check having passed. An empty
// where leaves that part out of the message.
void Level::fail(const std::string& where, const std::string& what) const {
    throw Failure{shownName(file_, 160) + ": " + (where.empty() ? "" : where + ": ") + shownName(what, 400)};
}

bool Level::load(const std::string& path, Scene& scene, std::string* error) {
    std::string text;
    const fs::ReadResult read = fs::readBounded(path, kMaxLevelBytes, text);
    if (read != fs::ReadResult::Ok) {
        const std::string why = read == fs::ReadResult::Missing || read == fs::ReadResult::Unreadable
                                    ? "cannot open the level file"
                                    : "the level file is " + fs::readProblem(read, kMaxLevelBytes);
        if (error) *error = shownName(path, 160) + ": " + why;
        return false;
    }
    return loadText(text, path, scene, error);
}

bool Level::loadText(const std::string& text, const std::string& name, Scene& scene,
                     std::string* error) {
    // State of an earlier load is cleared first, since a load that failed may have left counters
    // and names behind.
    file_ = name;
    roots_.clear();
    templates_.clear();
    templateDepth_ = 0;
    objectDepth_ = 0;
    templateObjects_ = 0;
    levelObjects_ = 0;
    templateWork_ = 0;
    templateValues_.clear();
    loading_ = true;
    siblings_.clear();
    // Clears loading_ on every way out, the catch blocks included. If it stayed set, copies made
    // while the game runs would be charged to the limits meant for loading.
    struct Loading {
        bool& flag;
        ~Loading() { flag = false; }
    } loadingEnds{loading_};
    try {
        // Repeats the limit that load applies when reading, because this method can also be called
        // directly with a text.
        if (text.size() > kMaxLevelBytes) fail("", "the level file is " + fs::readProblem(fs::ReadResult::TooLarge, kMaxLevelBytes));
        // Works on the raw text, so a document that nests too deep is refused before a tree is
        // made from it.
        if (!jsonNestsWithin(text, kMaxJsonDepth))
            fail("", "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        Json doc;
        std::string why;
        if (!parseLevelJson(text, doc, &why)) fail("", why);  // bad syntax, a number beyond a double, a repeated key
        templateBudget_ = kTemplateWorkFloor + kTemplateWorkPerValue * jsonValueCount(doc);
        if (!doc.is_object()) fail("", "the level must be a JSON object");
        if (const char* k = unknownKey(doc, kTopKeys)) fail("", "unknown key " + keyText(k));
        // The key may be left out; if it is there, it must equal 1.
        if (doc.contains("format") && doc["format"] != 1) fail("", "unknown level format");
        // Must come before any object is built: fields check their names against these tables, and
        // template references are looked up through scene.templates, set on the next line.
        readTables(doc, scene);
        scene.templates = this;

        LoadContext ctx{scene, *ui_};
        // value returns a copy, which the const reference keeps alive. A file without the key
        // gives a level without objects.
        const Json& objects = doc.value("objects", Json::array());
        if (!objects.is_array()) fail("", "\"objects\" must be a list");
        for (const Json& o : objects) roots_.push_back(&buildObject(o, nullptr, ctx, ""));
        // Waits until the whole tree exists, so an object may refer to one that comes later in the
        // file.
        resolveDeferred(ctx);

        // Every template must build cleanly now, not when the game first copies it.
        for (const auto& [tplName, desc] : templates_) {
            templateObjects_ = 0;
            // The names seen are keyed by the parent's address. Once a test copy is destroyed, a
            // later object may get the same address, and old entries would then report a duplicate
            // that is not there.
            siblings_.clear();
            GameObject& probe = buildTemplate(tplName, nullptr, scene, "template '" + shownName(tplName) + "'");
            scene.destroyUnplaced(probe);
        }
    } catch (const Failure& f) {
        if (error) *error = f.message;
        return false;
    } catch (const std::bad_alloc&) {
        if (error) *error = shownName(name, 160) + ": too large to load";
        return false;
    } catch (const std::exception& e) {  // a JSON value of a type the loader did not expect
        if (error) *error = shownName(name, 160) + ": " + shownName(e.what(), 200);
        return false;
    }
    siblings_.clear();
    return true;
}

void Level::readTables(const Json& doc, Scene& scene) {
    auto names = [&](const char* key, std::vector<std::string>& out, bool keepDefaults) {
        // A missing key leaves the scene's list as it is, while an empty list clears it, unless
        // keepDefaults is set.
        if (!doc.contains(key)) return;
        const Json& list = doc[key];
        if (!list.is_array()) fail("", std::string("\"") + key + "\" must be a list of names");
        if (list.size() > kMaxTableNames)
            fail("", std::string("\"") + key + "\" has more than " + std::to_string(kMaxTableNames) + " names");
        if (!keepDefaults) out.clear();
        // Starts with the names that are kept, so a default tag listed again is not added twice.
        // Order is that of first appearance: ["A", "B", "A"] gives A, B.
        std::unordered_set<std::string> seen(out.begin(), out.end());
        for (const Json& n : list) {
            if (!n.is_string()) fail("", std::string("\"") + key + "\" must be a list of names");
            if (seen.insert(n.get<std::string>()).second) out.push_back(n.get<std::string>());
        }
    };
    names("layers", scene.layerNames, false);
    // Counted after repeated names are dropped.
    if (scene.layerNames.size() > 32) fail("", "at most 32 layers");
    names("tags", scene.tagNames, true);
    names("sprites", scene.sprites, false);
    names("textures", scene.textures, false);
    if (doc.contains("materials")) {
        const Json& mats = doc["materials"];
        if (!mats.is_object()) fail("", "\"materials\" must be an object");
        LoadContext ctx{scene, *ui_};
        for (const auto& [name, m] : mats.items()) {
            Material mat;
            mat.name = name;
            Color c;
            // The colour loader's own text is dropped in favour of one message for all the ways an
            // entry can be wrong.
            if (!m.is_object() || !m.contains("color") || !FieldTraits<Color>::load(m["color"], c, ctx).empty())
                fail("material '" + shownName(name) + "'", "expected {\"color\": [r, g, b]}");
            mat.color[0] = c.r, mat.color[1] = c.g, mat.color[2] = c.b, mat.color[3] = c.a;
            scene.materials[name] = mat;
        }
    }
    if (doc.contains("templates")) {
        const Json& tpls = doc["templates"];
        if (!tpls.is_object()) fail("", "\"templates\" must be an object");
        for (const auto& [name, t] : tpls.items()) {
            if (!t.is_object()) fail("template '" + shownName(name) + "'", "must be an object");
            templates_[name] = t;
            // Counted once here, so that buildTemplate can charge for a copy without walking the
            // template again.
            templateValues_[name] = jsonValueCount(t);
        }
    }
}

// Runs the steps in the order they were queued and stops at the first that fails, naming the field
// that queued it.
void Level::resolveDeferred(LoadContext& ctx) {
    for (std::size_t i = 0; i < ctx.deferred.size(); ++i) {
        const std::string err = ctx.deferred[i]();
        if (!err.empty()) fail(ctx.deferredSites[i], err);
    }
    ctx.deferred.clear();
    ctx.deferredSites.clear();
}

// Makes one copy of a template under parent and resolves the references inside it before
// returning. Fields that the placing object overrides are queued in the caller's context, so they
// are resolved later and win over the template's own.
GameObject& Level::buildTemplate(const std::string& name, GameObject* parent, Scene& scene,
                                 const std::string& sitePath) {
    const auto it = templates_.find(name);
    if (it == templates_.end()) fail(sitePath, "no template named " + keyText(name));
    // A template that contains itself would recurse without end; the 17th nested copy is refused.
    if (++templateDepth_ > kMaxTemplateDepth) fail(sitePath, "templates nest too deep (one contains itself?)");
    if (loading_) {
        const auto values = templateValues_.find(name);
        // Each copy costs the template's full number of values, and a template nested in it is
        // charged again on its own. In a file of 10000 values the budget is 1160000, so a template
        // of 500 values can be copied 2320 times, the test build included.
        templateWork_ += values == templateValues_.end() ? 1 : values->second;
        if (templateWork_ > templateBudget_)
            fail(sitePath, "its templates copy more than " + std::to_string(kTemplateWorkPerValue) +
                               " times the file's own values");
    }
    // Template parts refer to each other relative to the template's root.
    LoadContext ctx{scene, *ui_};
    // Copied because the missing name is filled in below and the stored description must stay as
    // the file gave it.
    Json desc = it->second;
    if (!desc.contains("name")) desc["name"] = name;
    GameObject& root = buildObject(desc, parent, ctx, sitePath, true);
    // Can be set this late because paths are looked up only in resolveDeferred. With it,
    // "Arm/Hand" is searched for under this copy's root and not in the whole scene.
    ctx.refRoot = &root;
    resolveDeferred(ctx);
    --templateDepth_;
    return root;
}

// Checks one description, creates its object or copies its template, applies the fields and then
// builds the children the same way. nameGiven is true for a template's root, whose name is not
// checked for duplicates, as the object that places the copy has its own name checked.
GameObject& Level::buildObject(const Json& desc, GameObject* parent, LoadContext& ctx,
                               const std::string& parentPath, bool nameGiven) {
    const std::string here = parentPath.empty() ? "" : parentPath + "/";
    if (!desc.is_object()) fail(objectSite(here + "?"), "an object must be a JSON object");
    // Templates inside templates multiply the file's own nesting: bound the whole tree's depth.
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(++v) {}
        ~Depth() { --d; }
    } depth(objectDepth_);
    if (objectDepth_ > kMaxObjectDepth)
        fail(objectSite(here + nameFor(desc)), "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (const char* k = unknownKey(desc, kObjectKeys))
        fail(objectSite(here + nameFor(desc)), "unknown key " + keyText(k));
    const bool fromTemplate = desc.contains("template");
    std::string name;
    if (desc.contains("name")) {
        if (!desc["name"].is_string()) fail(objectSite(here + "?"), "\"name\" must be a text");
        name = desc["name"].get<std::string>();
    } else if (fromTemplate && desc["template"].is_string()) {
        name = desc["template"].get<std::string>();
    }
    const std::string path = here + name;
    // '/' separates the parts of a path, so a name containing it could not be found again. It also
    // keeps the keys of siblings_ unambiguous.
    if (name.empty() || name.find('/') != std::string::npos)
        fail(objectSite(path), "an object needs a name without '/'");
    // Paths must be unique; copies made at run time are renamed, so only the tree is checked.
    // Names seen per parent in this load: looking them up in the tree would be quadratic.
    const bool checked = !nameGiven && (parent || templateDepth_ == 0);
    // Children from the template and children added by the placing object share one parent
    // address, so a copy cannot list a child under a name its template already uses.
    if (checked && !siblings_.insert(std::to_string(reinterpret_cast<std::uintptr_t>(parent)) + '/' + name).second)
        fail(objectSite(path), "two objects of one name under the same parent");
    if (templateDepth_ > 0 && ++templateObjects_ > kMaxTemplateObjects)
        fail(objectSite(path), "templates make more than " + std::to_string(kMaxTemplateObjects) + " objects");
    // Counts the objects of the test-built templates too, but not copies made after loading.
    if (loading_ && ++levelObjects_ > kMaxLevelObjects)
        fail(objectSite(path), "the level makes more than " + std::to_string(kMaxLevelObjects) + " objects");
    // The stop signal is looked at once in 1024 objects, at 1024, 2048 and so on, so a long load
    // can still be interrupted.
    if (loading_ && (levelObjects_ & 1023) == 0 && stopRequested()) fail("", "loading stopped by a signal");

    GameObject* object = nullptr;
    if (fromTemplate) {
        if (!desc["template"].is_string()) fail(objectSite(path), "\"template\" must be a template name");
        object = &buildTemplate(desc["template"].get<std::string>(), parent, ctx.scene, path);
        // The copy was built under the template's name and takes the placed object's name here.
        object->name_ = name;
    } else {
        object = &ctx.scene.createObject(name, parent);
    }
    // Set only now and again for each object, because building a child moves ctx.site on to that
    // child.
    ctx.site = objectSite(path);
    // Comes after the template was copied, so what the placing object says replaces the template's
    // values.
    applyBody(desc, *object, ctx);
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) fail(objectSite(path), "\"children\" must be a list");
        for (const Json& c : desc["children"]) buildObject(c, object, ctx, path);
    }
    return *object;
}

void Level::applyBody(const Json& desc, GameObject& o, LoadContext& ctx) {
    const std::string site = ctx.site;
    if (desc.contains("active")) {
        if (!desc["active"].is_boolean()) fail(site, "\"active\" must be true or false");
        o.activeSelf_ = desc["active"].get<bool>();
    }
    if (desc.contains("tag")) {
        if (!desc["tag"].is_string() || !ctx.scene.hasTag(desc["tag"].get<std::string>()))
            fail(site, "\"tag\" must be one of the level's tags");
        o.setTag(desc["tag"].get<std::string>());
    }
    if (desc.contains("layer")) {
        // A layer that is not a text becomes -1 and so gets the same error as an unknown name.
        const int layer = desc["layer"].is_string() ? ctx.scene.layerFromName(desc["layer"].get<std::string>()) : -1;
        if (layer < 0) fail(site, "\"layer\" must be one of the level's layers");
        o.setLayer(layer);
    }
    Vec3 v;
    if (desc.contains("position")) {
        // An error that starts with "expected" means the wrong shape and is replaced by a text
        // naming the key; other errors are kept with the key in front.
        if (const std::string err = FieldTraits<Vec3>::load(desc["position"], v, ctx); !err.empty())
            fail(site, err.rfind("expected", 0) == 0 ? "\"position\" must be [x, y, z]" : "\"position\": " + err);
        o.setLocalPosition(v);
    }
    if (desc.contains("euler")) {
        if (const std::string err = FieldTraits<Vec3>::load(desc["euler"], v, ctx); !err.empty())
            fail(site, err.rfind("expected", 0) == 0 ? "\"euler\" must be [x, y, z] degrees" : "\"euler\": " + err);
        o.setLocalEulerAngles(v);
    }
    if (desc.contains("scale")) {
        if (const std::string err = FieldTraits<Vec3>::load(desc["scale"], v, ctx); !err.empty())
            fail(site, err.rfind("expected", 0) == 0 ? "\"scale\" must be [x, y, z]" : "\"scale\": " + err);
        o.setLocalScale(v);
    }
    if (desc.contains("components")) {
        const Json& comps = desc["components"];
        if (!comps.is_object()) fail(site, "\"components\" must be an object of component types");
        for (const auto& [type, fields] : comps.items()) loadComponent(type, fields, o, ctx);
    }
}

// Adds the component, or finds the one a template already attached, and loads the listed fields in
// file order. ctx.flags and ctx.site carry the current field's rules and place to its loader, and
// both are put back afterwards.
void Level::loadComponent(const std::string& type, const Json& fields, GameObject& o, LoadContext& ctx) {
    const std::string objectPart = ctx.site;
    const std::string site = objectPart + ", component '" + shownName(type) + "'";
    const ComponentType* t = registry_->find(type);
    if (!t) fail(site, "unknown component type");
    if (!fields.is_object()) fail(site, "fields must be a JSON object");
    // A template copy overrides the fields of the component it already has.
    Component* c = o.componentByType(t->name);
    const bool fresh = c == nullptr;
    if (fresh) c = &o.attach(t->create(), t->name);
    for (const auto& [fieldName, value] : fields.items()) {
        const FieldDesc* f = t->field(fieldName);
        const std::string fieldSite = site + ", field '" + shownName(fieldName) + "'";
        if (!f) fail(fieldSite, "unknown field");
        ctx.flags = f->flags;
        // Reference fields store this text with their queued step, so an error found much later
        // still names the field.
        ctx.site = fieldSite;
        const std::string err = f->load(*c, value, ctx);
        // Without this, the sign rule of the last field would also be applied to the position of
        // the next child.
        ctx.flags = kFieldPlain;
        if (!err.empty()) fail(fieldSite, err);
    }
    ctx.site = objectPart;
    // Required fields are looked for only on a new component. An override may list just the fields
    // it changes, as the template's own description has passed this check.
    if (!fresh) return;
    for (const FieldDesc& f : t->fields)
        if ((f.flags & kFieldRequired) && !fields.contains(f.name))
            fail(site + ", field '" + f.name + "'", "required field is missing");
}

// Places only the roots, in file order. They are kept as plain pointers, so they must still exist
// when this is called.
void Level::start(Scene& scene) {
    for (GameObject* r : roots_) scene.place(*r);
}

bool Level::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

// The pointer leads into the stored templates and is valid until the next loadText clears them.
const Json* Level::templateDescription(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

// Makes a copy while the game runs and returns it without placing it, or returns null and logs the
// reason if the template is unknown or breaks a rule. The count of template objects starts at 0,
// so the limit of 100000 applies to each call on its own.
GameObject* Level::build(Scene& scene, std::string_view name, GameObject* parent) {
    templateObjects_ = 0;
    // Addresses of objects from earlier builds may be in use again, so names recorded for them
    // must not count here.
    siblings_.clear();
    try {
        GameObject* made = &buildTemplate(std::string(name), parent, scene, "template '" + shownName(name) + "'");
        siblings_.clear();
        return made;
    } catch (const Failure& f) {
        // A Failure skips the decrement at the end of buildTemplate; without the reset, each
        // failed copy would use up part of the allowed depth for later ones.
        templateDepth_ = 0;
        objectDepth_ = 0;
        siblings_.clear();
        scene.engine().log.write(f.message);
        return nullptr;
    }
}

}  // namespace wr
