#pragma once

#include <memory>
#include <vector>

namespace Quellmark::Core {

// Holds the services that the composition made, in the order it made them, and lets them go in the
// reverse order, so that a service never outlives one it was made with. The locator's own references
// are dropped first; then these are released.
class ServiceLifetimes final
{
public:
    ServiceLifetimes() = default;
    ~ServiceLifetimes() { ReleaseAll(); }
    ServiceLifetimes(const ServiceLifetimes&) = delete;
    ServiceLifetimes& operator=(const ServiceLifetimes&) = delete;

    template <typename T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> service)
    {
        _services.push_back(service);
        return service;
    }

    void ReleaseAll()
    {
        while (!_services.empty())
            _services.pop_back();
    }

private:
    std::vector<std::shared_ptr<const void>> _services;
};

} // namespace Quellmark::Core
