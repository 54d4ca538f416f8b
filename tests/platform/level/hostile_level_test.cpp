/*
 * Builds levels that are malformed, too deep or too large, and checks that the loader stops each
 * at a limit with a short, exact message. Small helpers generate the big texts, a table pairs
 * texts with messages, and the later tests look at template growth and at sizes that must still
 * load. Several limits are tried on both sides, so changing one means changing the texts here as
 * well.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_types.h"
#include "support/test_world.h"

namespace wr {
namespace {

// Repeats open and close around inner: nested("[", "]", 2, "1") gives [[1]].
std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// siblings(2) gives {"objects": [{"name": "O0"},{"name": "O1"}]}. The names differ, so the check
// for equal names cannot fire before the count limit.
std::string siblings(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) + "\"}";
    return s + "]}";
}

// Ten templates, each holding ten copies of the next: 10^9 objects if nothing stopped it.
std::string explodingTemplates() {
    std::string s = R"({"templates": {)";
    for (int t = 0; t < 10; ++t) {
        s += (t ? "," : "") + std::string("\"T") + std::to_string(t) + R"(": {"children": [)";
        // T9 gets no children. This ends the chain, which would otherwise name a template T10 that
        // is not defined.
        for (int c = 0; t < 9 && c < 10; ++c)
            s += (c ? "," : "") + std::string(R"({"name": "C)") + std::to_string(c) + R"(", "template": "T)" +
                 std::to_string(t + 1) + "\"}";
        s += "]}";
    }
    return s + R"(}, "objects": [{"name": "Root", "template": "T0"}]})";
}

// Sixteen templates, each 100 objects deep with the next at the bottom: 1,600 levels in all.
std::string deepTemplates() {
    std::string s = R"({"templates": {)";
    for (int t = 0; t < 16; ++t) {
        const std::string inner = t < 15 ? R"({"name": "N", "template": "T)" + std::to_string(t + 1) + "\"}" : "";
        // Each object adds two JSON levels, its brace and its children list, so one template
        // reaches about 205 levels. That stays under the JSON limit of 256, and the load gets as
        // far as the limit of 512 nested objects.
        s += (t ? "," : "") + std::string("\"T") + std::to_string(t) + R"(": {"children": [)" +
             nested(R"({"name": "N", "children": [)", "]}", 100, inner) + "]}";
    }
    // There is no "objects" list: the error must come from the templates themselves, though
    // nothing places them.
    return s + "}}";
}

// One object whose Animator has `n` parameters.
std::string manyKeys(int n) {
    std::string s = R"({"objects": [{"name": "A", "components": {"Animator": {"bools": {)";
    for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": true";
    return s + "}}}}]}";
}

TEST(HostileLevel, EachMalformedInputGetsItsOneLine) {
    const std::string obj = R"({"objects": [{"name": "A", "components": {"Label": {)";
    const std::string end = "}}}]}";
    const std::string longName(5000, 'x');
    // Grows to 16 + 100 * 2 = 216 characters, more than the 160 that a message shows of a path, so
    // the expected text is cut and ends in "...".
    std::string deepSite = "template 'T0'/T0";
    for (int i = 0; i < 100; ++i) deepSite += "/N";
    // The numbers sit at the edges of types and limits. 1e400 is too large for a double, 1e39 fits
    // a double but not a float, and 3.4e38 still fits a float, so only the field's own limit can
    // stop it. 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits. In the row with
    // control characters each one is shown as a question mark, and the backslash between the two
    // marks keeps them and the quote after them from forming a trigraph.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"objects": [{"name": 7, "bogus": 1}]})", "test.json: object '?': unknown key \"bogus\""},
        {R"({"objects": [{"name": 7}]})", "test.json: object '?': \"name\" must be a text"},
        {nested("[", "]", 300, "1"), "test.json: nests deeper than 256 levels"},
        {R"({"objects": [)" + nested(R"({"name": "N", "children": [)", "]}", 300, "") + "]}",
         "test.json: nests deeper than 256 levels"},
        {obj + R"("fontSize": 1e39)" + end, "test.json: object 'A', component 'Label', field 'fontSize': expected a finite number within float range"},
        {obj + R"("fontSize": -3)" + end, "test.json: object 'A', component 'Label', field 'fontSize': must be greater than 0"},
        {obj + R"("size": [-1, 10, 0])" + end, "test.json: object 'A', component 'Label', field 'size': each of [x, y, z] must not be negative"},
        {obj + R"("offset": [1e30, 0, 0])" + end, "test.json: object 'A', component 'Label', field 'offset': each of [x, y, z] must lie within -100000..100000"},
        {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "test.json: not valid JSON ("},
        {R"({"objects": [{"name": "A", "position": [0, 1e30, 0]}]})", "test.json: object 'A': \"position\": each of [x, y, z] must lie within -100000..100000"},
        {R"({"objects": [{"name": "A", "euler": [0, 1e9, 0]}]})", "test.json: object 'A': \"euler\": each of [x, y, z] must lie within -100000..100000"},
        {R"({"objects": [{"name": "A", "components": {"ClipPlayer": {"playCount": 1e10}}}]})",
         "test.json: object 'A', component 'ClipPlayer', field 'playCount': expected an integer from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": {"ClipPlayer": {"playCount": 4294967297}}}]})",
         "test.json: object 'A', component 'ClipPlayer', field 'playCount': expected an integer from -2147483648 to 2147483647"},
        {deepTemplates(), "test.json: object '" + deepSite.substr(0, 160) + "...': objects nest deeper than 512 levels"},
        {explodingTemplates(), "test.json: object 'Root/T0/C0/T1/C0/T2/C0/T3/C0/T4/C4/T5/C4/T6/C9/T7/C9/T8/C5': the level makes more than 100000 objects"},
        {R"({"objects": [{"name": ")" + longName + R"(", "x": 1}]})",
         "test.json: object '" + std::string(160, 'x') + "...': unknown key \"x\""},
        {"{\"objects\": [{\"name\": \"A\\u0001\\n\", \"x\": 1}]}", "test.json: object 'A?\?': unknown key \"x\""},
        {"{\"objects\": [{\"name\": \"A\xff\", \"x\": 1}]}", "test.json: not valid JSON (" },
        // A key given twice would silently take the last value: the whole scene, for "objects".
        {R"({"objects": [], "objects": [{"name": "A"}]})", "test.json: the key \"objects\" appears twice in one object"},
        {obj + R"("text": "a", "text": "b")" + end, "test.json: the key \"text\" appears twice in one object"},
        {manyKeys(10001), "test.json: an object has more than 10000 keys"},
        {siblings(100001), "test.json: the level holds more than 100000 objects"},
        {obj + R"("fontSize": 3.4e38)" + end, "test.json: object 'A', component 'Label', field 'fontSize': must not be above 100000"},
        {R"({"objects": [{"name": "A", "components": {"Collider": {"radius": 3.4e38}}}]})",
         "test.json: object 'A', component 'Collider', field 'radius': must not be above 100000"},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        // The row with a Collider needs this type; without it the message would be about an
        // unknown component.
        registerPhysicsTypes(world.registry);
        const std::string error = world.load(c.text);
        // A message ending in an open bracket is compared as a prefix, because the JSON library's
        // own words follow it.
        if (c.message.back() == '(') {
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        } else {
            // Some texts are megabytes long, so a failure prints just the first 200 characters.
            EXPECT_EQ(error, c.message) << c.text.substr(0, 200);
        }
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Holds for the name of 5,000 characters too, since names are cut before they are quoted.
        EXPECT_LT(error.size(), 700u);
    }
}

TEST(HostileLevel, TemplatesCannotCopyASmallFileIntoAHugeScene) {
    // 300 copies of a template of 5,000 values: 1.5 million values built from 36 KB.
    std::string s = R"({"templates": {"T": {"components": {"Animator": {"bools": {)";
    // Each k is one value of the template, and the keys stay under the limit of 10,000 per object,
    // so that check does not fire first.
    for (int i = 0; i < 5000; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": true";
    s += R"(}}}}}, "objects": [)";
    for (int i = 0; i < 300; ++i) s += (i ? "," : "") + std::string(R"({"name": "C)") + std::to_string(i) + R"(", "template": "T"})";
    test::TestWorld world;
    const std::string error = world.load(s + "]}", false);
    // The message must begin with the name of one of the copies C0 to C299. Which copy passes the
    // limit is left open.
    EXPECT_EQ(error.rfind("test.json: C", 0), 0u) << error;
    EXPECT_NE(error.find(": its templates copy more than 16 times the file's own values"), std::string::npos) << error;
    // The same template placed a few times loads.
    test::TestWorld few;
    // Cuts the text just before its "objects" key, which keeps the big template, and then places
    // it once.
    EXPECT_EQ(few.load(s.substr(0, s.find("\"objects\"")) + R"("objects": [{"name": "A", "template": "T"}]})", false), "");
}

TEST(HostileLevel, ManySiblingsAndNamesLoad) {
    test::TestWorld world;
    // Exactly the limit. The table above has 100,001 siblings, which must fail.
    EXPECT_EQ(world.load(siblings(100000), false), "");
    std::string tags = R"({"tags": [)";
    // Tags form a list, so the limit of 10,000 keys in one object does not apply to them.
    for (int i = 0; i < 100000; ++i) tags += (i ? "," : "") + std::string("\"t") + std::to_string(i) + "\"";
    test::TestWorld other;
    EXPECT_EQ(other.load(tags + "]}", false), "");
    test::TestWorld twice;
    // The equal names are not neighbours, so comparing each object with the one before it would
    // miss them.
    EXPECT_EQ(twice.load(R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})"),
              "test.json: object 'A': two objects of one name under the same parent");
}

}  // namespace
}  // namespace wr
