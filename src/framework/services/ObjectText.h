#pragma once

#include "framework/services/TypeKey.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Tavrik::Services {

namespace Detail {
// The class name that the compiler knows, written with dots; only for types that declare none.
std::string CompilerTypeName(const std::type_info& type);
} // namespace Detail

// The text an object gives of itself in the services' messages: its own ToString() where it has one,
// otherwise the full name of its class (the declared one where the class declares it). Through a
// pointer it is the pointee's, and the empty text for none.
template <typename T>
std::string ObjectText(const T& object)
{
    if constexpr (std::is_pointer_v<T>)
        return object ? ObjectText(*object) : std::string();
    else if constexpr (requires {
                           { object.ToString() } -> std::convertible_to<std::string>;
                       })
        return std::string(object.ToString());
    else if constexpr (DeclaresOwnName<T> || DeclaresRecordName<T>)
        return std::string(TypeKey::Of<T>().FullName());
    else
        return Detail::CompilerTypeName(typeid(object));
}

} // namespace Tavrik::Services
