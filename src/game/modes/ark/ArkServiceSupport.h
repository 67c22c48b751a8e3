#pragma once

#include "engine/core/Error.h"

// What the Ark shop side's services share in their making and their waits.

namespace Quellmark::Modes::ArkServiceSupport {

// A collaborator the service cannot do without; none is an ArgumentNullError that names it.
template <typename T>
T& Required(T* dependency, const char* name)
{
    if (!dependency)
        throw Engine::ArgumentNullError(name);
    return *dependency;
}

// Marks a flow as running for as long as it lives, so that a second call during its wait is refused
// and the mark is cleared however the flow ends, by an exception too.
class BusyFlag final
{
public:
    explicit BusyFlag(bool& flag)
        : _flag(flag)
    {
        _flag = true;
    }
    ~BusyFlag() { _flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& _flag;
};

} // namespace Quellmark::Modes::ArkServiceSupport
