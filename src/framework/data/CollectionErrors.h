/*
 * Declares the throwing helpers apart from their bodies, so that collection templates can raise
 * errors without including the error types, and turns keys of any type into text for them.
 */
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tavrik::DataExtensions::Detail {

[[noreturn]] void ThrowIndexOutOfRange();
[[noreturn]] void ThrowCollectionChanged();
[[noreturn]] void ThrowDuplicateKey(std::string_view key);
[[noreturn]] void ThrowKeyNotFound(std::string_view key);
[[noreturn]] void ThrowMissingCollection(const char* parameterName);

// A key as an error message shows it.
template <typename K>
std::string KeyText(const K& key)
{
    // Enums come first because std::to_string takes no scoped enum: a value of 3 shows as "3", not
    // by name. The last branch lets key types without a text form compile.
    if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else if constexpr (std::convertible_to<const K&, std::string_view>)
        return std::string(std::string_view(key));
    else
        return "(key)";
}

} // namespace Tavrik::DataExtensions::Detail
