/*
 * Loads small faulty levels and checks that each error is one line that names the file and the
 * place of the fault. The cases are rows of a table run by one parameterised test, so a new kind
 * of error needs just a new row. A last test covers the opposite side: a level that loads, with
 * template overrides, button handlers that take an argument, and taps that are delivered a frame
 * later.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace wr {
namespace {

class Needs : public Component {
public:
    // Registered as a required field in the error tests and as an optional one in the last test,
    // so the same class serves both.
    Ref<Label> TextCurrency;
    int count = 0;
};

struct ErrorCase {
    // Also becomes the name of the test, so it must stay unique after spaces are turned into
    // underscores.
    const char* what;
    const char* objects;      // the level's "objects" list
    const char* mustMention;  // text the one-line message must hold
};

class LevelErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LevelErrors, StopTheLoadWithOneLineNamingThePlace) {
    test::TestWorld world;
    world.registry.add<Needs>("Needs")
        .field("TextCurrency", &Needs::TextCurrency, kFieldRequired)
        .field("count", &Needs::count);
    // With BT_Go known, the row that asks for Needs.BT_Stop fails on the handler's name while the
    // component's name is right.
    world.engine.ui.addHandler("Needs", "BT_Go", [](Component&, std::string_view) {});
    // The layers are listed here so that "Ghosts" in the table is a layer the level does not have.
    // The row's list is pasted in as raw text, which lets the "not json" row break the whole file.
    const std::string level = std::string(R"({"layers": ["Default", "Player"], "objects": )") +
                              GetParam().objects + "}";
    const std::string error = world.load(level);
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    // Rows hold just a part of the message, so words around it may change without breaking the
    // test.
    EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelErrors,
    ::testing::Values(
        ErrorCase{"unknown type", R"([{"name": "M", "components": {"Nope": {}}}])",
                  "object 'M', component 'Nope': unknown component type"},
        ErrorCase{"unknown field",
                  R"([{"name": "L", "components": {"Label": {"txt": "x"}}}])",
                  "object 'L', component 'Label', field 'txt': unknown field"},
        ErrorCase{"wrong value type",
                  R"([{"name": "L", "components": {"Label": {"text": 5}}}])",
                  "field 'text': expected a text"},
        ErrorCase{"required reference absent",
                  R"([{"name": "M", "components": {"Needs": {"count": 1}}}])",
                  "component 'Needs', field 'TextCurrency': required field is missing"},
        ErrorCase{"required reference dangling",
                  R"([{"name": "M", "components": {"Needs": {"TextCurrency": "Gone"}}}])",
                  "field 'TextCurrency': no object at \"Gone\""},
        ErrorCase{"reference without the component",
                  R"([{"name": "X"}, {"name": "M", "components": {"Needs": {"TextCurrency": "X"}}}])",
                  "object 'X' has no such component"},
        ErrorCase{"two siblings of one name", R"([{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}])",
                  "object 'A/B': two objects of one name"},
        ErrorCase{"unknown layer", R"([{"name": "A", "layer": "Ghosts"}])", "\"layer\" must be one"},
        ErrorCase{"unknown handler",
                  R"([{"name": "B", "components": {"Button": {"onClick": "Needs.BT_Stop"}}}])",
                  "no button handler named \"Needs.BT_Stop\""},
        ErrorCase{"unknown object key", R"([{"name": "A", "colour": 1}])", "unknown key \"colour\""},
        ErrorCase{"not json", R"([{"name": )", "not valid JSON"}),
    [](const auto& info) {
        std::string n = info.param.what;
        // GoogleTest allows letters, digits and underscores in these names: "unknown type" becomes
        // "unknown_type". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Level, HandlerWithArgumentAndOverridesOfATemplateCopyLoad) {
    test::TestWorld world;
    int calls = 0;
    std::string arg;
    // The reference is optional here, as the Sign template gives only count and leaves
    // TextCurrency to the copy.
    world.registry.add<Needs>("Needs").field("TextCurrency", &Needs::TextCurrency).field("count", &Needs::count);
    world.engine.ui.addHandler("Needs", "BT_Go", [&](Component&, std::string_view a) {
        ++calls;
        // Copies the text, because a string_view does not own it and arg is read after the handler
        // has returned.
        arg = std::string(a);
    });
    ASSERT_EQ(world.load(R"({
      "templates": { "Sign": { "components": { "Needs": { "count": 1 }, "Label": { "text": "a" } } } },
      "objects": [
        { "name": "Sign_A", "template": "Sign", "components": { "Needs": { "count": 7, "TextCurrency": "Sign_A" } } },
        { "name": "Go", "components": { "Button": { "onClick": "Needs.BT_Go:SOUND" } } },
        { "name": "Off", "active": false, "components": { "Button": { "onClick": "Needs.BT_Go:X" } } }
      ] })"), "");
    auto* n = world.find("Sign_A")->getComponent<Needs>();
    // The copy's 7 replaces the template's 1, while the Label, which the copy does not mention,
    // still comes from the template. TextCurrency points at Sign_A itself and so finds that Label.
    EXPECT_EQ(n->count, 7);
    EXPECT_EQ(n->TextCurrency->text, "a");  // overrides in the tree use tree paths
    auto* go = world.find("Go")->getComponent<Button>();
    auto* off = world.find("Off")->getComponent<Button>();
    // A tap is queued, and the handler runs in the next frame. This is why the state of the button
    // at delivery counts.
    world.engine.ui.tap(*go);
    world.engine.ui.tap(*off);  // hidden buttons take no taps
    go->interactable = false;
    world.engine.ui.tap(*go);
    world.frames(1);
    EXPECT_EQ(calls, 0);  // both taps of Go were delivered after it stopped being interactable
    go->interactable = true;
    world.engine.ui.tap(*go);
    world.frames(1);
    // Exactly one call: the two earlier taps were dropped, not kept until the button could be used
    // again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(arg, "SOUND");
    // A template reads back as the file gives it, whatever its copies override; tools read a
    // value from it without building a copy.
    const Json* sign = world.level.templateDescription("Sign");
    ASSERT_NE(sign, nullptr);
    // Still 1, although Sign_A set its own count to 7, so building a copy must not write into the
    // stored template.
    EXPECT_EQ(sign->at("components").at("Needs").at("count"), 1);
    // "Sig" is the start of a real name, so this shows that the whole name has to match.
    EXPECT_EQ(world.level.templateDescription("Sig"), nullptr);
}

}  // namespace
}  // namespace wr
