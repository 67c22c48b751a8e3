#pragma once

#include <cstdint>

namespace Tavrik::DataExtensions {

// A config row that knows its own id. The store does not need it: ids come from the key function
// given at registration.
class IConfig
{
public:
    virtual ~IConfig() = default;

    virtual std::int32_t ConfigId() const = 0;
};

} // namespace Tavrik::DataExtensions
