/*
 * Checks that a recorded round survives the trip to its text file and back. Frames go through
 * RecordingWriter, which joins equal plain frames in a row into one counted line; they come back
 * whole through loadRecording or parseRecording, or a line at a time through RecordingReader. The
 * header is written first, then the frames, and flush or close has to succeed before the file is
 * relied on. The rest feeds in cut, damaged and foreign text and checks the exact message with its
 * line number.
 */
#include "platform/input/input_recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/bounded_read.h"

namespace wr {
namespace {

namespace sfs = std::filesystem;

std::string tempFile(const std::string& name) {
    // The process id keeps test processes running at the same time out of each other's files.
    const sfs::path dir = sfs::temp_directory_path() / ("wr-recording-" + std::to_string(::getpid()));
    sfs::create_directories(dir);
    return (dir / name).string();
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RecordedFrame plain(double seconds) {
    RecordedFrame f;
    f.seconds = seconds;
    return f;
}

// Every kind of event, with values that only survive as their shortest round-trip text.
RecordedFrame busyFrame() {
    RecordedFrame f;
    f.seconds = 0.040344142000321880;
    f.inputs = {{FedKind::Press, 555.2002f, 412.99988f}, {FedKind::Move, 0.1f, 1e-7f},
                {FedKind::Horizontal, -1.0f}, {FedKind::Vertical, 0.333333343f}, {FedKind::Release}};
    // The spaces and the % would confuse a line that is split at spaces, so these paths also test
    // the escaping.
    f.taps = {{"Canvas/Upgrade Dialog/BTN_100%", 1}, {"Canvas/Settings/BTN_Settings", 0}};
    f.screenWidth = 390.0f;
    f.screenHeight = 844.0f;
    f.timeScale = 0.0;
    f.suspended = true;
    f.advertClosed = true;
    return f;
}

RecordingHeader header() {
    RecordingHeader h;
    // 2^64 - 1, the largest seed 64 bits can hold.
    h.seed = 18446744073709551615ull;
    h.levelName = "my hospital.json";
    h.levelHash = "0123456789abcdef";
    h.screenWidth = 1280.0f;
    h.screenHeight = 720.0f;
    // The line breaks and quotes inside the prefs must not be taken for header lines of their own.
    h.prefs = "{\n  \"int\": {\"TOTAL_GAME_MONEY\": 75},\n  \"float\": {}\n}\n";
    return h;
}

// Floats are compared exactly, since a replay needs the same bits, not close ones. Repeat is left
// to the callers: a joined frame with repeat 3 is compared here with a single plain one.
void expectSameFrame(const RecordedFrame& a, const RecordedFrame& b) {
    EXPECT_EQ(a.seconds, b.seconds);
    // A failed assertion leaves only this helper, not the test, but it keeps the loop from
    // indexing past the end of b.
    ASSERT_EQ(a.inputs.size(), b.inputs.size());
    for (std::size_t i = 0; i < a.inputs.size(); ++i) {
        EXPECT_EQ(a.inputs[i].kind, b.inputs[i].kind) << i;
        EXPECT_EQ(a.inputs[i].x, b.inputs[i].x) << i;
        EXPECT_EQ(a.inputs[i].y, b.inputs[i].y) << i;
    }
    ASSERT_EQ(a.taps.size(), b.taps.size());
    for (std::size_t i = 0; i < a.taps.size(); ++i) {
        EXPECT_EQ(a.taps[i].path, b.taps[i].path);
        EXPECT_EQ(a.taps[i].index, b.taps[i].index);
    }
    EXPECT_EQ(a.screenWidth, b.screenWidth);
    EXPECT_EQ(a.screenHeight, b.screenHeight);
    EXPECT_EQ(a.timeScale, b.timeScale);
    EXPECT_EQ(a.suspended, b.suspended);
    EXPECT_EQ(a.resumed, b.resumed);
    EXPECT_EQ(a.advertClosed, b.advertClosed);
}

TEST(InputRecording, WriterAndReaderAgreeOnEveryFieldWithRunsOfPlainFramesJoined) {
    const std::string path = tempFile("round.rec");
    RecordingWriter w;
    ASSERT_TRUE(w.open(path, nullptr));
    w.writeHeader(header());
    for (int i = 0; i < 3; ++i) w.add(plain(1.0 / 60.0));
    w.add(busyFrame());
    RecordedFrame back = plain(1.0 / 60.0);
    // Resumed and the time scale make this frame more than plain, so the plain frame of the same
    // duration after it can't be joined to it.
    back.resumed = true;
    back.timeScale = 1.0;
    w.add(back);
    w.add(plain(1.0 / 60.0));
    w.add(plain(kMinFrameSeconds));  // the shortest a game plays
    std::string error;
    ASSERT_TRUE(w.close(&error)) << error;

    const std::string text = fileText(path);
    // Three frames of 1/60 s in a row become one line with x3, holding the shortest text that
    // reads back as the same double.
    EXPECT_NE(text.find("\n0.016666666666666666 x3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n=\n0.0001\n"), std::string::npos) << text;  // "=": the duration of the line before
    EXPECT_EQ(text.rfind("wardround-replay 1\n", 0), 0u);

    Recording r;
    ASSERT_TRUE(loadRecording(path, r, &error)) << error;
    const RecordingHeader h = header();
    EXPECT_EQ(r.header.seed, h.seed);
    EXPECT_EQ(r.header.levelName, h.levelName);
    EXPECT_EQ(r.header.levelHash, h.levelHash);
    EXPECT_EQ(r.header.screenWidth, 1280.0f);
    EXPECT_EQ(r.header.screenHeight, 720.0f);
    EXPECT_EQ(r.header.prefs, h.prefs);
    // Seven frames went in; the first three come back as one, which leaves five.
    ASSERT_EQ(r.frames.size(), 5u);
    EXPECT_EQ(r.frames[0].repeat, 3u);
    EXPECT_TRUE(r.frames[0].plain());
    expectSameFrame(r.frames[0], plain(1.0 / 60.0));
    expectSameFrame(r.frames[1], busyFrame());
    expectSameFrame(r.frames[2], back);
    expectSameFrame(r.frames[3], plain(1.0 / 60.0));
    expectSameFrame(r.frames[4], plain(kMinFrameSeconds));

    // Read as a replay plays it, a line at a time, the file gives the same frames.
    RecordingReader reader;
    ASSERT_TRUE(reader.open(path, &error)) << error;
    EXPECT_EQ(reader.header().prefs, h.prefs);
    // The same object is filled each time, so events left over from the busy frame would show in
    // the size checks.
    RecordedFrame f;
    for (const RecordedFrame& expected : r.frames) {
        ASSERT_EQ(reader.next(f, &error), RecordingReader::Got::Frame) << error;
        expectSameFrame(f, expected);
        EXPECT_EQ(f.repeat, expected.repeat);
    }
    EXPECT_EQ(reader.next(f, &error), RecordingReader::Got::End);
}

TEST(InputRecording, TheStreamingReaderNamesTheLineOfDamageAndCapsALine) {
    const std::string head = "wardround-replay 1\nseed 1\nlevel hospital.json -\nscreen 1280 720\nframes\n";
    const struct {
        std::string text;
        int frames;           ///< read before the end or the damage
        std::string message;  ///< empty: ends cleanly
    } cases[] = {
        {head + "0.1 x3\n=\n0.1 up\n0.1 do", 3, ""},  // the cut-off last line is left out
        {head + "0.1 x3\n0 x5\n", 1, "r.rec:7: expected a frame's duration first, from 0.0001 to 3600 seconds"},
        {head + "0.1 x3\n0.1 tap " + std::string(kMaxRecordingLineBytes, 'a') + " 0\n0.1\n", 1,
         "r.rec:7: a line longer than 16 MB"},
    };
    for (const auto& c : cases) {
        const std::string path = tempFile("r.rec");
        { std::ofstream(path, std::ios::binary) << c.text; }
        RecordingReader reader;
        std::string error;
        ASSERT_TRUE(reader.open(path, &error)) << error;
        RecordedFrame f;
        int n = 0;
        RecordingReader::Got got;
        while ((got = reader.next(f, &error)) == RecordingReader::Got::Frame) ++n;
        EXPECT_EQ(n, c.frames);
        EXPECT_EQ(got, c.message.empty() ? RecordingReader::Got::End : RecordingReader::Got::Damaged);
        if (!c.message.empty()) {
            // Taking the 5 characters of r.rec off the path leaves the directory, since the
            // message carries the full path.
            EXPECT_EQ(error, path.substr(0, path.size() - 5) + c.message);
        }
    }
}

TEST(InputRecording, FlushedFramesAreInTheFileBeforeItIsClosed) {
    const std::string path = tempFile("crash.rec");
    RecordingWriter w;
    ASSERT_TRUE(w.open(path, nullptr));
    w.writeHeader(header());
    w.add(busyFrame());
    for (int i = 0; i < 60; ++i) w.add(plain(1.0 / 60.0));
    // The 60 plain frames are the last ones added, so flush has to write out their run without
    // knowing whether more will join it. The file is then read while the writer still has it open.
    ASSERT_TRUE(w.flush(nullptr));
    w.add(busyFrame());  // not flushed: a crash now loses only this

    Recording r;
    std::string error;
    ASSERT_TRUE(loadRecording(path, r, &error)) << error;
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].repeat, 60u);
}

TEST(InputRecording, ALastLineCutOffMidWriteIsLeftOut) {
    const std::string whole = recordingHeaderText(header()) + "0.016666666666666666 x120\n" +
                              recordedFrameLine(busyFrame()) + "0.016666666666666666 x7\n";
    Recording r;
    std::string error;
    ASSERT_TRUE(parseRecording(whole, "r.rec", r, &error)) << error;
    ASSERT_EQ(r.frames.size(), 3u);
    // Cut inside the last line's duration: "0.0166" would be a different frame.
    const std::string cut = whole.substr(0, whole.size() - 12);
    // The cut takes the four characters of " x7" with its line break, and eight digits. What is
    // left still reads as a number, so the missing line break alone shows that the line is
    // unfinished.
    ASSERT_TRUE(parseRecording(cut, "r.rec", r, &error)) << error;
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].repeat, 120u);
    expectSameFrame(r.frames[1], busyFrame());
    // Cut inside the header: nothing to play.
    EXPECT_FALSE(parseRecording(whole.substr(0, 50), "r.rec", r, &error));
    EXPECT_EQ(error, "r.rec:2: the file ends inside its header");
}

TEST(InputRecording, EachDamagedOrForeignLineGetsOneLineNamingIt) {
    // Frame lines are numbered from 6 after these five.
    const std::string head = "wardround-replay 1\nseed 1\nlevel hospital.json 0123456789abcdef\nscreen 1280 720\nframes\n";
    const std::string kDuration = "r.rec:6: expected a frame's duration first, from 0.0001 to 3600 seconds";
    const std::string kScale = "r.rec:6: expected: scale <time scale from 0 to 100>";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "r.rec:0: empty file, not a Ward Round replay"},
        {"0.5 goto Hotspot_Pill 0.3\n", "r.rec:1: not a Ward Round replay"},
        {"\x89PNG\r\n\x1a\n", "r.rec:1: not a Ward Round replay"},
        {"wardround-replay 2\n", "r.rec:1: replay format 2, this game reads format 1"},
        {"wardround-replay 1\nlevel a b\nscreen 1 1\nframes\n", "r.rec:4: the header has no seed"},
        {"wardround-replay 1\nseed -1\n", "r.rec:2: expected: seed <whole number>"},
        {"wardround-replay 1\nseed 99999999999999999999\n", "r.rec:2: expected: seed <whole number>"},
        {"wardround-replay 1\nscreen 0 720\n", "r.rec:2: expected: screen <width> <height> in pixels"},
        {"wardround-replay 1\ncolour red\n", "r.rec:2: unknown header line 'colour'"},
        {"wardround-replay 1\nlevel a%G0 b\n", "r.rec:2: expected: level <file name> <hash>"},
        {head + "-0.1\n", kDuration},
        {head + "inf\n", kDuration},
        {head + "=\n", kDuration},
        {head + "0.1 x0\n", "r.rec:6: expected: <seconds> x<count>"},
        {head + "0.1\n0.1 down 1\n", "r.rec:7: expected: down <x> <y>"},
        {head + "0.1 move 1 nan\n", "r.rec:6: expected: move <x> <y>"},
        {head + "0.1 horizontal 2\n", "r.rec:6: expected: horizontal <value from -1 to 1>"},
        {head + "0.1 tap Canvas/BTN\n", "r.rec:6: expected: tap <object path> <button number>"},
        {head + "0.1 tap Canvas/BTN -1\n", "r.rec:6: expected: tap <object path> <button number>"},
        {head + "0.1 scale -1\n", kScale},
        // A game never plays these: zero or vanishing frames would make a replay endless at no
        // game time, and a scale past the engine's would run the physics without end.
        {head + "0\n", kDuration},
        {head + "0 x1000000000\n", kDuration},
        {head + "1e-300\n", kDuration},
        {head + "0.00009\n", kDuration},
        {head + "3601\n", kDuration},
        {head + "0.1 scale 1e300\n", kScale},
        {head + "0.1 scale 100.5\n", kScale},
        {head + "0.1 jump\n", "r.rec:6: unknown frame event 'jump'"},
        {head + "0.1 up\n0.1 \xff\x01\n", "r.rec:7: unknown frame event '\xEF\xBF\xBD?'"},
    };
    for (const auto& c : cases) {
        Recording r;
        std::string error;
        EXPECT_FALSE(parseRecording(c.text, "r.rec", r, &error)) << c.message;
        // The whole message is compared, so a change of wording or line number has to be made here
        // too.
        EXPECT_EQ(error, c.message);
    }
    Recording r;
    std::string error;
    // A carriage return, an empty line and doubled spaces are accepted, and = still finds the 0.1
    // from before the empty line.
    ASSERT_TRUE(parseRecording(head + "0.1 up\r\n\n=  x2\n", "r.rec", r, &error)) << error;
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[1].seconds, 0.1);
    EXPECT_EQ(r.frames[1].repeat, 2u);
}

TEST(InputRecording, OnlyRegularFilesAreRead) {
    Recording r;
    std::string error;
    // A directory exists but is no file to read, so it gets a different message from a missing
    // path.
    EXPECT_FALSE(loadRecording(sfs::temp_directory_path().string(), r, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(loadRecording(tempFile("missing.rec"), r, &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace wr
