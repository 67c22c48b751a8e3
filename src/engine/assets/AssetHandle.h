#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine {

namespace Detail {

// The catalog's count on one asset; destroying it gives the count back.
class AssetHold;

// Tells asset types apart at run time without type names: each type has a tag of its own.
template <typename T>
inline constexpr char AssetTypeTag = 0;

struct UntypedAsset
{
    std::shared_ptr<void> Asset;
    std::shared_ptr<AssetHold> Hold;
    std::string Address;
};

template <typename T>
Task<std::shared_ptr<void>> Erase(Task<std::shared_ptr<T>> load)
{
    co_return std::shared_ptr<void>(co_await load);
}

} // namespace Detail

// One counted load of a catalog asset. It keeps the asset in the catalog until it is released or
// destroyed. Copies share the one count, which goes back when the last of them is released, so a load
// is never given back twice. An empty handle is what a load of an unknown address gives.
template <typename T>
class AssetHandle final
{
public:
    AssetHandle() = default;
    AssetHandle(std::shared_ptr<T> asset, std::shared_ptr<Detail::AssetHold> hold, std::string address)
        : _asset(std::move(asset))
        , _hold(std::move(hold))
        , _address(std::move(address))
    {}
    explicit operator bool() const { return _asset != nullptr; }
    bool IsValid() const { return _asset != nullptr; }
    // The asset, shared; it outlives the handle for whoever keeps it.
    const std::shared_ptr<T>& Get() const { return _asset; }
    T* operator->() const { return _asset.get(); }
    T& operator*() const { return *_asset; }
    const std::string& Address() const { return _address; }

    // Lets go of this handle's share of the count; it is empty afterwards. Releasing an empty handle
    // does nothing.
    void Release()
    {
        _asset.reset();
        _hold.reset();
    }

private:
    std::shared_ptr<T> _asset;
    std::shared_ptr<Detail::AssetHold> _hold;
    std::string _address;
};

namespace Detail {

template <typename T>
Task<AssetHandle<T>> Typed(Task<UntypedAsset> load)
{
    auto loaded = co_await load;
    co_return AssetHandle<T>(std::static_pointer_cast<T>(std::move(loaded.Asset)), std::move(loaded.Hold),
                             std::move(loaded.Address));
}

} // namespace Detail

} // namespace Engine
