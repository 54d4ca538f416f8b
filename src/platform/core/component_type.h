#pragma once
// Small integer ids for component types, so finding a component of a type compares integers
// instead of walking the type's RTTI (whose name comparisons are strcmp calls).
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace wr {

class Component;

using ComponentTypeId = std::uint32_t;

/// The id of a C++ type, the same for every call with that type; given on first use.
ComponentTypeId componentTypeIdOf(const std::type_info& type);

/// The id of `T` exactly (a derived type has an id of its own).
template <class T>
ComponentTypeId componentTypeId() {
    static const ComponentTypeId id = componentTypeIdOf(typeid(T));
    return id;
}

namespace detail {

/// Ids below this get a remembered answer per target type; later ones are asked of RTTI each time.
inline constexpr ComponentTypeId kCastTableSize = 1024;
// A remembered answer: 0 not known yet, 1 not a T, else kCastBias + the byte offset of the T in it.
inline constexpr std::int32_t kCastUnknown = 0;
inline constexpr std::int32_t kCastNo = 1;
inline constexpr std::int32_t kCastBias = 1 << 24;

template <class T>
std::atomic<std::int32_t>* castTable() {
    // Zero-filled: every answer starts not known. Entries are written once each, with the same value by any thread.
    static std::atomic<std::int32_t> table[kCastTableSize];
    return table;
}

}  // namespace detail

/// `c` as a `T` (its own type or a base of it), or null: what dynamic_cast<T*> gives, answered
/// from a table after the first time a component's type is asked about.
template <class T>
T* componentCast(Component* c, ComponentTypeId typeId) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    if (typeId >= detail::kCastTableSize) return dynamic_cast<U*>(c);
    std::atomic<std::int32_t>& slot = detail::castTable<U>()[typeId];
    std::int32_t known = slot.load(std::memory_order_relaxed);
    if (known == detail::kCastUnknown) {
        U* t = dynamic_cast<U*>(c);
        known = t ? detail::kCastBias + static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c))
                  : detail::kCastNo;
        slot.store(known, std::memory_order_relaxed);
        return t;
    }
    if (known == detail::kCastNo) return nullptr;
    return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + (known - detail::kCastBias));
}

}  // namespace wr
