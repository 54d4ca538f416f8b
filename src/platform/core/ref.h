#pragma once
// References that fields hold to scene objects and to their components. They resolve to
// null once the object is destroyed.
#include "platform/core/handle.h"

namespace wr {

GameObject* resolveHandle(const Scene* scene, ObjectHandle handle);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a ref is a safe stand-in for a pointer

    GameObject* get() const { return resolveHandle(scene_, handle_); }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }

private:
    const Scene* scene_ = nullptr;
    ObjectHandle handle_{};
};

/// A reference to a component of type T on some object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT

    T* get() const { return object_.get() ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* object() const { return object_.get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace wr

#include "platform/core/game_object.h"

namespace wr {

inline ObjectRef::ObjectRef(GameObject* object)
    : scene_(object ? &object->scene() : nullptr), handle_(object ? object->handle() : ObjectHandle{}) {}

template <class T>
Ref<T>::Ref(T* component)
    : object_(component ? &component->object() : nullptr), component_(component) {}

}  // namespace wr
