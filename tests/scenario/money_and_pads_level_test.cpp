// The real hospital level driven by scripted input alone: a first patient fetched for, treated
// and paid for from an empty data folder; a bed pad and the east wing bought, then rebuilt at
// the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/level_run.h"

namespace wr {
namespace {

using Json = nlohmann::json;
using test::storedInt;

struct Seen {
    float x = 0, y = 0, z = 0;
};
Seen at(const Json& v) { return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()}; }
float flatDistance(Seen a, Seen b) { return std::hypot(a.x - b.x, a.z - b.z); }

const Json& component(const Json& dump, const std::string& path, const char* type) {
    const Json* o = test::dumpedObject(dump, path);
    if (!o) throw std::runtime_error("no object " + path + " in the dump");
    return o->at("components").at(type);
}

/// Positions of every hospital bed in the dump.
std::vector<Seen> beds(const Json& dump) {
    std::vector<Seen> out;
    for (const Json& o : dump.at("objects"))
        if (o.at("components").contains("Controller_HospitalBed")) out.push_back(at(o.at("position")));
    return out;
}

bool hasBedAt(const Json& dump, Seen where) {
    for (Seen b : beds(dump))
        if (flatDistance(b, where) < 0.01f) return true;
    return false;
}

/// A patient whose walk or bed is at `where`.
bool patientHeadingFor(const Json& dump, Seen where) {
    for (const Json& o : dump.at("objects")) {
        const Json& c = o.at("components");
        if (!c.contains("Controller_Customer")) continue;
        if (flatDistance(at(c.at("NavAgent").at("destination")), where) < 0.01f) return true;
        if (flatDistance(at(o.at("position")), where) < 0.2f) return true;  // already lying there
    }
    return false;
}

constexpr Seen kPadBed1{10, 0, 5};
constexpr Seen kPadBed9{19, 0, -2.5f};

TEST(MoneyLevel, AFirstPatientFetchedForTreatedAndServedPaysOnePile) {
    const test::LevelFolder f("first_pay");
    f.run("8.0  goto Hotspot_Pill 0.3\n"
          "12.0 goto Hospital/Beds/Bed_1 1.5\n"
          // Off the bed before the next patient lies down in it, so that only the first one pays.
          "14.0 goto Hospital/GroundPosition 0.5\n"
          // Once the swing to the desk (2.5 s after the treatment, back 2.2 s later) is over.
          "21.0 goto Hospital/CashDesk/Cashier_Zone 0.3\n"
          "30.0 dump " + f.path("at30.json") + "\n",
          31);
    const Json d = f.dump("at30.json");
    EXPECT_EQ(storedInt(d, "TOTAL_GAME_MONEY"), 50 + 90) << "the start's 50 and one pile of the level's 90";
    EXPECT_EQ(component(d, "GameManager", "Manager_Game").at("Currency"), 140);
    EXPECT_EQ(component(d, "Canvas/Currency/TXT_Currency", "Label").at("text"), "140");
    EXPECT_EQ(storedInt(d, "GAME_INFO_TUTORIAL"), 4) << "the desk's zone ends the tutorial";
    EXPECT_EQ(component(d, "Hospital/CashDesk", "CASH_Bundle_POS").at("CASH_ID"), 0) << "the pile left the desk";
    for (const Json& o : d.at("objects")) EXPECT_FALSE(o.at("components").contains("Misc_Money")) << o.at("path");
}

TEST(PadLevel, ABoughtBedPadBuildsItsBedAndTheBedComesBackAtEveryStart) {
    const test::LevelFolder f("bed_pad");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 500)");
    // The first patient lies on Bed_1 by 8 s, so the patient the new bed calls in takes the new bed.
    f.run("8.0 goto Hospital/Pads/Pad_Bed_1 0.3\n"
          "13.0 dump " + f.path("bought.json") + "\n",
          14);
    const Json bought = f.dump("bought.json");
    EXPECT_EQ(storedInt(bought, "UNLOCK_BED1"), 1);
    EXPECT_EQ(storedInt(bought, "TOTAL_GAME_MONEY"), 500 - 40) << "Pad_Bed_1's price";
    EXPECT_EQ(test::dumpedObject(bought, "Hospital/Pads/Pad_Bed_1"), nullptr) << "the pad is gone";
    EXPECT_TRUE(hasBedAt(bought, kPadBed1));
    EXPECT_TRUE(patientHeadingFor(bought, kPadBed1));
    EXPECT_GT(bought.at("services").at("haptics").at("success"), 0) << "a purchase made now pulses";

    // Next start: rebuilt without moving the player or pulsing; the first treated patient's
    // replacement walks to it.
    f.run("0.5  dump " + f.path("start.json") + "\n"
          "1.0  goto Hotspot_Pill 0.3\n"
          "7.0  goto Hospital/Beds/Bed_1 1.5\n"
          "14.0 dump " + f.path("served.json") + "\n",
          15);
    const Json start = f.dump("start.json");
    EXPECT_TRUE(hasBedAt(start, kPadBed1));
    EXPECT_EQ(beds(start).size(), 3u);
    EXPECT_EQ(test::dumpedObject(start, "Hospital/Pads/Pad_Bed_1"), nullptr);
    const Seen player = at(test::dumpedObject(start, "Player")->at("position"));
    EXPECT_LT(flatDistance(player, {0, 0, 0}), 0.01f) << "a restore does not move the player";
    EXPECT_EQ(start.at("services").at("haptics").at("success"), 0);
    EXPECT_EQ(storedInt(start, "TOTAL_GAME_MONEY"), 500 - 40);
    EXPECT_TRUE(patientHeadingFor(f.dump("served.json"), kPadBed1));
}

TEST(PadLevel, TheEastWingOpensWhenBoughtTakesAPatientInAndStaysOpen) {
    const test::LevelFolder f("east_wing");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 4000)");
    f.run("0.5  goto Hospital/Walls/Wall_East_Gate/Pad 0.3\n"
          "7.0  dump " + f.path("area.json") + "\n"
          "7.5  goto Area_East/Plane_1/Pad_Bed_9 0.3\n"
          "30.0 dump " + f.path("bed.json") + "\n",
          31);
    const Json area = f.dump("area.json");
    EXPECT_EQ(storedInt(area, "UNLOCK_AREA1"), 1);
    EXPECT_EQ(storedInt(area, "TOTAL_GAME_MONEY"), 4000 - 480) << "the east wing's price";
    EXPECT_EQ(test::dumpedObject(area, "Hospital/Walls/Wall_East_Gate"), nullptr) << "the gate left with its pad";
    EXPECT_EQ(component(area, "Area_East/Plane_1", "MeshRenderer").at("material"), "FloorTile");
    EXPECT_TRUE(test::dumpedObject(area, "Area_East/Plane_1/Floor")->at("activeSelf").get<bool>());
    EXPECT_TRUE(test::dumpedObject(area, "Area_East/Plane_1/Pad_Bed_9")->at("activeSelf").get<bool>());

    const Json bed = f.dump("bed.json");
    EXPECT_EQ(storedInt(bed, "UNLOCK_BED9"), 1);
    EXPECT_TRUE(hasBedAt(bed, kPadBed9));
    bool lyingInTheWing = false;
    for (const Json& o : bed.at("objects"))
        if (o.at("components").contains("Controller_Customer"))
            lyingInTheWing |= flatDistance(at(o.at("position")), kPadBed9) < 0.2f &&
                              o.at("components").at("Controller_Customer").at("currentCustomerStatus") == "RESTORATION";
    EXPECT_TRUE(lyingInTheWing) << "a patient walked through the open gate to the new bed";

    // Next start: closed for the first 0.1 s, then open with its bed, and nothing pulses.
    f.run("0.05 dump " + f.path("early.json") + "\n1.0 dump " + f.path("late.json") + "\n", 2);
    const Json early = f.dump("early.json");
    EXPECT_NE(test::dumpedObject(early, "Hospital/Walls/Wall_East_Gate"), nullptr);
    EXPECT_EQ(component(early, "Area_East/Plane_1", "MeshRenderer").at("material"), "Marker");
    const Json late = f.dump("late.json");
    EXPECT_EQ(test::dumpedObject(late, "Hospital/Walls/Wall_East_Gate"), nullptr);
    EXPECT_EQ(component(late, "Area_East/Plane_1", "MeshRenderer").at("material"), "FloorTile");
    EXPECT_TRUE(hasBedAt(late, kPadBed9));
    EXPECT_EQ(test::dumpedObject(late, "Area_East/Plane_1/Pad_Bed_9"), nullptr);
    EXPECT_TRUE(test::dumpedObject(late, "Area_East/Plane_1/Pad_Bed_10")->at("activeSelf").get<bool>());
    EXPECT_EQ(late.at("services").at("haptics").at("success"), 0);
    EXPECT_EQ(storedInt(late, "TOTAL_GAME_MONEY"), 4000 - 480 - 1270) << "and Pad_Bed_9's";
}

// Money paid into a pad stays paid: what is left of the price is stored with the currency and
// the pad starts from it at the next start; a file from before the key, or one asking more than
// the scene's price, starts at the scene's price.
TEST(PadLevel, APartlyPaidPadKeepsWhatWasPaidAcrossARestart) {
    const char* pad = "Hospital/Pads/Pad_Bed_12";
    auto price = [&](const Json& d) { return component(d, pad, "Manager_Hotspot").at("hotspotPrice").get<int>(); };
    auto label = [&](const Json& d) { return component(d, std::string(pad) + "/Price", "Label").at("text").get<std::string>(); };

    const test::LevelFolder old("pad_old_file");
    old.storeReturning(R"("TOTAL_GAME_MONEY": 60)");
    old.run("0.5 dump " + old.path("start.json") + "\n", 1);
    const int scenePrice = price(old.dump("start.json"));
    ASSERT_GT(scenePrice, 60) << "the test pays 60 into the pad and leaves some of the price";

    const test::LevelFolder f("pad_part_paid");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 60)");
    f.run("0.5 goto " + std::string(pad) + " 0.3\n8.0 dump " + f.path("paid.json") + "\n", 9);
    const Json paid = f.dump("paid.json");
    EXPECT_EQ(storedInt(paid, "TOTAL_GAME_MONEY"), 0);
    EXPECT_EQ(price(paid), scenePrice - 60);
    const std::string stored = test::readText(f.path("prefs.json"));
    EXPECT_EQ(Json::parse(stored)["int"].value("PAD_PRICE_LEFT_BED12", -1), scenePrice - 60) << stored;

    f.run("0.5 dump " + f.path("again.json") + "\n", 1);
    const Json again = f.dump("again.json");
    EXPECT_EQ(price(again), scenePrice - 60);
    EXPECT_EQ(label(again), std::to_string(scenePrice - 60));
    EXPECT_NEAR(component(again, std::string(pad) + "/Progress", "Misc_PadProgress").at("paid").get<float>(),
                60.0f / static_cast<float>(scenePrice), 1e-4f) << "the progress counts from the scene's price";
    EXPECT_EQ(storedInt(again, "TOTAL_GAME_MONEY"), 0);

    const struct { const char* name; std::string stored; int expected; } cases[] = {
        {"more than the scene asks", "99999", scenePrice},
        {"the scene's price exactly", std::to_string(scenePrice), scenePrice},
        {"nothing left is nothing stored", "0", scenePrice},
        {"below nothing", "-40", scenePrice},
        {"one coin left", "1", 1},
    };
    for (const auto& c : cases) {
        const test::LevelFolder g("pad_stored");
        g.storeReturning(R"("TOTAL_GAME_MONEY": 0, "PAD_PRICE_LEFT_BED12": )" + c.stored);
        g.run("0.5 dump " + g.path("start.json") + "\n", 1);
        EXPECT_EQ(price(g.dump("start.json")), c.expected) << c.name;
    }
    EXPECT_EQ(price(old.dump("start.json")), scenePrice) << "a file without the key";
    EXPECT_EQ(label(old.dump("start.json")), std::to_string(scenePrice));
}

// A returning player with every bed bought: the start calls in a patient for each bed at once,
// all from the entrance, and within a second they have spread out on their ways to the beds.
TEST(PadLevel, AReturningPlayersPatientsSpreadOutFromTheEntrance) {
    const test::LevelFolder f("returning_crowd");
    std::string bought = R"("TOTAL_GAME_MONEY": 0, "BUY_CASHIER_HELP": 1, "UNLOCK_AREA1": 1)";
    for (int id = 1; id <= 12; ++id) bought += ", \"UNLOCK_BED" + std::to_string(id) + "\": 1";
    f.storeReturning(bought);
    f.run("1.0 dump " + f.path("t1.json") + "\n3.0 dump " + f.path("t3.json") + "\n", 4);
    for (const char* file : {"t1.json", "t3.json"}) {
        std::vector<Seen> patients;
        const Json d = f.dump(file);
        for (const Json& o : d.at("objects"))
            if (o.at("components").contains("Controller_Customer")) patients.push_back(at(o.at("position")));
        EXPECT_GE(patients.size(), 12u) << file << ": a patient for each bed";
        float nearest = 1e9f;
        for (std::size_t i = 0; i < patients.size(); ++i)
            for (std::size_t j = i + 1; j < patients.size(); ++j)
                nearest = std::min(nearest, flatDistance(patients[i], patients[j]));
        EXPECT_GT(nearest, 0.5f) << file << ": no two patients in one another";
    }
}

}  // namespace
}  // namespace wr
