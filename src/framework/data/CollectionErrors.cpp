/*
 * Builds and throws the errors that the collections report, one function for each kind of failure.
 * None of them returns, so a caller needs no code after the call.
 */
#include "framework/data/CollectionErrors.h"

#include "engine/core/Error.h"

namespace Tavrik::DataExtensions::Detail {

void ThrowIndexOutOfRange()
{
    throw Engine::IndexOutOfRangeError(
        "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
}

void ThrowCollectionChanged()
{
    throw Engine::InvalidOperationError("Collection was modified; enumeration operation may not execute.");
}

void ThrowDuplicateKey(std::string_view key)
{
    // The key is copied into a std::string because a string_view does not join to a literal with
    // +.
    throw Engine::DuplicateKeyError("An item with the same key has already been added. Key: " + std::string(key));
}

void ThrowKeyNotFound(std::string_view key)
{
    throw Engine::KeyNotFoundError("The given key '" + std::string(key) + "' was not present in the dictionary.");
}

void ThrowMissingCollection(const char* parameterName)
{
    throw Engine::ArgumentNullError(parameterName);
}

} // namespace Tavrik::DataExtensions::Detail
