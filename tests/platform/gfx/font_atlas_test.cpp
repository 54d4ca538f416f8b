/*
 * Checks the glyph atlas all the way from font files to measured and placed text. Most tests read
 * one atlas that is baked from the shipped fonts and shared by the suite, while those that expect
 * a load to fail, or that read a packed atlas, make their own. Packing is tested both ways: a pack
 * carries a stamp computed from the font bytes, and unpacking has to be given the same stamp.
 * Another test gathers the strings of the levels and sources and looks up each character in the
 * atlas, using the same UTF-8 decoder that is tested by itself at the end.
 */
#include "platform/gfx/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>
#include <iterator>

namespace wr::gfx {
namespace {

// The atlas is loaded once before the suite's first test and freed after its last. Tests run in no
// promised order, so they may read it but must not load, unpack or otherwise change it.
class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new FontAtlas();
        std::string error;
        ASSERT_TRUE(atlas_->load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    }
    static void TearDownTestSuite() { delete atlas_; }
    static FontAtlas* atlas_;
};
FontAtlas* FontAtlasTest::atlas_ = nullptr;

TEST_F(FontAtlasTest, AtlasHoldsGlyphCoverage) {
    // One byte for each pixel of a square atlas. The size alone would also hold for a blank one,
    // hence the count of bright pixels after it.
    ASSERT_EQ(atlas_->pixels().size(), static_cast<std::size_t>(FontAtlas::kAtlasSize) * FontAtlas::kAtlasSize);
    const auto lit = std::count_if(atlas_->pixels().begin(), atlas_->pixels().end(),
                                   [](std::uint8_t p) { return p > 128; });
    EXPECT_GT(lit, 10000);
}

TEST_F(FontAtlasTest, MeasureScalesWithSizeAndTakesTheWidestLine) {
    const float w20 = atlas_->measure("Ward Round", 20, FontStyle::Regular);
    EXPECT_GT(w20, 60.0f);
    EXPECT_NEAR(atlas_->measure("Ward Round", 40, FontStyle::Regular), 2 * w20, 0.01f);
    EXPECT_GT(atlas_->measure("Ward Round", 20, FontStyle::Bold), w20);
    // The widest line is the middle one, so measuring just the first or the last line, or adding
    // them all up, would give another width.
    EXPECT_FLOAT_EQ(atlas_->measure("ab\nWard Round\nc", 20, FontStyle::Regular), w20);
    EXPECT_EQ(atlas_->measure("", 20, FontStyle::Regular), 0.0f);
}

TEST_F(FontAtlasTest, LayoutPlacesGlyphsLeftToRightAroundTheBaseline) {
    std::vector<GlyphQuad> quads;
    atlas_->layout("Hg x", 10, 100, 30, FontStyle::Regular, quads);
    // The quads are H, g and x in that order, so index 2 below is the x. Here y grows upwards: the
    // top of H is above 115 and g reaches below 100.
    ASSERT_EQ(quads.size(), 3u);  // the space has no quad
    EXPECT_GE(quads[0].x0, 10.0f);
    EXPECT_LT(quads[0].x1, quads[2].x0);
    EXPECT_NEAR(quads[0].y0, 100.0f, 1.5f);  // 'H' sits on the baseline
    EXPECT_LT(quads[1].y0, 100.0f);          // 'g' hangs below it
    EXPECT_GT(quads[0].y1, 115.0f);
    for (const GlyphQuad& q : quads) {
        EXPECT_LT(q.u0, q.u1);
        EXPECT_GT(q.v0, q.v1);  // v of the bottom edge is the larger one
    }
    // Emptied so that the count and the indices below refer to the two-line text alone.
    quads.clear();
    atlas_->layout("A\nA", 0, 100, 30, FontStyle::Bold, quads);
    ASSERT_EQ(quads.size(), 2u);
    // The second line lies lower and so has the smaller y; the first less the second is one line
    // height, and positive.
    EXPECT_NEAR(quads[0].y0 - quads[1].y0, atlas_->lineHeight(30, FontStyle::Bold), 1e-3f);
}

// Every character of every string in the levels and of every string literal in the game's
// sources must be in the shipped (cut-down) fonts: a text with a new character fails here,
// naming it, until scripts/subset-fonts is run again.
std::vector<std::string> stringLiterals(const std::string& source) {
    std::vector<std::string> out;
    // Group 1 is the text between the quotes: either a plain character or a backslash with the one
    // after it, so an escaped quote does not end the literal. Escapes are kept as written, so a
    // newline escape comes out as a backslash and an n. Static, so the pattern is built only once.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

// Goes down through arrays and objects and takes the keys as well as the values. Numbers, booleans
// and nulls add nothing.
void collectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_array()) for (const auto& v : j) collectStrings(v, out);
    else if (j.is_object()) for (const auto& [k, v] : j.items()) { out.push_back(k); collectStrings(v, out); }
}

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first character of `text` the atlas would draw as '?', or 0.
std::uint32_t firstMissing(const FontAtlas& atlas, std::string_view text) {
    // The loop has no step of its own: nextCodepoint moves pos on, and has to move it at least one
    // byte each time for the loop to end.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, pos);
        // Control characters, such as a newline at 10, need no glyph and are passed over. As code
        // point 0 is among them, a return of 0 can only mean that nothing is missing.
        if (cp >= 0x20 && cp != 0x7F && !atlas.hasGlyph(cp)) return cp;
    }
    return 0;
}

TEST_F(FontAtlasTest, ShippedFontsHoldEveryCharacterTheGameShows) {
    for (std::uint32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(atlas_->hasGlyph(c)) << "printable ASCII " << c;
    std::vector<std::pair<std::string, std::string>> texts;  // (where, text)
    namespace fs = std::filesystem;
    // Levels are read from the one folder, while the sources below are searched through all
    // subfolders. Each text keeps its file's name, so that a failure says where the character came
    // from.
    for (const auto& e : fs::directory_iterator(WR_SOURCE_DIR "/content/levels")) {
        if (e.path().extension() != ".json") continue;
        std::vector<std::string> strings;
        collectStrings(nlohmann::json::parse(readAll(e.path())), strings);
        for (auto& s : strings) texts.emplace_back(e.path().filename().string(), std::move(s));
    }
    int sources = 0;
    for (const auto& e : fs::recursive_directory_iterator(WR_SOURCE_DIR "/src")) {
        if (e.path().extension() != ".cpp") continue;
        ++sources;
        for (auto& s : stringLiterals(readAll(e.path()))) texts.emplace_back(e.path().filename().string(), std::move(s));
    }
    // Guards the loop below: if the folders were nearly empty or the patterns matched nothing, it
    // would pass without having checked anything.
    ASSERT_GT(sources, 50);
    ASSERT_GT(texts.size(), 500u);
    for (const auto& [where, text] : texts)
        EXPECT_EQ(firstMissing(*atlas_, text), 0u) << where << ": \"" << text << "\" has a character the fonts lack";
}

TEST_F(FontAtlasTest, ACharacterOutsideTheCutDownFontsIsFoundAndDrawsAsAQuestionMark) {
    EXPECT_EQ(firstMissing(*atlas_, "NOT ENOUGH MONEY 1200"), 0u);
    // The bytes C3 A9 are one character: 3 * 64 + 41 = 233, which is E9. The result is the code
    // point, not its first byte.
    EXPECT_EQ(firstMissing(*atlas_, "caf\xC3\xA9"), 0xE9u);  // not shown by the game, so cut
    EXPECT_EQ(firstMissing(*atlas_, "\xE2\x82\xAC 5"), 0x20ACu);
    // Two bytes but a single character, so it must be as wide as one question mark, not two.
    EXPECT_FLOAT_EQ(atlas_->measure("\xC3\xA9", 20, FontStyle::Bold), atlas_->measure("?", 20, FontStyle::Bold));
}

TEST(FontAtlas, MissingFontsReportOneLine) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.load("/nonexistent/fonts", &error));
    EXPECT_NE(error.find(std::string("/nonexistent/fonts/") + kRegularFontFile), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The same atlas is tried again after the failed load and must still count as not loaded after
    // both.
    EXPECT_FALSE(atlas.loadFromMemory({1, 2, 3}, {4, 5, 6}, &error));
    EXPECT_FALSE(atlas.loaded());
    // A font cut short must be refused, not read past its end.
    std::ifstream in(std::string(WR_SOURCE_DIR "/content/fonts/") + kRegularFontFile, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the resize to 4096 really cuts the font instead of padding it with zeros.
    ASSERT_GT(bytes.size(), 4096u);
    bytes.resize(4096);
    EXPECT_FALSE(atlas.loadFromMemory(bytes, bytes, &error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

// Gives an empty vector when the file cannot be opened, which the packed atlas test relies on to
// report a missing file.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Computed from the bytes of both shipped fonts, regular first, so it ties a packed atlas to these
// very files.
std::uint64_t shippedFontsStamp() {
    const std::string dir = WR_SOURCE_DIR "/content/fonts/";
    return FontAtlas::fontsStamp(readBytes(dir + kRegularFontFile), readBytes(dir + kBoldFontFile));
}

// The atlas the build packed (and the web build packs the same way) is the one start-up would
// bake from the shipped fonts, and reads back whole.
TEST_F(FontAtlasTest, BuildsPackedAtlasEqualsAFreshBake) {
    const std::vector<std::uint8_t> packed = readBytes(WR_BUILD_ATLAS);
    ASSERT_FALSE(packed.empty()) << "no packed atlas at " << WR_BUILD_ATLAS;
    const std::uint64_t stamp = shippedFontsStamp();
    // Compared byte for byte, so packing the same atlas with the same stamp has to give the same
    // bytes on every run.
    EXPECT_TRUE(atlas_->pack(stamp) == packed) << "the packed atlas differs from a fresh bake";
    FontAtlas read;
    std::string error;
    ASSERT_TRUE(read.unpack(packed, stamp, &error)) << error;
    EXPECT_TRUE(read.pixels() == atlas_->pixels());
    // Packing what was read back gives the same bytes again, so nothing that goes into a pack is
    // lost on the way through unpack.
    EXPECT_TRUE(read.pack(stamp) == packed);
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        EXPECT_FLOAT_EQ(read.measure("Ward Round 123", 20, style), atlas_->measure("Ward Round 123", 20, style));
        EXPECT_FLOAT_EQ(read.lineHeight(20, style), atlas_->lineHeight(20, style));
        EXPECT_FLOAT_EQ(read.capHeight(20, style), atlas_->capHeight(20, style));
    }
    EXPECT_EQ(read.hasGlyph(0xE9), atlas_->hasGlyph(0xE9));
}

TEST_F(FontAtlasTest, DamagedOrStalePackedAtlasIsRefusedWithOneLine) {
    const std::uint64_t stamp = shippedFontsStamp();
    // Every bad case but the empty one is made from this good pack by a single change, so each
    // refusal has one cause.
    const std::vector<std::uint8_t> good = atlas_->pack(stamp);
    const auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x40;  // one pixel of the field
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    std::vector<std::uint8_t> foreign = good;
    // The altered first byte must be reported as a different kind of file, not as damage, so the
    // start of the data has to be judged before the rest.
    foreign[0] = 'X';
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a glyph atlas"},
        {"another file", foreign, "not a glyph atlas"},
        {"cut short", cut(good.size() / 2), "damaged"},
        {"one byte changed", flipped, "damaged"},
        {"a byte too many", longer, "damaged"},
        {"baked from other fonts", atlas_->pack(stamp ^ 1), "other fonts"},
    };
    // The stamp passed in is the right one each time. The last case is a whole pack whose own
    // stamp differs in one bit, and it must be told apart from a damaged one. A refused atlas
    // stays unloaded.
    for (const auto& c : cases) {
        FontAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.unpack(c.bytes, stamp, &error)) << c.name;
        EXPECT_FALSE(atlas.loaded()) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

// Start-up with a missing or damaged packed atlas still draws text: it bakes one and says why.
TEST_F(FontAtlasTest, MissingOrDamagedPackedAtlasFallsBackToBaking) {
    const auto dir = std::filesystem::temp_directory_path() / "wardround-atlas-test";
    // A folder left over from an earlier run is no error here, and opening the file for writing
    // below replaces its old content.
    std::filesystem::create_directories(dir);
    const std::string damaged = (dir / "damaged.atlas").string();
    {
        // The inner block closes the stream, so the bytes are on disk before load reads them.
        std::ofstream out(damaged, std::ios::binary);
        out << "WRATLAS1 not really";
    }
    for (const std::string& path : {(dir / "missing.atlas").string(), damaged}) {
        FontAtlas atlas;
        std::string error, note;
        // Loading succeeds although the packed file is unusable, so the reason arrives in note and
        // not as a failure. The pixels must equal those of the shared atlas, which was baked from
        // the same fonts.
        ASSERT_TRUE(atlas.load(WR_SOURCE_DIR "/content/fonts", path, &error, &note)) << error;
        EXPECT_TRUE(atlas.pixels() == atlas_->pixels()) << path;
        EXPECT_NE(note.find(path), std::string::npos) << note;
        EXPECT_NE(note.find("baking it from the fonts"), std::string::npos) << note;
        EXPECT_EQ(note.find('\n'), std::string::npos) << note;
    }
    FontAtlas atlas;
    std::string error, note;
    ASSERT_TRUE(atlas.load(WR_SOURCE_DIR "/content/fonts", WR_BUILD_ATLAS, &error, &note)) << error;
    // With a good packed atlas there is nothing to tell, so an empty note shows that no baking
    // took its place.
    EXPECT_EQ(note, "");
    std::filesystem::remove_all(dir);
}

TEST(Utf8, DecodesLatinAndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    // The literal after FF is split in two because a hex escape takes in every hex digit that
    // follows, and the letter a is one. A lead byte with nothing after it becomes a single
    // question mark.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"\xFF" "a", {'?', 'a'}},
        {"a\xC3", {'a', '?'}},  // cut off at the end
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        // pos is moved on by the decoder, past broken bytes too, so each case also shows that
        // decoding goes on after an error and comes to an end.
        for (std::size_t pos = 0; pos < c.text.size();) got.push_back(nextCodepoint(c.text, pos));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

}  // namespace
}  // namespace wr::gfx
