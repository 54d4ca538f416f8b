#pragma once
// Recycles the memory of finished routines, so routines started every few seconds (ticks,
// countdowns) cost no heap allocation once the game has warmed up. Game thread only.
#include <cstddef>

namespace wr::routine_frames {

void* allocate(std::size_t bytes);
void release(void* frame, std::size_t bytes);
/// Frames handed out and not yet given back: the routines alive anywhere, waiting or not.
std::size_t live();

}  // namespace wr::routine_frames
