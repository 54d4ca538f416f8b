#pragma once
// What loading one field needs to know: where it is (for messages), the scene, and the
// references that can only be resolved once the whole tree exists.
#include <functional>
#include <string>
#include <vector>

namespace wr {

class GameObject;
class Scene;
class UiSystem;

/// Extra checks a text field asks for.
enum FieldFlag : unsigned {
    kFieldPlain = 0,
    kFieldRequired = 1u << 0,  ///< must be given (and, for references, must resolve)
    kFieldMaterial = 1u << 1,  ///< names a material of the level
    kFieldSprite = 1u << 2,    ///< names a sprite of the level
    kFieldTexture = 1u << 3,   ///< names a texture of the level
    kFieldHandler = 1u << 4,   ///< names a registered button handler
    kFieldPositive = 1u << 5,     ///< a number (or each of a vector's) above 0: radii
    kFieldNotNegative = 1u << 6,  ///< a number (or each of a vector's) of 0 or more: sizes, speeds
    kFieldKeyNumber = 1u << 7,    ///< a whole number that names preference keys (PREFIX<n>): 0..kMaxKeyNumber-1
    kFieldLookOnly = 1u << 8,     ///< how a thing is drawn, never the game: left out of the state dump
};

struct LoadContext {
    LoadContext(Scene& s, const UiSystem& u) : scene(s), ui(u) {}

    Scene& scene;
    const UiSystem& ui;
    /// References resolve relative to this object (a template's root), or the scene when null.
    GameObject* refRoot = nullptr;
    unsigned flags = kFieldPlain;  ///< flags of the field being loaded

    /// Resolves a path as references of this context do; null if nothing is there.
    GameObject* resolvePath(const std::string& path) const;

    /// Runs after the tree is built; returns an error text or empty.
    std::vector<std::function<std::string()>> deferred;
    /// Where each deferred entry came from, for its message.
    std::vector<std::string> deferredSites;
    std::string site;  ///< "object 'A/B', component 'C', field 'D'"
};

}  // namespace wr
