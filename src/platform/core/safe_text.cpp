/*
 * Both public functions walk the bytes with sequenceAt(), which measures one valid UTF-8 sequence
 * or reports none; a byte that starts none is replaced and the walk goes on at the next byte.
 */
#include "platform/core/safe_text.h"

namespace wr {

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none.
std::size_t sequenceAt(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // These bound the second byte alone. The narrower limits below reject overlong forms (E0, F0),
    // surrogates (ED) and values above U+10FFFF (F4).
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Tested before any later byte is read, so a sequence cut off by the end of the text is not
    // read past it.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceAt(text, i);
        if (n == 0) {
            out += kReplacement;
            // Only one byte is skipped: E2 82 41 gives two replacements and then 'A'.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string shownName(std::string_view name, std::size_t limit) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++chars) {
        // Reached only while input is left: with limit 3, "abc" stays whole and "abcd" becomes
        // "abc...".
        if (chars == limit) return out + "...";
        const std::size_t n = sequenceAt(name, i);
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (n == 0) out += kReplacement;
        else if (n == 1 && (c < 0x20 || c == 0x7F)) out += '?';
        else out.append(name.substr(i, n));
        i += n == 0 ? 1 : n;
    }
    return out;
}

}  // namespace wr
