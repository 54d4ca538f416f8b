#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/bounded_read.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_writer.h"

namespace wr {
namespace {

namespace sfs = std::filesystem;

/// A sink that holds every write until the test opens it, and keeps what it was given.
struct LatchedSink {
    // Guards the fields below, which the writer's thread and the test both use.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    // Counts writes begun, while serials and money record those let through; the difference is
    // what a held write looks like.
    int entered = 0;
    std::vector<std::uint64_t> serials;
    std::vector<int> money;

    // The returned function keeps a pointer to this object, so the sink must outlive the writer.
    // The tests declare it first for that reason.
    PrefsWriter::Sink sink() {
        return [this](const PrefsSnapshot& s, std::string*) {
            std::unique_lock lock(mutex);
            // Counted and announced before the wait, or waitForWrites would never see a held
            // write.
            ++entered;
            changed.notify_all();
            // Waiting gives up the mutex, which lets waitForWrites and release take it meanwhile.
            // Once open, the latch stays open and later writes pass straight through.
            changed.wait(lock, [this] { return open; });
            serials.push_back(s.serial);
            money.push_back(s.ints.at("TOTAL_GAME_MONEY"));
            return true;
        };
    }
    void waitForWrites(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered >= n; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

PrefsSnapshot moneyAt(std::uint64_t serial, int money) { return {serial, {{"TOTAL_GAME_MONEY", money}}, {}, nullptr}; }

TEST(PrefsWriter, SnapshotsThatArriveDuringAWriteComeDownToTheLast) {
    LatchedSink held;
    PrefsWriter writer(held.sink());
    writer.post(moneyAt(1, 50));
    // Without this, the first snapshot might still be waiting when the second arrives and be
    // replaced by it, and serial 1 would be missing below.
    held.waitForWrites(1);  // the first is in flight, held by the sink
    writer.post(moneyAt(2, 75));
    writer.post(moneyAt(3, 100));
    writer.post(moneyAt(4, 125));
    held.release();
    const PrefsWriter::Result r = writer.wait();
    // Serials 2 and 3 were each replaced while 1 was held. The lists are read without the mutex
    // because wait() has returned and nothing more was posted.
    EXPECT_EQ(held.serials, (std::vector<std::uint64_t>{1, 4}));
    EXPECT_EQ(held.money, (std::vector<int>{50, 125}));
    EXPECT_EQ(r.serial, 4u);
    EXPECT_TRUE(r.ok);
}

TEST(PrefsWriter, StoppingWritesWhatIsStillWaiting) {
    LatchedSink held;
    // Declared outside the block because it must still be joinable after the writer is gone.
    std::thread opener;
    {
        // Its destructor runs at the end of the block, possibly while the first write is still
        // held. The latch therefore has to be opened from another thread, or the destructor would
        // wait forever.
        PrefsWriter writer(held.sink());
        writer.post(moneyAt(1, 50));
        held.waitForWrites(1);
        writer.post(moneyAt(2, 75));
        writer.post(moneyAt(3, 100));
        // Opened before or after the writer is told to stop: either way the last one lands.
        opener = std::thread([&] { held.release(); });
    }
    // Destroying a thread that is still joinable ends the program.
    opener.join();
    EXPECT_EQ(held.serials, (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(held.money.back(), 100);
}

TEST(PrefsWriter, AFailedWriteIsTheResultUntilOneWorks) {
    bool fail = true;  // read only on the writer thread, changed while it is idle
    PrefsWriter writer([&](const PrefsSnapshot&, std::string* error) {
        if (fail) *error = "disk full";
        return !fail;
    });
    writer.post(moneyAt(1, 50));
    // Waiting also makes the writer idle, which the change to fail further down depends on.
    PrefsWriter::Result r = writer.wait();
    EXPECT_EQ(r.serial, 1u);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "disk full");
    fail = false;
    writer.post(moneyAt(2, 50));
    r = writer.wait();
    EXPECT_TRUE(r.ok);
    // A success clears the earlier error text as well as the flag.
    EXPECT_EQ(r.error, "");
}

struct BackgroundStore : ::testing::Test {
    sfs::path dir = sfs::temp_directory_path() /
                    ("wr-prefs-writer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    Log log;
    void SetUp() override { sfs::remove_all(dir); }
    void TearDown() override { sfs::remove_all(dir); }
    // Read as a person would look at the file: opening a second store would wait for the lock.
    int storedMoney() {
        std::string text, why;
        EXPECT_EQ(fs::readBounded((dir / "prefs.json").string(), PrefsStore::kMaxReadBytes, text), fs::ReadResult::Ok);
        PrefsStore reread;
        EXPECT_TRUE(reread.parse(text, &why)) << why;
        return reread.getInt("TOTAL_GAME_MONEY");
    }
    std::string temporary() const { return fs::temporaryPath((dir / "prefs.json").string()); }
};

TEST_F(BackgroundStore, ACleanShutdownLeavesTheLastFramesValuesOnDisk) {
    {
        PrefsStore s;
        ASSERT_TRUE(s.open(dir.string(), log, nullptr));
        s.writeInBackground();
        ASSERT_TRUE(s.writesInBackground());
        for (int frame = 1; frame <= 200; ++frame) {
            s.setInt("TOTAL_GAME_MONEY", frame * 25);
            s.flushIfDirty();
        }
    }
    EXPECT_EQ(storedMoney(), 5000);
    EXPECT_FALSE(sfs::exists(temporary()));
}

TEST_F(BackgroundStore, SettleWaitsForTheLastWriteAndSaysWhetherItLanded) {
    PrefsStore s;
    ASSERT_TRUE(s.open(dir.string(), log, nullptr));
    s.writeInBackground();
    s.setInt("TOTAL_GAME_MONEY", 75);
    s.flushIfDirty();
    EXPECT_TRUE(s.settle());
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(storedMoney(), 75);
    s.setInt("TOTAL_GAME_MONEY", 100);
    EXPECT_TRUE(s.dirty());
    // Even in background mode flush waits for the write, so the file can be read right after it.
    EXPECT_TRUE(s.flush());  // focus loss: written and waited for
    EXPECT_EQ(storedMoney(), 100);
}

TEST_F(BackgroundStore, AFailingSaveIsToldOnceFromTheFrameRetriedAndToldWhenItRecovers) {
    PrefsStore s;
    ASSERT_TRUE(s.open(dir.string(), log, nullptr));
    s.writeInBackground();
    sfs::create_directory(temporary());  // the temporary file cannot be made
    s.setInt("TOTAL_GAME_MONEY", 5);
    s.flushIfDirty();
    EXPECT_FALSE(s.settle());
    EXPECT_TRUE(s.dirty());
    const std::string failed = "Progress not saved: cannot write " + temporary() + ": Is a directory";
    EXPECT_EQ(s.saveError(), failed);
    EXPECT_FALSE(s.flushIfDirty());  // nothing changed, yet the failed write is handed over again
    EXPECT_FALSE(s.settle());
    sfs::remove(temporary());
    EXPECT_FALSE(s.flushIfDirty());  // the retry is under way; the last result still failed
    EXPECT_TRUE(s.settle());
    EXPECT_EQ(s.saveError(), "");
    EXPECT_EQ(log.lines(), (std::deque<std::string>{failed, "Progress saved again"}));
    EXPECT_EQ(storedMoney(), 5);
}

}  // namespace
}  // namespace wr
