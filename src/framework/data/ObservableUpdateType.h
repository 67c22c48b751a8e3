#pragma once

#include <cstdint>

namespace Tavrik::DataExtensions {

// What happened to an element of an observable collection, as its observers are told.
enum class ObservableUpdateType : std::int32_t
{
    Added = 0,
    Updated = 1,
    Removed = 2,
};

} // namespace Tavrik::DataExtensions
