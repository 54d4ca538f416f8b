#pragma once
// Opening a file a person named for writing (a log, a recording): a regular file or a new
// path only, never through a link, and never blocking on a FIFO.
#include <string>

namespace wr::fs {

/// Opens `path` for writing, truncated; -1 with `error` ("... : not a regular file") otherwise.
int openPlainOutput(const std::string& path, std::string* error);

}  // namespace wr::fs
