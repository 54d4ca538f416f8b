#pragma once
// Names of enumeration values for level files and state dumps. A header that declares an
// enumeration used in a field specialises EnumNames next to it:
//   template <> struct EnumNames<Anchor> { static constexpr const char* names[] = {...}; };
#include <iterator>
#include <string>

namespace wr {

template <class E>
struct EnumNames;

template <class E>
std::string enumList() {
    std::string out;
    for (const char* n : EnumNames<E>::names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

template <class E>
const char* enumName(E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < std::size(EnumNames<E>::names) ? EnumNames<E>::names[i] : "?";
}

}  // namespace wr
