/*
 * Keeps ints and floats in sorted maps, loads them from one JSON file and writes them back whole.
 * Keys without a range in the table go to the shared read-only maps behind others_, and the live
 * maps win over them at reads and at writing. Each state written gets a serial from handedOut_;
 * comparing it with resultSeen_ and saved_ tells what is pending, failed or on disk. Both the
 * frame's own writes and the writer's results end in noteWrite, which keeps the error and logs its
 * changes. setRanges has to come before open or parse, and writeInBackground after open.
 */
#include "platform/prefs/prefs_store.h"

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/bounded_read.h"
#include "platform/core/float_text.h"
#include "platform/core/json_depth.h"
#include "platform/core/safe_text.h"
#include "platform/core/log.h"
#include "platform/prefs/atomic_file.h"
#if WR_PREFS_WRITER_THREAD
#include "platform/prefs/prefs_writer.h"
#endif

namespace wr {

using nlohmann::json;

namespace {

// {"format":1,"int":{},"float":{}} and its newline.
constexpr std::size_t kFrameBytes = 40;

std::string keyText(const std::string& key) { return "\"" + shownName(key) + "\""; }

// Whole bounds print without a fraction, so 100.0 gives "100"; the 1e15 limit keeps the cast well
// inside a long long. Other bounds are narrowed to float and go through shortestText.
std::string boundText(double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return shortestText(static_cast<float>(v));
}

// The stamp is UTC to the second, so two damaged files within one second would get the same name.
// Names that open for reading are taken: the second try ends in "-2", the next in "-3".
std::string badFileName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = path + ".bad-" + stamp;
    for (int n = 2; std::FILE* f = std::fopen(name.c_str(), "rb"); ++n) {
        std::fclose(f);
        name = path + ".bad-" + stamp + "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

PrefsStore::PrefsStore() = default;

// Defined here and not in the header, where PrefsWriter is only declared: unique_ptr needs the
// whole type to delete it.
PrefsStore::~PrefsStore() = default;

bool PrefsStore::writesInBackground() const {
#if WR_PREFS_WRITER_THREAD
    return writer_ != nullptr;
#else
    return false;
#endif
}

void PrefsStore::writeInBackground() {
#if WR_PREFS_WRITER_THREAD
    // Does nothing when a writer already runs, when no folder is bound or when writing is barred,
    // so a second call is harmless and a memory-only store never gets a thread.
    if (writer_ || folder_.empty() || !noSave_.empty()) return;
    // Captured by value, so the writer's thread never reads folder_ or fileName_, which the game's
    // thread may change.
    const std::string path = fs::joinPath(folder_, fileName_);
    writer_ = std::make_unique<PrefsWriter>([path](const PrefsSnapshot& s, std::string* error) {
        return fs::writeFileAtomic(path, serialisePrefs(s.ints, s.floats, s.others.get()), error);
    });
    // A listener set before the writer existed is passed on here; setWriteListener covers the
    // other order.
    if (listener_) writer_->setListener(listener_);
#endif
}

void PrefsStore::setWriteListener(std::function<void(std::uint64_t)> listener) {
    // Kept even when a writer has it too: flush without a writer calls it directly, and a writer
    // made later takes it from here.
    listener_ = std::move(listener);
#if WR_PREFS_WRITER_THREAD
    if (writer_) writer_->setListener(listener_);
#endif
}

// Closing the descriptor is what gives up the lock. Setting fd to -1 makes a second call harmless,
// as when open releases and the destructor follows.
void PrefsStore::FolderLock::release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A non-empty noSave_ is the switch that flush, flushIfDirty and writeInBackground test, so
// `notice` must not be empty. Changes made afterwards still set dirty_, and settle then reports
// them as unsaved.
void PrefsStore::writeNothing(const std::string& notice, const std::string& why) {
    noSave_ = notice;
    saveError_ = why.empty() ? notice : notice + ": " + why;
    if (log_) log_->write(saveError_);
    writeFailedReported_ = true;
}

// The order matters: the old store writes what it has, its writer ends, and only then does the
// lock's descriptor change hands. The folder name is copied first because `from` loses it on the
// way.
bool PrefsStore::openAfter(PrefsStore& from, const std::string& fileName, Log& log, std::string* error) {
    from.settle();
#if WR_PREFS_WRITER_THREAD
    from.writer_.reset();
    writer_.reset();
#endif
    const std::string folder = from.folder_;
    int fd = from.lock_.fd;
    // Ownership moves with the number: left in place, the old store's release would close a
    // descriptor this store now holds.
    from.lock_.fd = -1;
    // The finished store is closed for good: nothing it still holds reaches its file.
    from.folder_.clear();
    // An empty folder alone would make flush take the old store for a memory-only one and report
    // success; with this set, it returns false.
    from.noSave_ = "closed";
    handedLock_ = fd;
    fileName_ = fileName;
    return open(folder, log, error);
}

// Drops the old binding and values first, then takes the folder, the lock and the file in that
// order. folder_ is set only once the lock is held, so a failure before that leaves a store that
// touches no file.
bool PrefsStore::open(const std::string& folder, Log& log, std::string* error) {
#if WR_PREFS_WRITER_THREAD
    writer_.reset();  // what it was writing lands in the old folder first
#endif
    // A lock handed over by openAfter is kept: releasing it would let another game in.
    const int handed = std::exchange(handedLock_, -1);
    lock_.release();
    log_ = &log;
    clear();
    setAside_.clear();
    noSave_.clear();
    saveError_.clear();
    writeFailedReported_ = false;
    folder_.clear();
    dirty_ = false;
    // Serials run on across files and never restart. A write still owed to the old file is
    // forgotten: with handedOut_ at 7 and saved_ at 6, both marks become 7 and dirty() starts out
    // false.
    saved_ = resultSeen_ = handedOut_;
    if (!fs::ensureFolder(folder, error)) {
        // The handed descriptor is not in lock_ yet, so nothing else would close it on this way
        // out.
        if (handed >= 0) ::close(handed);
        return false;
    }
    // One game per folder: a second would write over the first's progress with its own.
    lock_.fd = handed >= 0 ? handed : fs::lockFolder(folder, nullptr, error);
    if (lock_.fd < 0) return false;
    folder_ = folder;
    const std::string path = fs::joinPath(folder_, fileName_);
    std::string notWritable;
    const bool writable = fs::folderWritable(folder_, &notWritable);
    // Done only under the lock, when no other game in this folder can be in the middle of a write
    // that uses such a temporary.
    if (writable) fs::removeStaleTemporaries(path);
    std::string text;
    const fs::ReadResult read = fs::readBounded(path, kMaxReadBytes, text);
    // What could not be read is never written over: this run plays on without saving.
    if (read == fs::ReadResult::Unreadable) {
        // Still a successful open: the folder and its lock stay held, the values stay empty, and
        // the bar on writing protects the unread file.
        writeNothing(kCannotSaveNotice, "cannot read " + shownName(path, 200));
        return true;
    }
    std::string why;
    // A missing file is a normal first run, but an empty one counts as damaged. parse runs only on
    // text that was read whole.
    const bool loaded = read == fs::ReadResult::Missing || (read == fs::ReadResult::Ok && !text.empty() && parse(text, &why));
    if (loaded) {
        // The loaded values stay in use; only saving is switched off.
        if (!writable) writeNothing(kCannotSaveNotice, shownName(notWritable, 300));
        return true;
    }
    if (read == fs::ReadResult::Ok && text.empty()) why = "the file is empty";
    else if (read != fs::ReadResult::Ok) why = "the file is " + fs::readProblem(read, kMaxReadBytes);
    // Never silently replace progress: keep the damaged file for a person to look at.
    clear();
    const std::string aside = badFileName(path);
    std::string renameError;
    // Moving the file frees its name, so the next write creates a new one instead of replacing the
    // damaged one.
    if (fs::renameFile(path, aside, &renameError)) {
        setAside_ = aside;
        log.write("Damaged " + shownName(path, 200) + " (" + why + ") kept as " + shownName(aside, 200) +
                  "; starting from first-run values");
    } else {
        // The damaged file still has its name, and a later flush would write over it. Unbinding
        // the folder rules that out, and the lock goes with it.
        folder_.clear();
        lock_.release();
        if (error) *error = "damaged " + shownName(path, 200) + " (" + why + ") and " + shownName(renameError, 300);
        return false;
    }
    return true;
}

// Only the span is kept, so the rows must outlive the store. The byte total is worked out once
// here for foreignRoom.
void PrefsStore::setRanges(std::span<const PrefsRange> rows) {
    ranges_ = rows;
    keptBytes_ = maxBytesOfKept(rows);
}

// What is left of the 1 MiB limit: with 8000 bytes for the kept keys, 1048576 - 8000 - 40 =
// 1040536. The sizes are unsigned, so the table's total has to stay below the limit less the
// frame.
std::size_t PrefsStore::foreignRoom() const { return kMaxFileBytes - keptBytes_ - kFrameBytes; }

// dirty_ is left alone, so the emptied state reaches the disk only with a later change or an
// explicit flush. reshaped must follow, since remembered answers point into the entries just
// freed.
void PrefsStore::clear() {
    ints_.clear();
    floats_.clear();
    others_.reset();
    reshaped();
}

namespace {

// The live map is asked first, so its value hides one of the same key in `other`, which may be
// null. The result points into a map and is good only while that entry exists.
template <class Map>
const typename Map::mapped_type* findIn(const Map& live, const Map* other, std::string_view key) {
    if (const auto it = live.find(key); it != live.end()) return &it->second;
    if (!other) return nullptr;
    const auto it = other->find(key);
    return it == other->end() ? nullptr : &it->second;
}

// Starts from `other` and lets live values overwrite: {a:1, b:2} under {b:5} gives {a:1, b:5}.
template <class Map>
Map merged(const Map& live, const Map* other) {
    if (!other) return live;
    Map out = *other;
    for (const auto& [k, v] : live) out.insert_or_assign(k, v);
    return out;
}

}  // namespace

PrefsInts PrefsStore::ints() const { return merged(ints_, others_ ? &others_->ints : nullptr); }

PrefsFloats PrefsStore::floats() const { return merged(floats_, others_ ? &others_->floats : nullptr); }

// A small cache in front of findIn, one slot per hash with no chaining: a colliding key just takes
// the slot over. Missing keys are remembered as well, as null. The const getters write to it, so
// reads from several threads need a lock outside.
template <class T, class Map>
const T* PrefsStore::lookUp(Remembered<T>* memo, const Map& live, const Map* other, std::string_view key) const {
    // Length 0 marks an empty slot, and a key above 48 bytes does not fit one; both kinds go
    // straight to the maps.
    if (key.empty() || key.size() > sizeof(memo->key)) return findIn(live, other, key);
    // Keys share long prefixes ("PLAYER_BUFFER_SPEED_MIN"): their length and ends tell them apart.
    const std::size_t n = std::min<std::size_t>(key.size(), 8);
    // "PLAYER_BUFFER_SPEED_MIN" gives head "PLAYER_B" and tail "PEED_MIN". A key under 8 bytes
    // fills both with the same bytes, and the zeroes set here pad the rest.
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, key.data(), n);
    std::memcpy(&tail, key.data() + key.size() - n, n);
    const std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ key.size();
    // The shift folds high bits into the low six, the only ones that the remainder by 64 keeps.
    Remembered<T>& m = memo[(h ^ (h >> 29)) % kRemembered];
    // The hash only picks the slot; length and bytes decide whether it is this key. An older shape
    // means the pointer may be stale, so it is not used.
    if (m.shape == shape_ && m.length == key.size() && std::memcmp(m.key, key.data(), key.size()) == 0) return m.value;
    const T* v = findIn(live, other, key);
    std::memcpy(m.key, key.data(), key.size());
    m.length = key.size();
    m.value = v;
    m.shape = shape_;
    return v;
}

int PrefsStore::getInt(std::string_view key) const {
    const int* v = lookUp(intMemo_, ints_, others_ ? &others_->ints : nullptr, key);
    return v ? *v : 0;
}

float PrefsStore::getFloat(std::string_view key) const {
    const float* v = lookUp(floatMemo_, floats_, others_ ? &others_->floats : nullptr, key);
    return v ? *v : 0.0f;
}

// Setting an equal value leaves the store clean, so a frame that repeats its values causes no
// write. A change in place keeps remembered pointers good, because map entries do not move.
void PrefsStore::setInt(std::string_view key, int value) {
    const auto it = ints_.find(key);
    if (it != ints_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        // A value equal to the carried one needs no live entry. The live map passed is an empty
        // temporary, so the pointer found can only lead into others_ and outlives the call.
        if (const int* old = findIn(PrefsInts{}, others_ ? &others_->ints : nullptr, key); old && *old == value) return;
        ints_.emplace(std::string(key), value);
        // The key may be remembered as missing, or as the value in others_; without this, getInt
        // would go on giving that old answer.
        reshaped();
    }
    dirty_ = true;
#if WR_PREFS_WRITER_THREAD
    // Marks a snapshot waiting in unposted_ as out of date, so the next flushIfDirty copies the
    // maps again.
    changedSinceCopy_ = true;
#endif
}

void PrefsStore::setFloat(std::string_view key, float value) {
    const auto it = floats_.find(key);
    if (it != floats_.end()) {
        // NaN never equals itself; without the second test, setting NaN each frame would mean a
        // write each frame.
        if (it->second == value || (std::isnan(it->second) && std::isnan(value))) return;
        it->second = value;
    } else {
        if (const float* old = findIn(PrefsFloats{}, others_ ? &others_->floats : nullptr, key); old && *old == value) return;
        floats_.emplace(std::string(key), value);
        reshaped();
    }
    dirty_ = true;
#if WR_PREFS_WRITER_THREAD
    changedSinceCopy_ = true;
#endif
}

// Two kinds of unsaved: a change in no snapshot yet, or a snapshot not confirmed. With handedOut_
// at 5 and saved_ at 4, snapshot 5 is in flight or has failed.
bool PrefsStore::dirty() const { return dirty_ || saved_ < handedOut_; }

void PrefsStore::noteWrite(bool ok, const std::string& error) {
    if (!ok) {
        // Keep the change and try again at the next frame; say so once.
        saveError_ = "Progress not saved: " + shownName(error, 300);
        // A disk that stays full gives one log line, not one a frame; the flag falls at the next
        // success, which logs the recovery once.
        if (!writeFailedReported_ && log_) log_->write(saveError_);
        writeFailedReported_ = true;
        return;
    }
    if (writeFailedReported_ && log_) log_->write("Progress saved again");
    writeFailedReported_ = false;
    saveError_.clear();
}

// Needs a writer when threads are built in. With `wait` it blocks until the writer is idle, else
// it only looks.
void PrefsStore::takeResult(bool wait) {
#if WR_PREFS_WRITER_THREAD
    const std::optional<PrefsWriter::Result> last = wait ? std::optional(writer_->wait()) : writer_->tryLast();
    if (!last) return;  // the writer holds the lock: next frame
    const PrefsWriter::Result& r = *last;
    // The same result is there frame after frame until a newer write ends, and is taken in once.
    if (r.serial == resultSeen_) return;
    resultSeen_ = r.serial;
    // After a failure saved_ stays behind handedOut_, which keeps dirty() true and brings the
    // retry.
    if (r.ok) saved_ = r.serial;
    noteWrite(r.ok, r.error);
#else
    (void)wait;  // no writer in this build
#endif
}

bool PrefsStore::flushIfDirty() {
    if (!noSave_.empty()) return false;
    if (!writesInBackground()) return dirty() ? flush() : true;
#if WR_PREFS_WRITER_THREAD
    takeResult(false);
    // A write that failed with nothing newer behind it is tried again with what is here now.
    const bool lastFailed = resultSeen_ == handedOut_ && saved_ < handedOut_;
    // With handedOut_ at 5, resultSeen_ 5 and saved_ 4 mean write 5 failed, so a new snapshot goes
    // out. With resultSeen_ still 4 it is only under way, and nothing is sent again.
    if (dirty_ || lastFailed) {
        // The serial is taken up only once the writer accepts. After a refusal with handedOut_ at
        // 5, the waiting copy and any fresher one that replaces it both carry 6.
        if (!unposted_ || changedSinceCopy_) unposted_ = PrefsSnapshot{handedOut_ + 1, ints_, floats_, others_};
        changedSinceCopy_ = false;
        if (writer_->tryPost(*unposted_)) {  // else the writer holds its lock: still dirty, next frame
            unposted_.reset();
            ++handedOut_;
            dirty_ = false;
        }
    }
#endif
    // Tells of the last result taken in, not of the snapshot just posted, so with a writer a
    // failure shows in a later frame.
    return saveError_.empty();
}

bool PrefsStore::flush() {
    if (!noSave_.empty()) return false;  // still dirty: the run ends saying so
    if (folder_.empty()) {  // memory-only store (tests, tools)
        dirty_ = false;
        return true;
    }
#if WR_PREFS_WRITER_THREAD
    if (writer_) {
        // From here the serial carries the change: if this write fails, saved_ stays below
        // handedOut_ and dirty() still holds.
        dirty_ = false;
        unposted_.reset();  // this one is newer
        writer_->post({++handedOut_, ints_, floats_, others_});
        takeResult(true);
        // True only if this very snapshot landed; an earlier success does not count.
        return saved_ == handedOut_;
    }
#endif
    // Written from here, so the values need no copy.
    const std::uint64_t serial = ++handedOut_;
    std::string error;
    const bool ok = fs::writeFileAtomic(fs::joinPath(folder_, fileName_), serialise(), &error);
    noteWrite(ok, error);
    if (!ok) return false;  // still dirty: the next frame tries again
    dirty_ = false;
    saved_ = serial;
    if (listener_) listener_(serial);
    return true;
}

bool PrefsStore::settle() {
    if (!writesInBackground()) return flushIfDirty();
#if WR_PREFS_WRITER_THREAD
    // Waits first, so that dirty() below judges by finished writes: a snapshot that just landed is
    // not written twice, and a failed one gets another try.
    takeResult(true);
    if (dirty() && !flush()) return false;  // what is left, or a retry of a failed write
#endif
    return !dirty();
}

std::string PrefsStore::serialise() const { return serialisePrefs(ints_, floats_, others_.get()); }

// Works from its arguments alone, so the writer's thread can run it on a snapshot while the game
// changes the store. Carried values go in first and the game's own replace them.
std::string serialisePrefs(const PrefsInts& intValues, const PrefsFloats& floatValues, const PrefsOthers* others) {
    json ints = json::object();
    if (others)
        for (const auto& [k, v] : others->ints) ints[k] = v;
    for (const auto& [k, v] : intValues) ints[k] = v;
    json floats = json::object();
    const auto putFloat = [&floats](const std::string& k, float v) {
        // Going through the short text keeps the file readable: 0.1f widened directly would print
        // as 0.10000000149011612. JSON has no NaN or infinity; the library would write null, which
        // parse refuses, so those become 0.0.
        if (std::isfinite(v)) floats[k] = std::strtod(shortestText(v).c_str(), nullptr);
        else floats[k] = 0.0;
    };
    if (others)
        for (const auto& [k, v] : others->floats) putFloat(k, v);
    for (const auto& [k, v] : floatValues) putFloat(k, v);
    // In the dump below, `replace` turns bytes of a key that are not valid UTF-8 into a
    // replacement character, where the default would throw.
    json doc = {{"format", 1}, {"int", ints}, {"float", floats}};
    // Compact: the size limit on what is read counts these bytes.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// All or nothing: values are gathered in locals and moved into the store only after the last
// check, so a refused text leaves the old values. dirty_ is not set, so corrected values reach the
// file with the next write.
bool PrefsStore::parse(const std::string& text, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // open already bounds its read, but parse is also called on its own with text from elsewhere.
    if (text.size() > kMaxReadBytes) return fail("the file is " + fs::readProblem(fs::ReadResult::TooLarge, kMaxReadBytes));
    if (!jsonNestsWithin(text, 32)) return fail("nests too deep");
    // A second value for a key would silently replace the first: "int" twice resets progress.
    std::vector<std::set<std::string>> keysOpen;
    std::string duplicate;
    // One set of keys per open object, so a name may recur in different ones:
    // {"int":{"a":1},"float":{"a":2}} passes, {"int":{"a":1,"a":2}} does not. Returning true keeps
    // every value; only the first repeat is noted.
    const json::parser_callback_t noteKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) keysOpen.emplace_back();
        else if (event == json::parse_event_t::object_end && !keysOpen.empty()) keysOpen.pop_back();
        else if (event == json::parse_event_t::key && !keysOpen.empty() && duplicate.empty() &&
                 !keysOpen.back().insert(parsed.get<std::string>()).second)
            duplicate = parsed.get<std::string>();
        return true;
    };
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    const json doc = json::parse(text, noteKeys, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!duplicate.empty()) return fail("the key " + keyText(duplicate) + " appears twice");
    if (!doc.is_object()) return fail("not a JSON object");
    // A file with no "format" at all is read as format 1.
    if (doc.contains("format") && doc["format"] != 1) return fail("unknown format");
    PrefsInts ints;
    PrefsFloats floats;
    std::vector<std::string> clamped;
    // A kept key out of its range (even past what an int or a float holds) is read at its
    // nearest bound; the rest of the save is still good.
    const auto clampKept = [&](const std::string& key, const json& v, const PrefsRange& r, double& d) {
        // For a range of 0 to 100, a stored 250 becomes 100 and -5 becomes 0, each with a line
        // saved for the log.
        if (d >= r.min && d <= r.max) return;
        d = d < r.min ? r.min : r.max;
        clamped.push_back("Stored " + keyText(key) + " " + shownName(v.dump(), 40) + " is out of its range (" +
                          boundText(r.min) + " to " + boundText(r.max) + "): read as " +
                          (r.type == PrefsType::Int ? std::to_string(static_cast<int>(d)) : shortestText(static_cast<float>(d))));
    };
    // A kept key under the other section: an older or hand-edited file, moved over below.
    struct Stray {
        std::string key;
        // Points into `doc`, which lives until parse returns.
        const json* value;
        PrefsType into;
    };
    std::vector<Stray> strays;
    if (doc.contains("int")) {
        if (!doc["int"].is_object()) return fail("\"int\" is not an object");
        for (const auto& [k, v] : doc["int"].items()) {
            // Moves a key only if the table knows it solely as a float; one listed under both
            // types stays where it is.
            if (!findRange(ranges_, k, PrefsType::Int) && findRange(ranges_, k, PrefsType::Float)) {
                if (!v.is_number()) return fail(keyText(k) + " is not a number");
                strays.push_back({k, &v, PrefsType::Float});
                continue;
            }
            // 3.0 passes as an integer, 3.5 does not.
            const bool whole = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
            if (!whole) return fail(keyText(k) + " is not an integer");
            // Unsigned is asked first because the library counts it as an integer too:
            // 18446744073709551615 read as a long long would be -1 and clamp to the wrong end.
            double d = v.is_number_unsigned() ? static_cast<double>(v.get<unsigned long long>())
                       : v.is_number_integer() ? static_cast<double>(v.get<long long>())
                                               : v.get<double>();
            if (const PrefsRange* r = findRange(ranges_, k, PrefsType::Int)) {
                clampKept(k, v, *r, d);
                d = std::clamp(std::round(d), -2147483648.0, 2147483647.0);  // a table bound past an int
            } else if (d < -2147483648.0 || d > 2147483647.0) {
                // A key the game does not keep has no range to clamp to, and a changed value could
                // not be written back as it was, so the file is refused.
                return fail(keyText(k) + " is out of range");
            }
            ints[k] = static_cast<int>(d);
        }
    }
    if (doc.contains("float")) {
        if (!doc["float"].is_object()) return fail("\"float\" is not an object");
        for (const auto& [k, v] : doc["float"].items()) {
            if (!v.is_number()) return fail(keyText(k) + " is not a number");
            if (!findRange(ranges_, k, PrefsType::Float) && findRange(ranges_, k, PrefsType::Int)) {
                strays.push_back({k, &v, PrefsType::Int});
                continue;
            }
            double d = v.get<double>();
            if (const PrefsRange* r = findRange(ranges_, k, PrefsType::Float)) clampKept(k, v, *r, d);
            float f = 0.0f;
            // Only what a float cannot hold fails here, such as 1e300 under a key with no range.
            if (!toFiniteFloat(d, f)) return fail(keyText(k) + " is out of range");
            floats[k] = f;
        }
    }
    // Taken when the value converts exactly and fits its range; else read at the nearest
    // value the key can hold, as for a value out of range. The key's own section wins.
    for (const Stray& st : strays) {
        // Never null: a stray is recorded only after this same lookup found a row. The loop runs
        // after both sections are read, so the test below sees the key's own value whichever
        // section came first.
        const PrefsRange& r = *findRange(ranges_, st.key, st.into);
        const bool toInt = st.into == PrefsType::Int;
        const std::string where = toInt ? "\"float\"" : "\"int\"";
        const std::string shown = "Stored " + keyText(st.key) + " " + shownName(st.value->dump(), 40) + " is under " + where;
        if (toInt ? ints.count(st.key) != 0 : floats.count(st.key) != 0) {
            clamped.push_back(shown + ", where the game does not keep it: dropped for the one under " +
                              (toInt ? "\"int\"" : "\"float\""));
            continue;
        }
        const double d = st.value->get<double>();
        // An int key with range 0 to 10 and a stored 2.6 rounds to 3, differs from the original
        // and is logged as inexact; 4.0 stays 4 and is exact.
        const double near = std::clamp(toInt ? std::round(d) : d, r.min, r.max);
        std::string read;
        if (toInt) {
            const int n = static_cast<int>(std::clamp(near, -2147483648.0, 2147483647.0));
            ints[st.key] = n;
            read = "the int " + std::to_string(n);
        } else {
            float f = 0.0f;
            if (!toFiniteFloat(near, f)) f = near < 0 ? -FLT_MAX : FLT_MAX;
            floats[st.key] = f;
            read = "the float " + shortestText(f);
        }
        // A float can lose digits without leaving its range: 16777217 is stored as 16777216, so
        // the comparison is made with what was kept.
        const bool exact = near == d && (toInt || static_cast<double>(floats[st.key]) == d);
        clamped.push_back(shown + (exact ? ": read as " : ", which is not exactly a value its own section holds in its range (" +
                                                             boundText(r.min) + " to " + boundText(r.max) + "): read as ") +
                          read);
    }
    // What the game does not keep stays as it is and is written back; with room for everything
    // it keeps at its longest, the file it writes is never one it refuses.
    std::size_t foreign = 0;
    for (const auto& [k, v] : ints)
        if (!findRange(ranges_, k, PrefsType::Int)) foreign += maxEntryBytes(k);
    for (const auto& [k, v] : floats)
        if (!findRange(ranges_, k, PrefsType::Float)) foreign += maxEntryBytes(k);
    // Exactly filling the room is still accepted. The message cuts to whole KB, so 1040536 bytes
    // read as 1016.
    if (foreign > foreignRoom())
        return fail("its keys the game does not keep take more than " + std::to_string(foreignRoom() >> 10) + " KB");
    auto others = std::make_shared<PrefsOthers>();
    // Entries move over as whole nodes, with no string copied. The iterator steps on before its
    // node leaves the map, since afterwards it could not be used to go on.
    for (auto it = ints.begin(); it != ints.end();) {
        if (findRange(ranges_, it->first, PrefsType::Int)) ++it;
        else others->ints.insert(ints.extract(it++));
    }
    for (auto it = floats.begin(); it != floats.end();) {
        if (findRange(ranges_, it->first, PrefsType::Float)) ++it;
        else others->floats.insert(floats.extract(it++));
    }
    ints_ = std::move(ints);
    floats_ = std::move(floats);
    others_.reset();
    // Left null when there is nothing to carry, which readers and the serialiser take as no second
    // map.
    if (!others->ints.empty() || !others->floats.empty()) others_ = std::move(others);
    reshaped();
    if (log_) {
        // A file of nothing but bad values must not flood the log.
        constexpr std::size_t kShown = 20;
        // With 25 lines gathered, 20 are written and one more says 5 are left.
        for (std::size_t i = 0; i < clamped.size() && i < kShown; ++i) log_->write(clamped[i]);
        if (clamped.size() > kShown) log_->write("... and " + std::to_string(clamped.size() - kShown) + " more stored values out of range");
    }
    return true;
}

}  // namespace wr
