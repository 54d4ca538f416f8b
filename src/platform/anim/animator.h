#pragma once
// Named boolean parameters the renderer reads to pose a figure ("IsRunning", "IsCarrying").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace wr {

/// A parameter's name with its id, a hash of the name worked out where the name is written
/// (`static constexpr AnimParam kRunning{"IsRunning"}`), so setting it every frame compares
/// integers rather than strings.
struct AnimParam {
    constexpr AnimParam(std::string_view n) : name(n), id(hashName(n)) {}  // NOLINT: a name is a parameter
    constexpr AnimParam(const char* n) : AnimParam(std::string_view(n)) {}  // NOLINT
    AnimParam(const std::string& n) : AnimParam(std::string_view(n)) {}  // NOLINT
    std::string_view name;
    std::uint32_t id;

    /// FNV-1a of the name's bytes.
    static constexpr std::uint32_t hashName(std::string_view n) {
        std::uint32_t h = 2166136261u;
        for (const char ch : n) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
        return h;
    }
};

/// The parameters in name order (the order the level and the state dump list them).
class AnimatorBools {
public:
    struct Entry {
        std::string name;
        std::uint32_t id;
        bool value;
    };
    /// The value's place, or null when the parameter was never set. Ids are compared first; the
    /// name only once an id matches, so two names sharing a hash still stay apart.
    bool* find(const AnimParam& p) {
        for (Entry& e : entries_)
            if (e.id == p.id && e.name == p.name) return &e.value;
        return nullptr;
    }
    const bool* find(const AnimParam& p) const { return const_cast<AnimatorBools*>(this)->find(p); }
    void set(const AnimParam& p, bool value);
    void clear() { entries_.clear(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

class Animator : public Component {
public:
    AnimatorBools bools;

    void SetBool(const AnimParam& p, bool value) {
        // Setting a known parameter every frame allocates nothing.
        if (bool* v = bools.find(p)) *v = value;
        else bools.set(p, value);
    }
    /// A parameter never set reads false.
    bool GetBool(const AnimParam& p) const {
        const bool* v = bools.find(p);
        return v && *v;
    }
};

}  // namespace wr
