// A component missing a reference it cannot work without says so once, naming the object and
// the field; a missing optional reference says nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/Manager_UI.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Timer.h"
#include "platform/engine/engine.h"

namespace wr::game {
namespace {

std::vector<std::string> missingLines(const Log& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.find(" is not set") != std::string::npos) out.push_back(line);
    return out;
}

TEST(RequiredReferences, AMissingOneWritesOneLineNamingTheObjectAndTheFieldAndOptionalOnesStaySilent) {
    Engine engine;
    auto make = [&](const char* name) -> GameObject& { return engine.scene.createObject(name); };
    GameObject& dispenser = make("Dispenser");
    dispenser.addComponent<Manager_Hotspot>("Manager_Hotspot").currentHotspotType = EHotspotType::TREATMENT;
    GameObject& pad = make("Pad");  // no ring and no price label: a pad needs neither
    pad.addComponent<Manager_Hotspot>("Manager_Hotspot").currentHotspotType = EHotspotType::UPGRADE;
    GameObject& ring = make("Ring");
    ring.addComponent<Timer>("Timer");  // no fillImage; no Back_Image, which is optional
    GameObject& display = make("Display");
    display.addComponent<Manager_UI>("Manager_UI");  // no TextCurrency; no TextCurrency_2, optional
    for (GameObject* o : {&dispenser, &pad, &ring, &display}) engine.scene.place(*o);

    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
    std::vector<std::string> lines = missingLines(engine.log);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Dispenser: Manager_Hotspot.Timer is not set",
                                               "Display: Manager_UI.TextCurrency is not set",
                                               "Ring: Timer.fillImage is not set"}));
}

}  // namespace
}  // namespace wr::game
