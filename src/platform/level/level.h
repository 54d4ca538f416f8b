#pragma once
// A level file: its tables, its templates and its object tree, built into a scene.
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/level/component_registry.h"

namespace wr {

class Level final : public TemplateSource {
public:
    Level(const ComponentRegistry& registry, const UiSystem& ui) : registry_(&registry), ui_(&ui) {}

    /// Reads `path` and builds its objects into `scene` without running any step. On failure
    /// returns false with one line naming file, object, component and field.
    bool load(const std::string& path, Scene& scene, std::string* error);
    /// The same from text (tests); `name` stands for the file in messages.
    bool loadText(const std::string& text, const std::string& name, Scene& scene, std::string* error);
    /// Puts the loaded objects into play: creation and enable steps run, in tree order.
    void start(Scene& scene);

    bool hasTemplate(std::string_view name) const override;
    /// A template's description as the file gives it; null when the level has none of that name.
    const Json* templateDescription(std::string_view name) const;
    GameObject* build(Scene& scene, std::string_view name, GameObject* parent) override;

private:
    struct Failure {
        std::string message;
    };
    void readTables(const Json& doc, Scene& scene);
    /// `nameGiven`: the caller names the root (a template's copy), so its own name is not checked.
    GameObject& buildObject(const Json& desc, GameObject* parent, LoadContext& ctx,
                            const std::string& parentPath, bool nameGiven = false);
    GameObject& buildTemplate(const std::string& name, GameObject* parent, Scene& scene,
                              const std::string& sitePath);
    void applyBody(const Json& desc, GameObject& object, LoadContext& ctx);
    void loadComponent(const std::string& type, const Json& fields, GameObject& object,
                       LoadContext& ctx);
    void resolveDeferred(LoadContext& ctx);
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    const ComponentRegistry* registry_;
    const UiSystem* ui_;
    std::string file_;
    std::map<std::string, Json, std::less<>> templates_;
    std::vector<GameObject*> roots_;
    int templateDepth_ = 0;
    int objectDepth_ = 0;  ///< objects being built, one inside the other
    std::size_t templateObjects_ = 0;  ///< objects made from templates by the current build
    std::unordered_set<std::string> siblings_;  ///< "<parent>/<name>" of objects built so far
    bool loading_ = false;  ///< inside load: the whole-level limits apply
    std::size_t levelObjects_ = 0;  ///< objects this load has built
    std::size_t templateWork_ = 0;  ///< JSON values of the templates this load has copied
    std::size_t templateBudget_ = 0;
    std::map<std::string, std::size_t, std::less<>> templateValues_;  ///< each template's size
};

}  // namespace wr
