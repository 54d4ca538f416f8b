/*
 * Checks how PrefsStore treats a save once it has a table of key ranges: values out of range are
 * clamped, kept keys under the wrong section are moved, the log stays short, and a store filled to
 * its limit can be read back. The tests feed JSON text to parse and then look at the getters, the
 * log or the text from serialise. The ranges, and the log where one is used, are set before parse,
 * because that is the call that judges the values and writes the lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>

#include "game/core/prefs_keys.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace wr {
namespace {

namespace k = game::keys;

// Each case puts one value into an otherwise valid file and expects the parse to succeed, with a
// log line only where the value was changed.
TEST(StoredRanges, AValueOutOfItsRangeIsClampedWithALineAndTheRestOfTheSaveKept) {
    const struct {
        const char* section;
        const char* key;
        // Raw JSON text rather than a number, so a case can hold what the target type cannot, such
        // as 4294967296 for an int or 1e39 for a float.
        const char* stored;
        // One double serves both sections. The PLAYER_BUFFER_SPEED case has to say 0.05f, since
        // that float widened to double is not equal to the double 0.05 and the check below is
        // exact.
        double read;
        // Null means the value is kept as stored and nothing is logged.
        const char* line;
    } cases[] = {
        {"float", k::PlayerMoveSpeed, "3.4e38", 50, "Stored \"PLAYER_MOVE_SPEED\" 3.4e+38 is out of its range (0.5 to 50): read as 50"},
        {"float", k::PlayerMoveSpeed, "-7", 0.5, "Stored \"PLAYER_MOVE_SPEED\" -7 is out of its range (0.5 to 50): read as 0.5"},
        {"float", k::PlayerMoveSpeed, "1e39", 50, "Stored \"PLAYER_MOVE_SPEED\" 1e+39 is out of its range (0.5 to 50): read as 50"},
        {"float", k::PlayerBufferSpeed, "0", 0.05f, "Stored \"PLAYER_BUFFER_SPEED\" 0 is out of its range (0.05 to 60): read as 0.05"},
        {"int", k::PlayerHandItemLimit, "-5", 1, "Stored \"PLAYER_Hand_ITEM_LIMIT\" -5 is out of its range (1 to 100): read as 1"},
        {"int", k::TotalGameMoney, "-2147483648", 0, "Stored \"TOTAL_GAME_MONEY\" -2147483648 is out of its range (0 to 1000000000): read as 0"},
        {"int", k::TotalGameMoney, "4294967296", 1e9, "Stored \"TOTAL_GAME_MONEY\" 4294967296 is out of its range (0 to 1000000000): read as 1000000000"},
        {"int", k::BuyCashierHelp, "2", 1, "Stored \"BUY_CASHIER_HELP\" 2 is out of its range (0 to 1): read as 1"},
        {"int", "UNLOCK_BED3", "-1", 0, "Stored \"UNLOCK_BED3\" -1 is out of its range (0 to 1): read as 0"},
        {"int", k::GameInfoTutorial, "9", 4, "Stored \"GAME_INFO_TUTORIAL\" 9 is out of its range (0 to 4): read as 4"},
        {"int", k::FirstTimeDefaults, "-5", -5, nullptr},  // any guard but 0 means its block ran
        {"int", "UNLOCK_BED1000", "-5", -5, nullptr},       // not a pad number the game uses: not its key
        {"int", "SOME_TOOL_KEY", "-5", -5, nullptr},
    };
    for (const auto& c : cases) {
        Log log;
        PrefsStore s;
        s.setRanges(k::kStoredRanges);
        s.setLog(log);
        // The key goes into its own section and a filler "Z" into the other, chosen by the first
        // letter of the section name. For UNLOCK_BED3 the text is {"format": 1, "int":
        // {"BUY_WAX_TREATMENT": 1, "UNLOCK_BED3": -1}, "float": {"Sound_Volume": 0, "Z": 0}}.
        const std::string text = std::string(R"({"format": 1, "int": {"BUY_WAX_TREATMENT": 1, )") + "\"" +
                                 (c.section[0] == 'i' ? c.key : "Z") + "\": " + (c.section[0] == 'i' ? c.stored : "0") +
                                 R"(}, "float": {"Sound_Volume": 0, ")" + (c.section[0] == 'f' ? c.key : "Z") +
                                 "\": " + (c.section[0] == 'f' ? c.stored : "0") + "}}";
        std::string why;
        ASSERT_TRUE(s.parse(text, &why)) << c.key << ": " << why;
        const double read = c.section[0] == 'i' ? s.getInt(c.key) : s.getFloat(c.key);
        EXPECT_EQ(read, c.read) << c.key << " " << c.stored;
        // One good neighbour in each section shows that a clamped value does not cost the player
        // the rest of the file.
        EXPECT_EQ(s.getInt(k::BuyWaxTreatment), 1);
        EXPECT_EQ(s.getFloat(k::SoundVolume), 0.0f);
        if (c.line) {
            // An assertion, not an expectation, because the next line indexes the log and must not
            // run when it is empty.
            ASSERT_EQ(log.lines().size(), 1u) << c.key;
            EXPECT_EQ(log.lines()[0], c.line);
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.key;
        }
    }
}

// A kept key under the other section reads as what it says when the value converts exactly;
// anything else reads at the nearest value the key can hold; the key's own section wins.
TEST(StoredRanges, AKeptKeyInTheWrongSectionIsMovedToItsOwnWithALine) {
    const struct {
        const char* file;
        const char* key;
        // The value after the move. 5000.5 is expected as 5001, so a tie goes up here; rounding
        // ties to even would give 5000.
        double read;
        const char* line;
        const char* written;  ///< the file the store writes next, its kept keys in their own sections
    } cases[] = {
        {R"({"float": {"TOTAL_GAME_MONEY": 5000.0}})", k::TotalGameMoney, 5000,
         "Stored \"TOTAL_GAME_MONEY\" 5000.0 is under \"float\": read as the int 5000",
         R"({"float":{},"format":1,"int":{"TOTAL_GAME_MONEY":5000}})"},
        {R"({"float": {"TOTAL_GAME_MONEY": 5000.5}})", k::TotalGameMoney, 5001,
         "Stored \"TOTAL_GAME_MONEY\" 5000.5 is under \"float\", which is not exactly a value its own section holds in "
         "its range (0 to 1000000000): read as the int 5001",
         R"({"float":{},"format":1,"int":{"TOTAL_GAME_MONEY":5001}})"},
        {R"({"float": {"TOTAL_GAME_MONEY": 1e30}})", k::TotalGameMoney, 1e9,
         "Stored \"TOTAL_GAME_MONEY\" 1e+30 is under \"float\", which is not exactly a value its own section holds in "
         "its range (0 to 1000000000): read as the int 1000000000",
         R"({"float":{},"format":1,"int":{"TOTAL_GAME_MONEY":1000000000}})"},
        {R"({"int": {"PLAYER_MOVE_SPEED": 7}})", k::PlayerMoveSpeed, 7,
         "Stored \"PLAYER_MOVE_SPEED\" 7 is under \"int\": read as the float 7",
         R"({"float":{"PLAYER_MOVE_SPEED":7.0},"format":1,"int":{}})"},
        {R"({"int": {"PLAYER_MOVE_SPEED": 900}})", k::PlayerMoveSpeed, 50,
         "Stored \"PLAYER_MOVE_SPEED\" 900 is under \"int\", which is not exactly a value its own section holds in its "
         "range (0.5 to 50): read as the float 50",
         R"({"float":{"PLAYER_MOVE_SPEED":50.0},"format":1,"int":{}})"},
        {R"({"int": {"TOTAL_GAME_MONEY": 20000}, "float": {"TOTAL_GAME_MONEY": 5000.0}})", k::TotalGameMoney, 20000,
         "Stored \"TOTAL_GAME_MONEY\" 5000.0 is under \"float\", where the game does not keep it: dropped for the one under \"int\"",
         R"({"float":{},"format":1,"int":{"TOTAL_GAME_MONEY":20000}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Log log;
        PrefsStore s;
        s.setRanges(k::kStoredRanges);
        s.setLog(log);
        std::string why;
        ASSERT_TRUE(s.parse(c.file, &why)) << why;
        // Asks the range table, not the file, which getter to use: the file deliberately has the
        // key in the wrong section.
        const bool isInt = findRange(k::kStoredRanges, c.key, PrefsType::Int) != nullptr;
        EXPECT_EQ(isInt ? s.getInt(c.key) : s.getFloat(c.key), c.read);
        // Comparing the whole log also proves that the move and the clamp of one value share a
        // single line, as with 900 read as the float 50.
        EXPECT_EQ(log.lines(), std::deque<std::string>{c.line});
        // The store ends its text with a newline that the table leaves out.
        EXPECT_EQ(s.serialise(), std::string(c.written) + "\n");
    }
    // Not a number at all is damage as before: the file is set aside.
    PrefsStore s;
    s.setRanges(k::kStoredRanges);
    std::string why;
    // The quotes make this a string, and its digits are not converted: only real JSON numbers can
    // be moved between sections.
    EXPECT_FALSE(s.parse(R"({"float": {"TOTAL_GAME_MONEY": "5000"}})", &why));
    EXPECT_EQ(why, "\"TOTAL_GAME_MONEY\" is not a number");
}

TEST(StoredRanges, AFileOfNothingButBadValuesLogsAFewLinesNotThousands) {
    std::string text = R"({"int": {)";
    // Builds UNLOCK_AREA0 to UNLOCK_AREA999, each with 9 where at most 1 is allowed. The comma
    // goes before every entry but the first.
    for (int i = 0; i < 1000; ++i) text += (i ? ",\"UNLOCK_AREA" : "\"UNLOCK_AREA") + std::to_string(i) + "\": 9";
    Log log;
    PrefsStore s;
    s.setRanges(k::kStoredRanges);
    s.setLog(log);
    ASSERT_TRUE(s.parse(text + "}}", nullptr));
    // The last key is clamped too: the cap limits the lines written, not the values corrected.
    EXPECT_EQ(s.getInt("UNLOCK_AREA999"), 1);
    // 20 lines for single values and one summary make 21, and 1000 - 20 leaves the 980 it reports.
    ASSERT_EQ(log.lines().size(), 21u);
    EXPECT_EQ(log.lines().back(), "... and 980 more stored values out of range");
}

// Whatever the store accepts, plus every key the game keeps at its longest value, is a file
// the store writes and reads back: the game never writes a save it then refuses.
TEST(StoredRanges, TheStoreAtItsLimitWithEveryKeptKeyWritesAFileItReadsBack) {
    PrefsStore s;
    s.setRanges(k::kStoredRanges);
    const std::size_t room = s.foreignRoom();
    ASSERT_GT(room, 768u * 1024) << "keys the game does not keep still have most of the file";
    // Foreign keys of one length, as many as fit; each is counted at its longest.
    const std::string pad(40, 'f');
    // Every foreign key is 40 letters plus seven digits, so one size holds for all of them and the
    // count that fits is a plain division.
    const std::size_t each = maxEntryBytes(pad + "0000000");
    std::string ints, floats;
    std::size_t n = 0;
    // Stops at the largest n for which n * each still fits in the room, so a single further key
    // must go over.
    for (; (n + 1) * each <= room; ++n) {
        // Seven digits and the terminating null.
        char id[8];
        std::snprintf(id, sizeof id, "%07zu", n);
        (n % 2 ? floats : ints) += "\"" + pad + id + "\":" + (n % 2 ? "-1.17549435e-38," : "-2147483648,");
    }
    // Every key the game keeps, with the widest value its range allows.
    for (const PrefsRange& r : k::kStoredRanges) {
        std::string& out = r.type == PrefsType::Int ? ints : floats;
        const std::string value = r.type == PrefsType::Int ? std::to_string(static_cast<long long>(r.min))
                                                           : std::string(r.min < 0.05 ? "1.17549435e-38" : "0.500000059604644775");
        // A numbered entry stands for a family of keys, with suffixes from 0 to kMaxKeyNumber - 1;
        // any other entry is one key.
        const int count = r.numbered ? kMaxKeyNumber : 1;
        for (int i = 0; i < count; ++i) out += "\"" + std::string(r.key) + (r.numbered ? std::to_string(i) : "") + "\":" + value + ",";
    }
    // Drops the trailing comma, which JSON does not allow. Neither string is empty here, since the
    // room asserted above fits many foreign keys in each.
    ints.pop_back();
    floats.pop_back();
    const std::string file = "{\n  \"format\": 1,\n  \"int\": {" + ints + "},\n  \"float\": {" + floats + "}\n}\n";
    std::string why;
    ASSERT_TRUE(s.parse(file, &why)) << why;
    const std::string written = s.serialise();
    EXPECT_LE(written.size(), PrefsStore::kMaxFileBytes);
    PrefsStore again;
    // Both stores need the same table, or they would not agree on which keys the game keeps.
    again.setRanges(k::kStoredRanges);
    ASSERT_TRUE(again.parse(written, &why)) << why;
    EXPECT_EQ(again.ints(), s.ints());
    EXPECT_EQ(again.floats(), s.floats());
    EXPECT_EQ(again.serialise(), written);

    // One foreign key more is past the limit: refused as it is read, never after the game wrote it.
    const std::string over = "{\"int\": {\"" + pad + "9999999\":1," + file.substr(file.find("\"int\": {") + 8);
    // The added key is new, as the ids above stop far below 9999999. Its value is one digit, yet
    // it is refused, because a foreign key counts at its longest form and not at its written
    // length.
    EXPECT_FALSE(s.parse(over, &why));
    EXPECT_EQ(why, "its keys the game does not keep take more than " + std::to_string(room >> 10) + " KB");
}

}  // namespace
}  // namespace wr
