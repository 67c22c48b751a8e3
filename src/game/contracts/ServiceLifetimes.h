#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// Holds the services that the composition made, in the order it made them, and lets them go in the
// reverse order, so that a service never outlives one it was made with. The locator's own references
// are dropped first; then these are released. It also keeps the order in which the composition bound
// its interfaces, which the start-up must keep from one version to the next.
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

    void RecordBinding(std::string interfaceName) { _bindingOrder.push_back(std::move(interfaceName)); }
    // The interfaces bound by the composition, first to last, by their declared names.
    const std::vector<std::string>& BindingOrder() const { return _bindingOrder; }

    void ReleaseAll()
    {
        while (!_services.empty())
            _services.pop_back();
        _bindingOrder.clear();
    }

private:
    std::vector<std::shared_ptr<const void>> _services;
    std::vector<std::string> _bindingOrder;
};

} // namespace Quellmark::Contracts
