#pragma once
// What every loader promises whatever it is given: one line of valid UTF-8, of sane length.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/safe_text.h"

namespace wr::fuzz {

inline void expectOneLine(const std::string& message) {
    if (message.empty() || message.find('\n') != std::string::npos || message.size() > 2000 ||
        validUtf8(message) != message) {
        std::fprintf(stderr, "bad message (%zu bytes): %s\n", message.size(), message.c_str());
        std::abort();
    }
}

}  // namespace wr::fuzz
