#pragma once

namespace Quellmark {

// A service that lets go of its subscriptions when the composition is torn down.
class IDisposable
{
public:
    virtual ~IDisposable() = default;

    virtual void Dispose() = 0;
};

} // namespace Quellmark
