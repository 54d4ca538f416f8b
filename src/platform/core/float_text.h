#pragma once
// Decimal text of floats: the shortest text that reads back as the same float, and fixed
// decimals rounded half away from zero on that text (so 0.25f gives "0.3", not "0.2").
#include <string>

namespace wr {

std::string shortestText(float value);
/// `value` with exactly `decimals` digits after the point, rounded half away from zero.
std::string fixedText(float value, int decimals);
/// `value` as the float it rounds to; false when that is no finite float (NaN, 1e39, ...).
/// FLT_MAX's own shortest text reads back a little above it, so that still counts.
bool toFiniteFloat(double value, float& out);

}  // namespace wr
