#pragma once

#include "framework/services/TypeKey.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {
class Component;
class JsonValue;
class SceneObject;
template <typename T>
class Handle;
} // namespace Engine

namespace Tavrik::DataExtensions {

class IConfigTable;
class RegisteredType;

namespace Detail {
[[noreturn]] void ThrowUnregisteredBase();
}

enum class MemberAccess
{
    Public,
    Protected,
    Private,
};

enum class MemberKind
{
    Field,
    Method,
    Property,
};

// One member that a type chose to list: what the look-ups of ReflectionExtensions find.
struct MemberInfo
{
    std::string Name;
    MemberKind Kind = MemberKind::Field;
    MemberAccess Access = MemberAccess::Public;
    bool IsStatic = false;
    // Methods: the parameter types in order.
    std::vector<const RegisteredType*> Parameters;
    // Properties: whether the property can be written.
    bool HasSetter = false;
    const RegisteredType* DeclaringType = nullptr;
};

// An object made by a registered type's constructor, typed only by its registration.
struct CreatedInstance
{
    std::shared_ptr<void> Object;
    const RegisteredType* Type = nullptr;
};

// How a config row type's whole table is written to JSON and read back: one member per id, in table order.
struct ConfigTableCodec
{
    std::function<Engine::JsonValue(const IConfigTable&)> Write;
    std::function<std::shared_ptr<const IConfigTable>(const Engine::JsonValue&)> Read;
};

// A type as the registry knows it: its declared names, its module ("assembly"), its base, how to make
// one, and whatever members and abilities its registration listed. Constructed generic types and arrays
// are made by the registry on demand and have no C++ type of their own.
class RegisteredType final
{
public:
    // The declared simple name; a generic definition carries its arity, as in "List`1".
    const std::string& Name() const { return _name; }
    const std::string& Namespace() const { return _namespace; }
    const std::string& Assembly() const { return _assembly; }
    // "Namespace.Name"; a constructed generic adds its arguments' full names in brackets
    // ("Core.Collections.List`1[Game.Coin]"), an array adds "[]".
    const std::string& FullName() const { return _fullName; }
    // The full name, a comma, a blank and the assembly.
    const std::string& AssemblyQualifiedName() const { return _qualifiedName; }

    // Empty for constructed generics, arrays and built-ins without a declared C++ type.
    Services::TypeKey Key() const { return _key; }
    const RegisteredType* Base() const { return _base; }
    bool IsValueType() const { return _isValueType; }
    bool IsSerializable() const { return _isSerializable; }
    bool IgnoresServerSerialization() const { return _ignoresServerSerialization; }

    bool IsGenericDefinition() const { return _arity > 0 && !_definition; }
    bool IsConstructedGeneric() const { return _definition != nullptr; }
    const RegisteredType* GenericDefinition() const { return _definition; }
    const std::vector<const RegisteredType*>& Arguments() const { return _arguments; }
    bool IsArray() const { return _element != nullptr; }
    const RegisteredType* ElementType() const { return _element; }

    // Whether this is `other` or derives from it.
    bool IsSameOrDerivedFrom(const RegisteredType& other) const;

    const std::vector<MemberInfo>& Members() const { return _members; }
    const ConfigTableCodec* TableCodec() const { return _tableCodec ? &*_tableCodec : nullptr; }
    // The table of rows of this type keyed by 32-bit id, as the config store holds it; null for a type
    // that is no config row.
    const RegisteredType* TableType() const { return _tableType; }

    // Enumerations: the members' names and numbers in declaration order.
    const std::vector<std::pair<std::string, std::int64_t>>& EnumMembers() const { return _enumMembers; }

    // Component types: the object's component of this type, and a new one added to it.
    Engine::Handle<Engine::Component> FindComponent(Engine::SceneObject& object) const;
    Engine::Handle<Engine::Component> AddComponent(Engine::SceneObject& object) const;
    bool IsComponent() const { return static_cast<bool>(_findComponent); }

private:
    friend class TypeRegistry;
    template <typename T>
    friend class TypeRegistration;
    friend class ReflectionExtensions;

    std::string _name;
    std::string _namespace;
    std::string _assembly;
    std::string _fullName;
    std::string _qualifiedName;
    Services::TypeKey _key;
    const RegisteredType* _base = nullptr;
    // Turns a pointer to this type into a pointer to its base, adjusting it where the layout asks.
    std::function<std::shared_ptr<void>(std::shared_ptr<void>)> _toBase;
    bool _isValueType = false;
    bool _isSerializable = false;
    bool _ignoresServerSerialization = false;
    int _arity = 0;
    const RegisteredType* _definition = nullptr;
    std::vector<const RegisteredType*> _arguments;
    const RegisteredType* _element = nullptr;
    std::function<std::shared_ptr<void>()> _publicConstructor;
    std::function<std::shared_ptr<void>()> _nonPublicConstructor;
    std::vector<MemberInfo> _members;
    std::optional<ConfigTableCodec> _tableCodec;
    const RegisteredType* _tableType = nullptr;
    std::vector<std::pair<std::string, std::int64_t>> _enumMembers;
    std::function<Engine::Handle<Engine::Component>(Engine::SceneObject&)> _findComponent;
    std::function<Engine::Handle<Engine::Component>(Engine::SceneObject&)> _addComponent;
};

template <typename T>
class TypeRegistration;

// The one explicit list of the types that code may name in stored text or look up at run time: config
// row types for the config serializer's allow-list, types behind stored type references, types whose
// members are looked up by name. Nothing is found that was not registered. The shared registry holds
// the built-in scalar, collection and array types from the start.
class TypeRegistry final
{
public:
    // A registry with the built-in types only.
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    static TypeRegistry& Shared();

    // Registers T under its declared name in `assembly`. Throws DuplicateKeyError when T, or another
    // type of the same full name and assembly, is registered already.
    template <typename T>
    TypeRegistration<T> Register(std::string_view assembly);

    // Registers a generic definition that has no C++ type of its own ("List`1" with arity 1).
    const RegisteredType& RegisterGenericDefinition(std::string_view nameSpace, std::string_view name, int arity,
                                                    std::string_view assembly);

    const RegisteredType* Find(Services::TypeKey key) const;
    template <typename T>
    const RegisteredType* Find() const
    {
        return Find(Services::TypeKey::Of<T>());
    }
    // A type by its full name, or by its full name, a comma and its assembly. Constructed generics and
    // arrays are made from their parts on the way. Null when any part is unknown.
    const RegisteredType* FindByName(std::string_view name) const;
    // A type named by its assembly, one blank and its full name. Throws ArgumentError for a
    // text without a blank; null when the assembly has no such type.
    const RegisteredType* FindInAssembly(std::string_view assemblyAndFullName) const;

    // The definition constructed with these arguments, made once and kept. Throws ArgumentError when
    // the argument count does not fit the definition.
    const RegisteredType& Constructed(const RegisteredType& definition,
                                      std::vector<const RegisteredType*> arguments) const;
    const RegisteredType& ArrayOf(const RegisteredType& element) const;

    // The built-ins by their short names, as in Builtin("Int32"), Builtin("List`1"), Builtin("Object").
    const RegisteredType& Builtin(std::string_view name) const;
    // The 24 types that any stored text may name, in a fixed order: the dictionary, list and hash-set
    // definitions, the scalars, and arrays of objects, 32-bit integers, texts, floats and doubles.
    const std::vector<const RegisteredType*>& BuiltInAllowedTypes() const { return _builtInAllowedTypes; }

    // "Full.Name, Assembly" split at its last comma outside brackets; an empty assembly when it has none.
    static std::pair<std::string_view, std::string_view> SplitQualifiedName(std::string_view name);

    // The table type of T's rows, made on T's registration as a config row.
    const RegisteredType& TableTypeOf(const RegisteredType& rowType) const;

private:
    template <typename T>
    friend class TypeRegistration;

    RegisteredType& Add(std::string_view nameSpace, std::string_view name, std::string_view assembly,
                        Services::TypeKey key);
    RegisteredType& AddBuiltin(std::string_view nameSpace, std::string_view name, bool valueType, int arity = 0);
    void Index(RegisteredType& type);

    // Types are never moved once made, so pointers to them stay good.
    mutable std::deque<RegisteredType> _types;
    mutable std::unordered_map<std::string, const RegisteredType*> _byQualifiedName;
    mutable std::unordered_map<std::string, const RegisteredType*> _byFullName;
    std::unordered_map<Services::TypeKey, const RegisteredType*> _byKey;
    mutable std::map<std::pair<const RegisteredType*, std::vector<const RegisteredType*>>, const RegisteredType*>
        _constructed;
    mutable std::unordered_map<const RegisteredType*, const RegisteredType*> _arrays;
    std::unordered_map<std::string, const RegisteredType*> _builtins;
    std::vector<const RegisteredType*> _builtInAllowedTypes;
};

// What a registration lists beside the name; each call adds one ability or member and returns the
// registration, so that a type's registration reads as one statement.
template <typename T>
class TypeRegistration final
{
public:
    TypeRegistration(TypeRegistry& registry, RegisteredType& type)
        : _registry(registry)
        , _type(type)
    {}

    operator const RegisteredType&() const { return _type; }
    const RegisteredType& Type() const { return _type; }

    template <typename B>
    TypeRegistration& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        const RegisteredType* base = _registry.Find<B>();
        if (!base)
            Detail::ThrowUnregisteredBase();
        _type._base = base;
        _type._toBase = [](std::shared_ptr<void> object) -> std::shared_ptr<void> {
            return std::static_pointer_cast<B>(std::static_pointer_cast<T>(std::move(object)));
        };
        return *this;
    }

    TypeRegistration& ValueType()
    {
        _type._isValueType = true;
        return *this;
    }
    // Marked as fit to be written to stored text.
    TypeRegistration& Serializable()
    {
        _type._isSerializable = true;
        return *this;
    }
    // Left out when a whole config store is written.
    TypeRegistration& IgnoreServerSerialization()
    {
        _type._ignoresServerSerialization = true;
        return *this;
    }
    // Made by its public constructor without arguments.
    TypeRegistration& Constructor()
    {
        static_assert(std::is_default_constructible_v<T>);
        _type._publicConstructor = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        return *this;
    }
    // Made by a constructor without arguments that only the type itself may call.
    TypeRegistration& NonPublicConstructor(std::function<std::shared_ptr<T>()> make)
    {
        _type._nonPublicConstructor = [make = std::move(make)] { return std::shared_ptr<void>(make()); };
        return *this;
    }
    TypeRegistration& Field(std::string name, MemberAccess access = MemberAccess::Public, bool isStatic = false)
    {
        return AddMember({std::move(name), MemberKind::Field, access, isStatic, {}, false, nullptr});
    }
    TypeRegistration& Method(std::string name, std::vector<const RegisteredType*> parameters = {},
                             MemberAccess access = MemberAccess::Public, bool isStatic = false)
    {
        return AddMember(
            {std::move(name), MemberKind::Method, access, isStatic, std::move(parameters), false, nullptr});
    }
    TypeRegistration& Property(std::string name, bool hasSetter, MemberAccess access = MemberAccess::Public,
                               bool isStatic = false)
    {
        return AddMember({std::move(name), MemberKind::Property, access, isStatic, {}, hasSetter, nullptr});
    }
    // A config row: serialisable, with the codec that writes and reads its whole table.
    TypeRegistration& ConfigRow(ConfigTableCodec codec)
    {
        _type._isSerializable = true;
        _type._tableCodec = std::move(codec);
        _type._tableType =
            &_registry.Constructed(_registry.Builtin("Dictionary`2"), {&_registry.Builtin("Int32"), &_type});
        return *this;
    }
    TypeRegistration& EnumMember(std::string name, std::int64_t value)
    {
        _type._enumMembers.emplace_back(std::move(name), value);
        return *this;
    }
    // A component of scene objects, found and added by its registration.
    TypeRegistration& Component(std::function<Engine::Handle<Engine::Component>(Engine::SceneObject&)> find,
                                std::function<Engine::Handle<Engine::Component>(Engine::SceneObject&)> add)
    {
        _type._findComponent = std::move(find);
        _type._addComponent = std::move(add);
        return *this;
    }

private:
    TypeRegistration& AddMember(MemberInfo member)
    {
        member.DeclaringType = &_type;
        _type._members.push_back(std::move(member));
        return *this;
    }
    TypeRegistry& _registry;
    RegisteredType& _type;
};

template <typename T>
TypeRegistration<T> TypeRegistry::Register(std::string_view assembly)
{
    auto key = Services::TypeKey::Of<T>();
    auto& type = Add(key.Namespace(), key.SimpleName(), assembly, key);
    return TypeRegistration<T>(*this, type);
}

} // namespace Tavrik::DataExtensions
