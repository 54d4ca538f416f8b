#pragma once
// What a test keeps across frames of an object the game may destroy (a patient, an item, a
// pile). Reached after its object is gone, it throws: the test fails by name with the line
// below, and the rest of the suite runs on, where a raw pointer would crash the whole run.
#include <stdexcept>
#include <string>

#include "platform/core/ref.h"

namespace wr::test {

template <class T>
class Held {
public:
    Held() = default;
    Held(T* object, const char* what = "object") : ref_(object), what_(what) {}  // NOLINT: stands in for T*
    Held(const Ref<T>& ref, const char* what = "object") : ref_(ref), what_(what) {}  // NOLINT

    /// The object, or null once it is destroyed.
    T* get() const { return ref_.get(); }
    operator T*() const { return get(); }  // NOLINT: passed on where a T* is taken
    T* operator->() const { return &alive(); }
    T& operator*() const { return alive(); }

private:
    T& alive() const {
        T* t = ref_.get();
        if (!t) throw std::logic_error(std::string("used after the game destroyed it: ") + what_);
        return *t;
    }
    Ref<T> ref_;
    const char* what_ = "object";
};

}  // namespace wr::test
