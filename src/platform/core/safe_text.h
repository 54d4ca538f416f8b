#pragma once
// Text from files and the command line may be anything: these make it fit to print.
#include <string>
#include <string_view>

namespace wr {

/// `text` as valid UTF-8: each invalid byte becomes U+FFFD.
std::string validUtf8(std::string_view text);
/// A name fit for a one-line message: valid UTF-8, control bytes as '?', cut after `limit`
/// characters with "...".
std::string shownName(std::string_view name, std::size_t limit = 64);

}  // namespace wr
