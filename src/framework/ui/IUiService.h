#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"
#include "framework/ui/UiRecords.h"

#include <tsl/ordered_map.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrik::UiService {

class UiConfigs;

using PresenterHandle = Engine::Handle<UiPresenter<>>;
using UiSetMap = tsl::ordered_map<std::int32_t, UiSetConfig>;

// A data record on its way to a presenter, copied when the opening is asked for.
class IUiDataRecord
{
public:
    virtual ~IUiDataRecord() = default;
    // Sets the record on a presenter that takes this record type; false for any other.
    virtual bool ApplyTo(UiPresenter<>& presenter) const = 0;
    virtual std::string_view TypeName() const = 0;
};

template <typename TData>
class UiDataRecord final : public IUiDataRecord
{
public:
    explicit UiDataRecord(TData data)
        : _data(std::move(data))
    {}

    bool ApplyTo(UiPresenter<>& presenter) const override
    {
        auto* typed = dynamic_cast<UiPresenter<TData>*>(&presenter);
        if (!typed)
            return false;
        typed->SetData(_data);
        return true;
    }
    std::string_view TypeName() const override { return Services::TypeKey::Of<TData>().SimpleName(); }

private:
    TData _data;
};

template <typename T>
concept PresenterClass = std::derived_from<T, UiPresenter<>>;

template <typename T>
concept DataPresenterClass = PresenterClass<T> && std::derived_from<T, IUiPresenterData>;

template <typename TData>
concept DataRecord =
    !std::same_as<std::remove_cvref_t<TData>, Engine::CancellationToken> && !std::convertible_to<TData, std::string> &&
    std::copy_constructible<TData> && std::default_initializable<TData>;

// How the game and the presenters reach the UI service: every screen and popup is loaded, opened,
// queried, closed and unloaded by its presenter type here. The typed forms are thin over the forms by
// type. Operations "at the resolved address" use the address of the type's only instance (the first
// one, with a warning, when there are several; the empty address when there is none).
class IUiService
{
public:
    static constexpr Services::TypeDeclaration<IUiService> Declared{"Tavrik.UiService", "IUiService"};

    virtual ~IUiService() = default;

    // The visible presenters in open order.
    virtual const std::vector<UiInstanceId>& VisiblePresenters() const = 0;
    virtual const UiSetMap& UiSets() const = 0;
    virtual std::vector<UiInstance> GetLoadedPresenters() const = 0;

    // Throws KeyNotFoundError when nothing is registered at the resolved address.
    virtual PresenterHandle GetUi(Services::TypeKey type) const = 0;
    virtual bool IsVisible(Services::TypeKey type) const = 0;

    virtual void AddUiConfig(UiConfig config) = 0;
    virtual void AddUiSet(UiSetConfig uiSet) = 0;
    // Registers an existing presenter under the empty address.
    virtual void AddUi(PresenterHandle ui, int layer, bool openAfter = false) = 0;

    virtual bool RemoveUi(Services::TypeKey type) = 0;
    virtual bool RemoveUi(const PresenterHandle& presenter) = 0;
    virtual std::vector<PresenterHandle> RemoveUiSet(std::int32_t setId) = 0;

    virtual Engine::Task<PresenterHandle> LoadUiAsync(Services::TypeKey type, bool openAfter = false,
                                                      Engine::CancellationToken token = {}) = 0;
    virtual std::vector<Engine::Task<PresenterHandle>> LoadUiSetAsync(std::int32_t setId) = 0;

    virtual void UnloadUi(Services::TypeKey type) = 0;
    virtual void UnloadUi(const PresenterHandle& presenter) = 0;
    virtual void UnloadUi(Services::TypeKey type, std::string instanceAddress) = 0;
    virtual void UnloadUiSet(std::int32_t setId) = 0;

    // Completes once the open has started; await the presenter's OpenTransitionTask for its end.
    virtual Engine::Task<PresenterHandle> OpenUiAsync(Services::TypeKey type, Engine::CancellationToken token = {}) = 0;
    // Sets the record, then opens; an open presenter only takes the new record.
    virtual Engine::Task<PresenterHandle> OpenUiWithDataAsync(Services::TypeKey type,
                                                              std::shared_ptr<const IUiDataRecord> initialData,
                                                              Engine::CancellationToken token = {}) = 0;
    virtual Engine::Task<std::vector<PresenterHandle>> OpenUiSetAsync(std::int32_t setId,
                                                                      Engine::CancellationToken token = {}) = 0;

    virtual void CloseUi(Services::TypeKey type, bool destroy = false) = 0;
    virtual void CloseUi(const PresenterHandle& presenter, bool destroy = false) = 0;
    // What a presenter's own Close calls.
    virtual void CloseUi(Services::TypeKey type, std::string instanceAddress, bool destroy) = 0;
    virtual void CloseAllUi() = 0;
    virtual void CloseAllUi(int layer) = 0;
    virtual void CloseAllUiSet(std::int32_t setId) = 0;

    // While `host` stays open, a screen that opens below its canvas's order, over the bottom screens, is
    // drawn at that order, on top of it, as what opened last, and takes its own back when it closes: a
    // detail asked from one of the host's elements shows over the host.
    virtual void LiftOpeningsOver(const PresenterHandle& host) = 0;

    template <PresenterClass T>
    Engine::Handle<T> GetUi() const
    {
        return GetUi(Services::TypeKey::Of<T>()).template As<T>();
    }
    template <PresenterClass T>
    bool IsVisible() const
    {
        return IsVisible(Services::TypeKey::Of<T>());
    }
    template <PresenterClass T>
    void AddUi(Engine::Handle<T> ui, int layer, bool openAfter = false)
    {
        AddUi(PresenterHandle(ui), layer, openAfter);
    }
    template <PresenterClass T>
    bool RemoveUi()
    {
        return RemoveUi(Services::TypeKey::Of<T>());
    }
    template <PresenterClass T>
    void UnloadUi()
    {
        UnloadUi(Services::TypeKey::Of<T>());
    }
    template <PresenterClass T>
    void CloseUi(bool destroy = false)
    {
        CloseUi(Services::TypeKey::Of<T>(), destroy);
    }

    template <PresenterClass T>
    Engine::Task<Engine::Handle<T>> LoadUiAsync(bool openAfter = false, Engine::CancellationToken token = {})
    {
        co_return (co_await LoadUiAsync(Services::TypeKey::Of<T>(), openAfter, std::move(token))).template As<T>();
    }
    template <PresenterClass T>
    Engine::Task<Engine::Handle<T>> OpenUiAsync(Engine::CancellationToken token = {})
    {
        co_return (co_await OpenUiAsync(Services::TypeKey::Of<T>(), std::move(token))).template As<T>();
    }
    // Empty when the object at T's address carries another class than T.
    template <DataPresenterClass T, DataRecord TData>
    Engine::Task<Engine::Handle<T>> OpenUiAsync(TData initialData, Engine::CancellationToken token = {})
    {
        co_return (co_await OpenUiWithDataAsync(Services::TypeKey::Of<T>(),
                                                std::make_shared<UiDataRecord<TData>>(std::move(initialData)),
                                                std::move(token)))
            .template As<T>();
    }
    template <DataRecord TData>
    Engine::Task<PresenterHandle> OpenUiAsync(Services::TypeKey type, TData initialData,
                                              Engine::CancellationToken token = {})
    {
        return OpenUiWithDataAsync(type, std::make_shared<UiDataRecord<TData>>(std::move(initialData)),
                                   std::move(token));
    }
};

// The service as the start-up code sees it: set up once with the UI configs, disposed at shutdown.
class IUiServiceInit : public IUiService
{
public:
    static constexpr Services::TypeDeclaration<IUiServiceInit> Declared{"Tavrik.UiService", "IUiServiceInit"};

    virtual void Init(const UiConfigs& configs) = 0;
    virtual void Dispose() = 0;
};

} // namespace Tavrik::UiService
