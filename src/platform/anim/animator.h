#pragma once
// Animation models the renderer reads: named boolean parameters, and a player of named clips.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace wr {

class Animator : public Component {
public:
    std::map<std::string, bool> bools;

    void SetBool(std::string_view name, bool value) { bools[std::string(name)] = value; }
    /// A parameter never set reads false.
    bool GetBool(std::string_view name) const {
        const auto it = bools.find(std::string(name));
        return it != bools.end() && it->second;
    }
};

class ClipPlayer : public Component {
public:
    std::string lastClip;
    int playCount = 0;
    double lastPlayedAt = 0.0;  ///< game seconds, lets the renderer play the clip's motion

    void Play(std::string_view clip);
};

}  // namespace wr
