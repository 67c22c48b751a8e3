/*
 * Builds, hashes and prints the type and address pair that names a presenter instance; the hash
 * reads the same two fields as the header's equality, so equal ids land in the same bucket.
 */
#include "framework/ui/UiRecords.h"

#include "engine/core/Error.h"

#include <cstdint>
#include <functional>

namespace Tavrik::UiService {

UiInstanceId::UiInstanceId(Services::TypeKey presenterType, std::string instanceAddress)
    : _presenterType(presenterType)
    , _instanceAddress(std::move(instanceAddress))
{
    if (_presenterType.IsEmpty())
        throw Engine::ArgumentNullError("presenterType");
}

std::size_t UiInstanceId::Hash() const
{
    // Unsigned arithmetic wraps on overflow. Type hash 2 and address hash 5 give 794 ^ 5 = 799.
    const auto typeHash = static_cast<std::uint32_t>(_presenterType.IsEmpty() ? 0 : _presenterType.Hash());
    const auto addressHash = static_cast<std::uint32_t>(std::hash<std::string>{}(_instanceAddress));
    return (typeHash * 397u) ^ addressHash;
}

std::string UiInstanceId::ToString() const
{
    std::string text(_presenterType.SimpleName());
    if (!_instanceAddress.empty())
        text += ":" + _instanceAddress;
    return text;
}

} // namespace Tavrik::UiService
