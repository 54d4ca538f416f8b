#pragma once
// Named boolean parameters the renderer reads to pose a figure ("IsRunning", "IsCarrying").
#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace wr {

class Animator : public Component {
public:
    std::map<std::string, bool, std::less<>> bools;

    void SetBool(std::string_view name, bool value) {
        // Looked up by view: setting a known parameter every frame allocates nothing.
        if (const auto it = bools.find(name); it != bools.end()) it->second = value;
        else bools.emplace(std::string(name), value);
    }
    /// A parameter never set reads false.
    bool GetBool(std::string_view name) const {
        const auto it = bools.find(name);
        return it != bools.end() && it->second;
    }
};

}  // namespace wr
