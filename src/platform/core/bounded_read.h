#pragma once
// Reading a whole input file safely: only regular files, and never more than a limit.
#include <cstddef>
#include <string>

namespace wr::fs {

enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Unreadable };

/// Reads `path` into `out` if it is a regular file of at most `maxBytes`; never blocks on a
/// FIFO or a device.
ReadResult readBounded(const std::string& path, std::size_t maxBytes, std::string& out);
/// Opens `path` for reading if it is a regular file of at most `maxBytes`, as readBounded
/// checks it; on Ok `fd` is open (blocking reads) and the caller closes it.
ReadResult openBounded(const std::string& path, std::size_t maxBytes, int& fd);
/// A few words for a failed read ("not a regular file", "larger than 16 MB", ...).
std::string readProblem(ReadResult result, std::size_t maxBytes);

}  // namespace wr::fs
