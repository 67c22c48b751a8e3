#pragma once

#include "framework/services/TypeKey.h"

#include <concepts>
#include <string>
#include <type_traits>

namespace Tavrik::Services {

// The text an object gives of itself in the services' messages: its own ToString() where it has one,
// otherwise the full name that its class declares. Through a pointer it is the pointee's, and the
// empty text for none.
template <typename T>
std::string ObjectText(const T& object)
{
    if constexpr (std::is_pointer_v<T>)
        return object ? ObjectText(*object) : std::string();
    else if constexpr (requires {
                           { object.ToString() } -> std::convertible_to<std::string>;
                       })
        return std::string(object.ToString());
    else
        return std::string(TypeKey::Of<T>().FullName());
}

} // namespace Tavrik::Services
