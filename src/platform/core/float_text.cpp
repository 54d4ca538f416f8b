#include "platform/core/float_text.h"

#include <cfloat>
#include <cmath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wr {

namespace {
// Whole numbers below 10^15 are written out in digits; larger ones keep the exponent.
constexpr int kPlainDigits = 15;
}  // namespace

std::string shortestText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[48];
    int precision = 1;
    for (; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    const char* e = std::strchr(buf, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    // %g turns whole numbers with fewer digits than places into "6e+01"; players read "60".
    if (!e || exponent < 0 || exponent >= kPlainDigits) return buf;
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
    std::string text;
    for (const char* c = buf; *c != 'e'; ++c)
        if (*c != '.') text += *c;
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + (value < 0 ? 2 : 1);
    text.append(wholeDigits - text.size(), '0');
    return text;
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

bool toFiniteFloat(double value, float& out) {
    // Doubles below FLT_MAX plus half a float step round to FLT_MAX, not to infinity.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (!std::isfinite(value) || std::fabs(value) >= limit) return false;
    out = std::fabs(value) > FLT_MAX ? std::copysign(FLT_MAX, static_cast<float>(value > 0 ? 1 : -1))
                                     : static_cast<float>(value);
    return true;
}

}  // namespace wr
