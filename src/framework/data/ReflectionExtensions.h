#pragma once

#include "framework/data/TypeRegistry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrik::DataExtensions {

namespace Detail {

// "Name(Full.Type,Other.Type)", the parameter types' full names without blanks; "Name()" without any.
std::string GetSignature(std::string_view name, const std::vector<const RegisteredType*>& parameters);

} // namespace Detail

// Making instances of registered types and finding the members that their registrations list. Member
// look-ups are cached per type under the name (or the signature), and a look-up that found nothing is
// cached too.
class ReflectionExtensions final
{
public:
    // Instance members of any access, public and non-public.
    static constexpr int ConstructorBindingFlags = 52;
    // Instance and static members of any access, static members of bases included.
    static constexpr int DefaultBindingFlags = 124;
    // Members that the type declares itself, instance and static, non-public only.
    static constexpr int PrivateBindingFlags = 46;
    // A method's name with its parameter types.
    static constexpr std::string_view SignatureFormat = "{0}({1})";

    // By the public constructor without arguments; when that is missing or fails, by the non-public one.
    // Throws MissingMemberError when the type has neither.
    static CreatedInstance CreateInstance(const RegisteredType& type);

    // A new instance as a T: a value of T for a value type, a shared_ptr for a class (T =
    // std::shared_ptr<X>). Nothing when creating fails or the instance is no T; a failed creation
    // answers nothing for value types too.
    template <typename T>
    static std::optional<T> TryCreateInstance(const RegisteredType& type);

    // True for value types; otherwise whether a constructor without arguments is registered.
    static bool CanCreateInstance(const RegisteredType& type);

    static const MemberInfo* FindFieldByName(const RegisteredType& type, const std::string& name);
    static const MemberInfo* FindMethodByName(const RegisteredType& type, const std::string& name);
    // The method whose parameter types are exactly `parameters`.
    static const MemberInfo* FindMethodBySignature(const RegisteredType& type, const std::string& name,
                                                   const std::vector<const RegisteredType*>& parameters);
    // The property of that name with a setter, public or not; a property without one counts as none.
    static const MemberInfo* FindSetterByName(const RegisteredType& type, const std::string& name);

private:
    static const TypeRegistry& RegistryOf();
    // Follows the type's bases until the object is seen as `target`; null when it is no `target`.
    static std::shared_ptr<void> UpcastTo(const CreatedInstance& instance, const RegisteredType& target);
};

template <typename T>
std::optional<T> ReflectionExtensions::TryCreateInstance(const RegisteredType& type)
{
    CreatedInstance instance;
    try
    {
        instance = CreateInstance(type);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    if constexpr (requires { typename T::element_type; })
    {
        const RegisteredType* target = RegistryOf().template Find<typename T::element_type>();
        if (!target)
            return std::nullopt;
        auto object = UpcastTo(instance, *target);
        if (!object)
            return std::nullopt;
        return std::static_pointer_cast<typename T::element_type>(std::move(object));
    }
    else
    {
        const RegisteredType* target = RegistryOf().template Find<T>();
        if (!target || instance.Type != target)
            return std::nullopt;
        return *static_cast<const T*>(instance.Object.get());
    }
}

} // namespace Tavrik::DataExtensions
