#pragma once
// A behaviour that writes every step it receives into a shared journal, so tests can check
// how often and in what order the engine called it.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace wr::test {

struct Journal {
    std::vector<std::string> entries;
    void add(const std::string& who, const char* step) { entries.push_back(who + ":" + step); }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry;
        return n;
    }
    void clear() { entries.clear(); }
};

class Recorder : public Component {
public:
    explicit Recorder(unsigned steps = kPhysicsStep | kFrameStep | kLateStep) : Component(steps) {}
    Journal* journal = nullptr;
    std::string who() const { return object().name(); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onPhysics() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onLate() override { note("late"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* step) {
        if (journal) journal->add(who(), step);
    }
};

}  // namespace wr::test
