#include "platform/core/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wr {

std::string shortestText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[48];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

std::string fixedText(float value, int decimals) {
    if (!std::isfinite(value)) return shortestText(value);
    // Round the decimal the player would read, not the binary float behind it.
    const double exact = std::strtod(shortestText(value).c_str(), nullptr);
    const double scale = std::pow(10.0, decimals);
    double scaled = std::fabs(exact) * scale;
    const double twice = scaled * 2.0;
    const double nearestHalf = std::nearbyint(twice);
    if (std::fabs(twice - nearestHalf) < 1e-6) scaled = nearestHalf / 2.0;
    const double rounded = std::floor(scaled + 0.5);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded / scale);
    std::string text = buf;
    if (exact < 0.0 && rounded != 0.0) text.insert(text.begin(), '-');
    return text;
}

}  // namespace wr
