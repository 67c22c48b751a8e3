#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tavrik::UiService {

// Where one presenter type's screen object is found and on which layer it is drawn. The address is
// also the instance address that the service gives the instance it loads or opens by type alone.
struct UiConfig
{
    std::string Address;
    std::int32_t Layer = 0;
    Services::TypeKey UiType;
    // The catalog loader then waits for the object inside the call instead of frame by frame.
    bool LoadSynchronously = false;
};

// One presenter instance: its type and the address that tells it from other instances of that type.
// The empty address is the default instance.
class UiInstanceId final
{
public:
    UiInstanceId() = default;
    // Throws ArgumentNullError for an empty type.
    UiInstanceId(Services::TypeKey presenterType, std::string instanceAddress);

    static UiInstanceId Default(Services::TypeKey presenterType) { return {presenterType, {}}; }
    static UiInstanceId Named(Services::TypeKey presenterType, std::string instanceAddress)
    {
        return {presenterType, std::move(instanceAddress)};
    }

    const Services::TypeKey& PresenterType() const { return _presenterType; }
    const std::string& InstanceAddress() const { return _instanceAddress; }
    bool IsDefault() const { return _instanceAddress.empty(); }

    std::size_t Hash() const;
    // The type's short name, followed by ":" and the address when there is one.
    std::string ToString() const;

    friend bool operator==(const UiInstanceId& a, const UiInstanceId& b)
    {
        return a._presenterType == b._presenterType && a._instanceAddress == b._instanceAddress;
    }

private:
    Services::TypeKey _presenterType;
    std::string _instanceAddress;
};

// A group of presenter instances that are loaded, opened, closed or unloaded together.
struct UiSetConfig
{
    std::int32_t SetId = 0;
    std::vector<UiInstanceId> UiInstanceIds;
};

// A loaded presenter instance as the service registered it.
struct UiInstance
{
    UiInstance(Services::TypeKey type, std::string address, Engine::Handle<UiPresenter<void>> presenter)
        : Type(type)
        , Address(std::move(address))
        , Presenter(std::move(presenter))
    {}

    Services::TypeKey Type;
    std::string Address;
    Engine::Handle<UiPresenter<void>> Presenter;
};

} // namespace Tavrik::UiService

template <>
struct std::hash<Tavrik::UiService::UiInstanceId>
{
    std::size_t operator()(const Tavrik::UiService::UiInstanceId& id) const { return id.Hash(); }
};
