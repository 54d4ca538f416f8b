/*
 * Writes snapshots on a thread of its own, so that a frame need not wait for the disk. A single
 * slot holds the next snapshot: post and tryPost fill it and wake run, which empties it, writes
 * with the lock released and records the result for wait and tryLast. mutex_ guards the slot, the
 * flags, the last result and the listener.
 */
#include "platform/prefs/prefs_writer.h"

#include <utility>

namespace wr {

PrefsWriter::PrefsWriter(Sink sink) : sink_(std::move(sink)), thread_([this] { run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsWriter::post(PrefsSnapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        // Replaces a snapshot not yet started; each holds every value, so the older one can be
        // dropped.
        waiting_ = std::move(snapshot);
    }
    wake_.notify_one();
}

bool PrefsWriter::tryPost(PrefsSnapshot& snapshot) {
    {
        std::unique_lock lock(mutex_, std::try_to_lock);
        // On false the caller's snapshot is untouched and can be offered again.
        if (!lock.owns_lock()) return false;
        waiting_ = std::move(snapshot);
    }
    wake_.notify_one();
    return true;
}

PrefsWriter::Result PrefsWriter::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    return last_;
}

std::optional<PrefsWriter::Result> PrefsWriter::tryLast() const {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    return last_;
}

void PrefsWriter::setListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void PrefsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping, and everything handed over is written
        PrefsSnapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        std::string error;
        const bool ok = sink_(snapshot, &error);
        lock.lock();
        if (ok && listener_) {
            // The copy is called with the lock released, so a slow listener holds up no post.
            // last_ is set afterwards, so wait returns only once the listener is done.
            const Listener tell = listener_;
            lock.unlock();
            tell(snapshot.serial);
            lock.lock();
        }
        last_ = {snapshot.serial, ok, ok ? std::string() : std::move(error)};
        writing_ = false;
        // With a newer snapshot in the slot, callers of wait must sleep on.
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace wr
