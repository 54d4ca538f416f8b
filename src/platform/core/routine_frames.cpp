#include "platform/core/routine_frames.h"

#include <array>
#include <new>

namespace wr::routine_frames {

namespace {

std::size_t g_live = 0;

#if !defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are recycled

struct FreeFrame {
    FreeFrame* next;
};

// Heads of the free lists by size class; the memory stays with the process.
std::array<FreeFrame*, kClasses> g_free{};

std::size_t classOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame goes back to the heap, so stale frames are caught.
void* allocate(std::size_t bytes) {
    void* frame = ::operator new(bytes);
    ++g_live;
    return frame;
}
void release(void* frame, std::size_t) {
    --g_live;
    ::operator delete(frame);
}
#else
void* allocate(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    ++g_live;
    if (c >= kClasses) return ::operator new(bytes);
    if (FreeFrame* f = g_free[c]) {
        g_free[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kGranule);
}

void release(void* frame, std::size_t bytes) {
    --g_live;
    const std::size_t c = classOf(bytes);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_free[c];
    g_free[c] = f;
}
#endif

std::size_t live() { return g_live; }

}  // namespace wr::routine_frames
