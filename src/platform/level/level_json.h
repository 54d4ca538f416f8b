#pragma once
// Parsing a level file's JSON in time and memory in proportion to its size: keys are checked
// for repeats by hashing (an ordered object looks them up one by one), and no object may hold
// more keys than any level needs.
#include <cstddef>
#include <string>

#include "platform/level/field_traits.h"

namespace wr {

/// Far above the widest object of a real level (a few dozen keys).
inline constexpr std::size_t kMaxKeysPerObject = 10000;
/// Far above the objects of a real level (the hospital has some 300, its templates a few dozen).
inline constexpr std::size_t kMaxLevelObjects = 100000;

/// Parses `text` into `out`, keeping each object's keys in file order. False with a reason:
/// bad syntax, a number beyond a double, a key given twice in one object (the second would
/// silently replace the first), an object of more than kMaxKeysPerObject keys, or more than
/// kMaxLevelObjects objects in "objects" and "children" lists (templates' included).
bool parseLevelJson(const std::string& text, Json& out, std::string* why);

/// How many values `j` holds, itself included: the work of copying it.
std::size_t jsonValueCount(const Json& j);

}  // namespace wr
