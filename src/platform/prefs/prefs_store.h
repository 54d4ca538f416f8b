#pragma once
// The preference store: integers and floats by key, kept in memory and written crash-safe
// to <data folder>/prefs.json at the end of every frame that changed something. On the desktop
// the game hands each frame's snapshot to a writer thread (writeInBackground) so the frame never
// waits on the disk; the browser, without threads, writes from the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <span>

#include "platform/prefs/prefs_ranges.h"
#include "platform/prefs/prefs_snapshot.h"

#if !defined(__EMSCRIPTEN__)
#define WR_PREFS_WRITER_THREAD 1
#endif

namespace wr {

class Log;
class PrefsWriter;

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    /// The most the store ever writes (compact): a real store is a few KB. A store is accepted
    /// only when its keys the game does not keep, beside the most every key it keeps could
    /// take, fit this; so whatever it accepts, plus all it writes itself, it reads back.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    /// The most it reads: room for a store written spaced out by hand or an older version.
    static constexpr std::size_t kMaxReadBytes = 4u << 20;

    PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    /// Waits for the writer's last write.
    ~PrefsStore();

    /// What the screen says when a run cannot save at all.
    static constexpr const char* kCannotSaveNotice = "Progress cannot be saved this time";

    /// Binds the store to `folder` (created if missing), takes the folder's lock for as long
    /// as the store is bound to it, and loads it. A damaged file is set aside as
    /// prefs.json.bad-<time> and reported in `log`. A file that cannot be read, or a folder
    /// that takes no new file, leaves the store playing without writing (writesNothing).
    /// Returns false with a one-line `error` when the folder cannot be created or used, or
    /// when another game holds its lock.
    bool open(const std::string& folder, Log& log, std::string* error);
    /// The file the store lives in, inside its folder (default prefs.json); call before open.
    void setFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& fileName() const { return fileName_; }
    /// Opens another file of the folder `from` holds, taking over its lock so no other game
    /// can slip in between; `from` waits for its last write and writes nothing ever again.
    bool openAfter(PrefsStore& from, const std::string& fileName, Log& log, std::string* error);
    /// From now on nothing is written: the store on disk was not read (or belongs to another
    /// game). `notice` is what the screen shows; saveError gives it with `why`, logged once.
    void writeNothing(const std::string& notice, const std::string& why);
    /// The screen's notice when this run writes nothing, else empty.
    const std::string& writesNothing() const { return noSave_; }
    /// From now on writes go through a writer thread (desktop, an opened folder; the browser
    /// build has no threads and keeps writing from the frame). Call after open.
    void writeInBackground();
    bool writesInBackground() const;
    /// Forgets every value (memory only until the next flush).
    void clear();
    /// The keys the game keeps and their ranges (the table outlives the store); call before
    /// open or parse. Values out of range are clamped as they load, with a log line each.
    void setRanges(std::span<const PrefsRange> rows);
    /// Bytes the keys the game does not keep may take (each counted at maxEntryBytes).
    std::size_t foreignRoom() const;
    /// Where parse's lines go when the store has no folder (a replay's prefs).
    void setLog(Log& log) { log_ = &log; }

    /// A key never written reads 0 (a kept key found in the other section of the file was
    /// moved to its own as it loaded).
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    /// Changes not yet known to be on disk (handed to the writer counts until it wrote them).
    bool dirty() const;
    /// The end of a frame: writes the file if something changed since the last write (with a
    /// writer: hands it a snapshot, goes on, and takes in what its last write did); false while
    /// saving fails. A failed write is tried again at the next call.
    bool flushIfDirty();
    /// Writes the file now and waits for it: temporary file, flushed to disk, renamed over
    /// prefs.json, folder synced.
    bool flush();
    /// The end of a run: hands over what is unsaved and waits until the writer is done; false
    /// when progress is left unsaved.
    bool settle();
    /// The serial the next snapshot will carry (tools trace it beside a frame's values).
    std::uint64_t nextSerial() const { return handedOut_ + 1; }
    /// Told, from the thread that wrote it, the serial of every snapshot written (tools only).
    void setWriteListener(std::function<void(std::uint64_t serial)> listener);

    /// Every value, those the game keeps and those it only carries (a copy: for dumps and tools).
    PrefsInts ints() const;
    PrefsFloats floats() const;
    const std::string& folder() const { return folder_; }
    /// "Progress not saved: <why>" while the last write failed, else empty.
    const std::string& saveError() const { return saveError_; }
    /// Where a damaged file found at open was moved, or empty.
    const std::string& setAsidePath() const { return setAside_; }

    /// Parses the file format; false with a reason on anything malformed or too large.
    /// Values out of their range are clamped, each with a line in the log.
    bool parse(const std::string& text, std::string* why);
    std::string serialise() const;

private:
    /// Takes in the writer's last result (`wait`: once it is idle; else only if its lock is
    /// free): the save error, and the log lines when it changes.
    void takeResult(bool wait);
    /// Where a write ends up: error and log lines as saving fails or works again.
    void noteWrite(bool ok, const std::string& error);

    // Game code reads a few keys every frame: the last answers are kept by key, as pointers into
    // the maps (a value changed in place shows through; adding a key or replacing the maps forgets them).
    template <class T>
    struct Remembered {
        char key[48];
        std::size_t length = 0;  // 0: empty
        const T* value = nullptr;  // null: the key is not there
        std::uint64_t shape = 0;
    };
    static constexpr std::size_t kRemembered = 64;
    template <class T, class Map>
    const T* lookUp(Remembered<T>* memo, const Map& live, const Map* other, std::string_view key) const;
    void reshaped() { ++shape_; }

    PrefsInts ints_;
    PrefsFloats floats_;
    mutable Remembered<int> intMemo_[kRemembered];
    mutable Remembered<float> floatMemo_[kRemembered];
    std::uint64_t shape_ = 1;  ///< changes whenever a key is added or the maps are replaced
    // Keys with no range that came with the file: a saving frame hands them on by pointer,
    // so a store full of them costs a frame no more than an empty one.
    std::shared_ptr<const PrefsOthers> others_;
    std::span<const PrefsRange> ranges_;
    std::size_t keptBytes_ = 0;  ///< maxBytesOfKept(ranges_)
    std::string folder_;
    std::string fileName_ = kFileName;
    int handedLock_ = -1;  ///< openAfter's lock, taken by the open that follows
    std::string setAside_;
    std::string saveError_;
    Log* log_ = nullptr;
    bool dirty_ = false;
    bool writeFailedReported_ = false;
    std::uint64_t handedOut_ = 0;  ///< serial of the last snapshot taken
    std::uint64_t resultSeen_ = 0;  ///< serial of the last write result taken in
    std::uint64_t saved_ = 0;       ///< serial of the last snapshot known to be on disk
    std::function<void(std::uint64_t)> listener_;
    std::string noSave_;
    // Held while bound to a folder; declared before the writer so its last write lands first.
    struct FolderLock {
        int fd = -1;
        FolderLock() = default;
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        ~FolderLock() { release(); }
        void release();
    } lock_;
#if WR_PREFS_WRITER_THREAD
    // The copy a busy writer could not take: handed over again next frame unless the values
    // changed since, so a retry in a frame that changed nothing copies nothing.
    std::optional<PrefsSnapshot> unposted_;
    bool changedSinceCopy_ = false;
    std::unique_ptr<PrefsWriter> writer_;  // last: its thread stops before the rest goes
#endif
};

}  // namespace wr
