#pragma once
// Reading a whole input file safely: only regular files, and never more than a limit.
#include <cstddef>
#include <string>

namespace wr::fs {

enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Unreadable };

/// Reads `path` into `out` if it is a regular file of at most `maxBytes`; never blocks on a
/// FIFO or a device.
ReadResult readBounded(const std::string& path, std::size_t maxBytes, std::string& out);
/// A few words for a failed read ("not a regular file", "larger than 16 MB", ...).
std::string readProblem(ReadResult result, std::size_t maxBytes);

}  // namespace wr::fs
