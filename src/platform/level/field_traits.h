/*
 * Converts component fields between JSON and C++ values, with the FieldTraits specialisation
 * picked by the field's type at compile time. A load returns an error text, or an empty string
 * once the value is accepted; a dump gives the JSON for the value. Number loaders take their sign
 * and size rules from the flags in the LoadContext, and lists hand each element to its own type's
 * traits. Component references are read as object paths through loadObjectPath, with a callback
 * that finds the component and sets the field.
 */
#pragma once
// How each field type reads from and writes to JSON. Adding a field type to the game means
// adding one specialisation here.
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/float_text.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/level/enum_names.h"
#include "platform/level/load_context.h"
#include "platform/math/vec3.h"
#include "platform/prefs/prefs_ranges.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace wr {

// Ordered: components attach, and their steps run, in the order the level file lists them.
using Json = nlohmann::ordered_json;
using OrderedJson = nlohmann::ordered_json;

/// Adds a key known to be new (a map's, a registry's) to a JSON object without the ordered
/// object's linear search for it, so a dump of n keys is not n * n.
inline void appendNewKey(OrderedJson& object, const std::string& key, OrderedJson value) {
    // The ordered object is a vector of pairs underneath, and the cast reaches that vector's own
    // emplace_back. A key already present would be stored twice. `object` must already be a JSON
    // object, since get_ref throws for another type.
    auto& items = static_cast<OrderedJson::object_t::Container&>(object.get_ref<OrderedJson::object_t&>());
    items.emplace_back(key, std::move(value));
}

// Left undefined, so a field of an unsupported type fails to compile. `Enable` lets one
// specialisation below cover all enumerations.
template <class V, class Enable = void>
struct FieldTraits;

/// Positions, offsets and angles beyond this are a damaged file, not a level.
constexpr double kSaneExtent = 100000.0;

/// The sign a field's flags ask of a number; an error text or empty.
inline std::string signProblem(double v, unsigned flags) {
    // Written as a negation so that NaN is refused as well as 0.
    if ((flags & kFieldPositive) && !(v > 0.0)) return "must be greater than 0";
    if ((flags & kFieldNotNegative) && v < 0.0) return "must not be negative";
    // The limit itself is excluded, so the message names the number one below it.
    if ((flags & kFieldKeyNumber) && (v < 0.0 || v >= kMaxKeyNumber))
        return "must be from 0 to " + std::to_string(kMaxKeyNumber - 1);
    return {};
}

/// A radius, height, speed or volume (a number with a sign rule) beyond kSaneExtent is a
/// damaged file, as a position is: nothing physical is that large.
inline std::string magnitudeProblem(double v, unsigned flags) {
    // Exactly 100000 passes. A number with neither flag is not limited here.
    if ((flags & (kFieldPositive | kFieldNotNegative)) && std::fabs(v) > kSaneExtent)
        return "must not be above 100000";
    return {};
}

/// A JSON number that fits a float; false for anything else (text, 1e300, ...).
inline bool floatOf(const Json& j, float& out) {
    if (!j.is_number()) return false;
    return toFiniteFloat(j.get<double>(), out);
}

template <>
struct FieldTraits<bool> {
    static std::string load(const Json& j, bool& v, LoadContext&) {
        if (!j.is_boolean()) return "expected true or false";
        v = j.get<bool>();
        return {};
    }
    static OrderedJson dump(const bool& v) { return v; }
};

template <>
struct FieldTraits<int> {
    static std::string load(const Json& j, int& v, LoadContext& ctx) {
        long long n = 0;
        // Tested first because is_number_integer is also true for unsigned values.
        // 18446744073709551615 read as a long long would become -1 and pass the range check below;
        // compared as unsigned, it is refused.
        if (j.is_number_unsigned()) {
            if (j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) return outOfRange();
            n = j.get<long long>();
        } else if (j.is_number_integer()) {
            n = j.get<long long>();
        } else if (j.is_number_float() && std::isfinite(j.get<double>()) && std::floor(j.get<double>()) == j.get<double>()) {
            // 4.0 and 1e3 count as integers, 4.5 does not. The size is checked before the cast,
            // because casting a double beyond the range of long long is undefined.
            if (std::fabs(j.get<double>()) > 2147483647.0) return outOfRange();
            n = static_cast<long long>(j.get<double>());
        } else {
            return "expected an integer";
        }
        // Catches negative integers such as -3000000000, which reach here unchecked, and makes the
        // cast to int below lossless.
        if (n < INT_MIN || n > INT_MAX) return outOfRange();
        if (std::string err = signProblem(static_cast<double>(n), ctx.flags); !err.empty()) return err;
        v = static_cast<int>(n);
        return {};
    }
    static std::string outOfRange() { return "expected an integer from -2147483648 to 2147483647"; }
    static OrderedJson dump(const int& v) { return v; }
};

template <>
struct FieldTraits<float> {
    static std::string load(const Json& j, float& v, LoadContext& ctx) {
        if (!j.is_number()) return "expected a number";
        float f = 0.0f;
        if (!floatOf(j, f)) return "expected a finite number within float range";
        // The rules are applied to the narrowed float, the value that will be stored, and `v` is
        // set only after they pass.
        if (std::string err = signProblem(f, ctx.flags); !err.empty()) return err;
        if (std::string err = magnitudeProblem(f, ctx.flags); !err.empty()) return err;
        v = f;
        return {};
    }
    // JSON has no NaN or infinity, so null stands for them.
    static OrderedJson dump(const float& v) { return std::isfinite(v) ? OrderedJson(v) : OrderedJson(nullptr); }
};

template <>
struct FieldTraits<std::string> {
    static std::string load(const Json& j, std::string& v, LoadContext& ctx);
    static OrderedJson dump(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vec3> {
    static std::string load(const Json& j, Vec3& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return "expected [x, y, z]";
        // Filled first, so a bad third number does not leave `v` half changed.
        float c[3] = {};
        for (int i = 0; i < 3; ++i) {
            if (!floatOf(j[i], c[i]) || std::fabs(c[i]) > kSaneExtent)
                return "each of [x, y, z] must lie within -100000..100000";
            // The sign rule holds for each number by itself: with kFieldPositive, [1, 0, 2] is
            // refused.
            if (std::string err = signProblem(c[i], ctx.flags); !err.empty()) return "each of [x, y, z] " + err;
        }
        v = {c[0], c[1], c[2]};
        return {};
    }
    static OrderedJson dump(const Vec3& v) { return OrderedJson::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> {
    static std::string load(const Json& j, Color& v, LoadContext&);
    static OrderedJson dump(const Color& v) { return OrderedJson::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string load(const Json& j, E& v, LoadContext&) {
        if (!j.is_string()) return "expected one of " + enumList<E>();
        const auto& names = EnumNames<E>::names;
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (j.get<std::string>() == names[i]) {
                // A name's index is the enumerator's value, so the enumeration must count up from
                // 0 without gaps and the names must be in the same order. Matching is
                // case-sensitive.
                v = static_cast<E>(i);
                return {};
            }
        return "\"" + j.get<std::string>() + "\" is not one of " + enumList<E>();
    }
    static OrderedJson dump(const E& v) { return enumName(v); }
};

template <>
struct FieldTraits<ObjectRef> {
    static std::string load(const Json& j, ObjectRef& v, LoadContext& ctx);
    static OrderedJson dump(const ObjectRef& v) {
        GameObject* o = v.get();
        return o ? OrderedJson(o->path()) : OrderedJson(nullptr);
    }
};

// `assign` gets the object, or null to clear the field, and returns an error text or empty. It may
// run after the caller has returned, so it must not refer to the caller's locals.
std::string loadObjectPath(const Json& j, LoadContext& ctx,
                           std::function<std::string(GameObject*)> assign);

template <class T>
struct FieldTraits<Ref<T>> {
    static std::string load(const Json& j, Ref<T>& v, LoadContext& ctx) {
        // The callback keeps the field's address, so the field must not move before it has run.
        Ref<T>* target = &v;
        return loadObjectPath(j, ctx, [target](GameObject* o) -> std::string {
            if (!o) {
                *target = Ref<T>();
                return {};
            }
            // The path names only the object; the component is found by the field's type.
            T* c = o->getComponent<T>();
            if (!c) return "object '" + o->path() + "' has no such component";
            *target = Ref<T>(c);
            return {};
        });
    }
    static OrderedJson dump(const Ref<T>& v) {
        GameObject* o = v.object();
        // Both are asked, so a missing component gives null even while its object is still there.
        return o && v.get() ? OrderedJson(o->path()) : OrderedJson(nullptr);
    }
};

template <>
struct FieldTraits<TemplateRef> {
    static std::string load(const Json& j, TemplateRef& v, LoadContext& ctx);
    static OrderedJson dump(const TemplateRef& v) {
        return v.empty() ? OrderedJson(nullptr) : OrderedJson(v.name);
    }
};

template <class X>
struct FieldTraits<std::vector<X>> {
    static std::string load(const Json& j, std::vector<X>& v, LoadContext& ctx) {
        if (!j.is_array()) return "expected a list";
        // Without the clear, elements kept by resize would start from their old values instead of
        // defaults. A bad item leaves the list partly filled.
        v.clear();
        v.resize(j.size());  // sized once: deferred references keep their element addresses
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The same context goes to each item, so the field's flags bind every element. `v[i]`
            // must be a real reference, which rules out std::vector<bool>.
            std::string err = FieldTraits<X>::load(j[i], v[i], ctx);
            // Items count from 0 and nested lists chain: "item 2: item 0: expected a number".
            if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        }
        return {};
    }
    static OrderedJson dump(const std::vector<X>& v) {
        OrderedJson out = OrderedJson::array();
        for (const X& x : v) out.push_back(FieldTraits<X>::dump(x));
        return out;
    }
};

template <>
struct FieldTraits<std::map<std::string, bool, std::less<>>> {
    static std::string load(const Json& j, std::map<std::string, bool, std::less<>>& v, LoadContext&) {
        if (!j.is_object()) return "expected an object of true/false values";
        // The file's object replaces the old map whole; keys it does not name are gone, not kept.
        v.clear();
        for (const auto& [k, b] : j.items()) {
            if (!b.is_boolean()) return "\"" + k + "\" is not true or false";
            v[k] = b.get<bool>();
        }
        return {};
    }
    static OrderedJson dump(const std::map<std::string, bool, std::less<>>& v) {
        OrderedJson out = OrderedJson::object();
        // A map's keys are unique, as appendNewKey requires.
        for (const auto& [k, b] : v) appendNewKey(out, k, b);
        return out;
    }
};

template <>
struct FieldTraits<AnimatorBools> {
    static std::string load(const Json& j, AnimatorBools& v, LoadContext&) {
        if (!j.is_object()) return "expected an object of true/false values";
        v.clear();
        for (const auto& [k, b] : j.items()) {
            if (!b.is_boolean()) return "\"" + k + "\" is not true or false";
            v.set(AnimParam(k), b.get<bool>());
        }
        return {};
    }
    static OrderedJson dump(const AnimatorBools& v) {
        OrderedJson out = OrderedJson::object();
        // appendNewKey makes no check, so this relies on entries() holding each name once.
        for (const AnimatorBools::Entry& e : v.entries()) appendNewKey(out, e.name, e.value);
        return out;
    }
};

}  // namespace wr
