#pragma once
// A bound on how deeply JSON text nests, checked before parsing so nothing recursive
// (copies, dumps, the loaders) meets a hostile depth.
#include <string_view>

namespace wr {

/// True when no array or object in `text` nests deeper than `limit` (strings are skipped).
bool jsonNestsWithin(std::string_view text, int limit);

}  // namespace wr
