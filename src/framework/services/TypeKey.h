#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tavrik::Services {

// The name that a type declares for itself: its namespace, written with dots, and its simple name.
// Every name that is stored or printed comes from here and never from the compiler's type information,
// so that it stays the same across compilers and builds. A type declares its name with a member of its
// own declaration type:
//
//     static constexpr Tavrik::Services::TypeDeclaration<ITickService> Declared{"Tavrik.Services", "ITickService"};
//
// A record that already declares its stored `TypeName` (see engine/core/Record.h) needs nothing more: it
// is known by that name, without a namespace. A type that cannot be edited (an engine or a standard
// type) gets a specialisation of DeclaredType<T> with a static `Value` of the same kind instead.
template <typename T>
struct TypeDeclaration
{
    std::string_view Namespace;
    std::string_view Name;
};

// Taking the declaration type by T means that a derived class cannot pass for its base: a name seen
// through inheritance is of TypeDeclaration<Base> and does not count.
template <typename T>
concept DeclaresOwnName = requires {
    { T::Declared } -> std::convertible_to<TypeDeclaration<T>>;
} && std::same_as<std::remove_cvref_t<decltype(T::Declared)>, TypeDeclaration<T>>;

template <typename T>
concept DeclaresRecordName = requires { std::string_view(T::TypeName); };

template <typename T>
struct DeclaredType
{
    static_assert(DeclaresOwnName<T> || DeclaresRecordName<T>,
                  "The type must declare its own name: static constexpr TypeDeclaration<T> Declared");
    static constexpr TypeDeclaration<T> Value = [] {
        if constexpr (DeclaresOwnName<T>)
            return T::Declared;
        else
            return TypeDeclaration<T>{{}, std::string_view(T::TypeName)};
    }();
};

// A run-time type identity: equal for the same type and only for it, and printable by the simple or
// the full name that the type declared. The maps of the services (bindings, handlers, records, config
// rows) are keyed by it. A default-made key is empty and equal only to other empty keys.
class TypeKey final
{
public:
    TypeKey() = default;

    template <typename T>
    static TypeKey Of();

    bool IsEmpty() const { return _info == nullptr; }
    // The declared name alone, as in "WalletModel".
    std::string_view SimpleName() const;
    // The namespace, a dot and the name, as in "Quellmark.Data.WalletModel"; the name alone for a type
    // declared without a namespace.
    std::string_view FullName() const;
    std::string_view Namespace() const;

    std::size_t Hash() const { return std::hash<const void*>{}(_info); }
    friend bool operator==(const TypeKey& a, const TypeKey& b) { return a._info == b._info; }
    // For test output.
    friend void PrintTo(const TypeKey& key, std::ostream* out);

private:
    struct Info
    {
        Info(std::string_view nameSpace, std::string_view name);

        std::string Namespace;
        std::string SimpleName;
        std::string FullName;
    };

    explicit TypeKey(const Info* info)
        : _info(info)
    {}

    template <typename Type>
    static const Info* InfoOf();

    const Info* _info = nullptr;
};

template <typename T>
TypeKey TypeKey::Of()
{
    return TypeKey(InfoOf<std::remove_cvref_t<T>>());
}

template <typename Type>
const TypeKey::Info* TypeKey::InfoOf()
{
    // One per type in the whole program: its address is the identity.
    static const Info info(DeclaredType<Type>::Value.Namespace, DeclaredType<Type>::Value.Name);
    return &info;
}

} // namespace Tavrik::Services

template <>
struct std::hash<Tavrik::Services::TypeKey>
{
    std::size_t operator()(const Tavrik::Services::TypeKey& key) const { return key.Hash(); }
};
