/*
 * Loads the field types whose values are checked against the scene's tables or refer to other
 * objects. Names of materials, sprites, textures, handlers and templates are checked at once, so
 * those tables must be filled before any field is read. Object paths cannot be checked yet, as
 * their targets may not be built; they are queued in the load context and resolved later.
 */
#include "platform/level/field_traits.h"

#include <algorithm>

namespace wr {

// A path with a leading '/' is looked up from the scene even inside a template; any other path
// starts at refRoot when one is set.
GameObject* LoadContext::resolvePath(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return scene.find(path);
    if (refRoot) return refRoot->find(path);
    return scene.find(path);
}

namespace {
bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

std::string FieldTraits<std::string>::load(const Json& j, std::string& v, LoadContext& ctx) {
    if (j.is_null() && !(ctx.flags & kFieldRequired)) {
        v.clear();
        return {};
    }
    if (!j.is_string()) return "expected a text";
    v = j.get<std::string>();
    // An empty optional name means "none" and skips the lookups below; an empty required one goes
    // through them.
    if (v.empty() && !(ctx.flags & kFieldRequired)) return {};
    if ((ctx.flags & kFieldMaterial) && !ctx.scene.material(v)) return "no material named \"" + v + "\"";
    if ((ctx.flags & kFieldSprite) && !listed(ctx.scene.sprites, v)) return "no sprite named \"" + v + "\"";
    if ((ctx.flags & kFieldTexture) && !listed(ctx.scene.textures, v)) return "no texture named \"" + v + "\"";
    if ((ctx.flags & kFieldHandler) && !ctx.ui.knows(v)) return "no button handler named \"" + v + "\"";
    return {};
}

std::string FieldTraits<Color>::load(const Json& j, Color& v, LoadContext&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return "expected [r, g, b] or [r, g, b, a]";
    // Alpha starts at 1, so [1, 0, 0] loads as opaque red.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!floatOf(j[i], c[i])) return "expected [r, g, b] or [r, g, b, a]";
    v = {c[0], c[1], c[2], c[3]};
    return {};
}

std::string loadObjectPath(const Json& j, LoadContext& ctx,
                           std::function<std::string(GameObject*)> assign) {
    if (j.is_null()) {
        if (ctx.flags & kFieldRequired) return "required reference is missing";
        return assign(nullptr);
    }
    if (!j.is_string()) return "expected an object path or null";
    const std::string path = j.get<std::string>();
    // Copied now because ctx.flags will hold another field's flags by the time the queued step
    // runs.
    const bool required = ctx.flags & kFieldRequired;
    LoadContext* c = &ctx;
    // The step keeps a plain pointer to ctx, so the context must live until its queue has been
    // run. A path that finds nothing is an error even for an optional field; only null means "no
    // object".
    ctx.deferred.push_back([c, path, required, assign = std::move(assign)]() -> std::string {
        GameObject* o = c->resolvePath(path);
        if (!o) return "no object at \"" + path + "\"" + (required ? " (required reference)" : "");
        return assign(o);
    });
    // Pushed together with the step, so entry i of both lists belongs to the same field and a late
    // error can name it.
    ctx.deferredSites.push_back(ctx.site);
    return {};
}

std::string FieldTraits<ObjectRef>::load(const Json& j, ObjectRef& v, LoadContext& ctx) {
    // The field is written later through this address, so its owner must not move before the queue
    // is run.
    ObjectRef* target = &v;
    return loadObjectPath(j, ctx, [target](GameObject* o) {
        *target = ObjectRef(o);
        return std::string();
    });
}

std::string FieldTraits<TemplateRef>::load(const Json& j, TemplateRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        if (ctx.flags & kFieldRequired) return "required template is missing";
        v = {};
        return {};
    }
    if (!j.is_string()) return "expected a template name or null";
    v.name = j.get<std::string>();
    if (!ctx.scene.templates || !ctx.scene.templates->hasTemplate(v.name))
        return "no template named \"" + v.name + "\"";
    return {};
}

}  // namespace wr
