#pragma once
// Every component type the level may name: how to make one, and its fields by name. The
// same table drives loading, validation and the state dump.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/level/field_function.h"
#include "platform/level/field_traits.h"

namespace wr {

/// Where a field's value is kept: the class that declares the member, and its byte offset in
/// that class. Lets a test hold each type's fields to the order of its members.
struct FieldPlace {
    std::type_index owner;
    std::ptrdiff_t offset;
};

struct FieldDesc {
    std::string name;
    unsigned flags = kFieldPlain;
    /// Reads the field from JSON; returns an error text or empty.
    FieldFunction<std::string(Component&, const Json&, LoadContext&)> load;
    FieldFunction<OrderedJson(const Component&)> dump;
    /// Set for a member read in place (`field`); empty for a value a getter makes.
    FieldFunction<FieldPlace(const Component&)> place = {};
};

struct ComponentType {
    std::string name;
    FieldFunction<std::unique_ptr<Component>()> create;
    std::vector<FieldDesc> fields;

    const FieldDesc* field(std::string_view fieldName) const {
        for (const FieldDesc& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(&type) {}

    /// A public field read and written in place.
    template <class V, class Owner>
    TypeBuilder& field(const char* name, V Owner::*member, unsigned flags = kFieldPlain) {
        static_assert(std::is_base_of_v<Owner, C>);
        type_->fields.push_back(FieldDesc{
            name, flags,
            [member](Component& c, const Json& j, LoadContext& ctx) {
                return FieldTraits<V>::load(j, static_cast<C&>(c).*member, ctx);
            },
            [member](const Component& c) {
                return FieldTraits<V>::dump(static_cast<const C&>(c).*member);
            },
            [member](const Component& c) {
                const Owner& owner = static_cast<const C&>(c);
                const auto* base = reinterpret_cast<const char*>(&owner);
                return FieldPlace{typeid(Owner), reinterpret_cast<const char*>(&(owner.*member)) - base};
            }});
        return *this;
    }

    /// A value reached through a getter and a setter (flags that must notify the engine).
    template <class V, class Get, class Set>
    TypeBuilder& property(const char* name, Get get, Set set, unsigned flags = kFieldPlain) {
        type_->fields.push_back(FieldDesc{
            name, flags,
            [set](Component& c, const Json& j, LoadContext& ctx) {
                V value{};
                std::string err = FieldTraits<V>::load(j, value, ctx);
                if (err.empty()) std::invoke(set, static_cast<C&>(c), value);
                return err;
            },
            [get](const Component& c) {
                const V value = std::invoke(get, static_cast<const C&>(c));
                return FieldTraits<V>::dump(value);
            }});
        return *this;
    }

    /// A value shown in the state dump only.
    template <class V, class Get>
    TypeBuilder& shown(const char* name, Get get) {
        type_->fields.push_back(FieldDesc{
            name, kFieldPlain,
            [name = std::string(name)](Component&, const Json&, LoadContext&) {
                return std::string("\"") + name + "\" is read-only";
            },
            [get](const Component& c) {
                const V value = std::invoke(get, static_cast<const C&>(c));
                return FieldTraits<V>::dump(value);
            }});
        return *this;
    }

    /// The component's enabled flag as a field.
    TypeBuilder& enabledField(const char* name = "enabled") {
        return property<bool>(
            name, [](const C& c) { return c.isEnabled(); }, [](C& c, bool v) { c.setEnabled(v); });
    }

private:
    ComponentType* type_;
};

class ComponentRegistry {
public:
    template <class C>
    TypeBuilder<C> add(const std::string& name) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->create = [] { return std::make_unique<C>(); };
        ComponentType& ref = *type;
        types_[name] = std::move(type);
        return TypeBuilder<C>(ref);
    }
    const ComponentType* find(std::string_view name) const {
        const auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second.get();
    }
    /// Every registered type, by name.
    template <class F>
    void forEachType(F&& f) const {
        for (const auto& [name, type] : types_) f(*type);
    }

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

/// Registers `C` under `name` with the fields its own .cpp describes, Godot's `_bind_methods`
/// style: `void describe(TypeBuilder<C>&)` beside the class, found by argument-dependent
/// lookup. `extra` reaches it too (a type with button handlers takes the UiSystem).
template <class C, class... Extra>
void addType(ComponentRegistry& registry, const std::string& name, Extra&... extra) {
    TypeBuilder<C> type = registry.add<C>(name);
    describe(type, extra...);
}

}  // namespace wr
