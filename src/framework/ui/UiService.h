#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "framework/ui/IUiAssetLoader.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/UiServiceHost.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetCatalog;
class SceneObject;
} // namespace Engine

namespace Tavrik::UiService {

// The registry and lifecycle manager of every screen and popup. It loads presenters by type through
// its asset loader, keeps them registered by type and instance address, opens and closes them, keeps
// the visible ones in open order, draws each on its config's layer and handles the UI sets. Every screen
// object is a child of one root object, "Ui", which survives scene loads.
//
// Open and close processes are started, not awaited: the visible list changes inside the call and the
// presenter's transitions end later. A presenter that closes itself while it is being opened (as its
// data is set or in OnOpened) is closed as soon as the open has been made.
class UiService final : public IUiServiceInit
{
public:
    static constexpr Services::TypeDeclaration<UiService> Declared{"Tavrik.UiService", "UiService"};

    // Loads screens from the catalog's templates.
    explicit UiService(std::shared_ptr<Engine::AssetCatalog> catalog);
    explicit UiService(std::unique_ptr<IUiAssetLoader> assetLoader);
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    // Raised by the root's host; nobody in the game listens yet.
    static Engine::CallbackList<void(DeviceOrientation, DeviceOrientation)>& OnOrientationChanged();
    static Engine::CallbackList<void(Engine::Vector2, Engine::Vector2)>& OnResolutionChanged();

    // Registers the configs and sets in asset order and makes the root. Throws ArgumentError for a config
    // with an empty address, leaving the configs before it registered and no root.
    void Init(const UiConfigs& configs) override;

    const std::vector<UiInstanceId>& VisiblePresenters() const override { return _visibleUiList; }
    const UiSetMap& UiSets() const override { return _uiSets; }
    std::vector<UiInstance> GetLoadedPresenters() const override;

    using IUiService::GetUi;
    using IUiService::IsVisible;
    PresenterHandle GetUi(Services::TypeKey type) const override;
    PresenterHandle GetUi(Services::TypeKey type, const std::string& instanceAddress) const;
    bool IsVisible(Services::TypeKey type) const override;
    bool IsVisible(Services::TypeKey type, const std::string& instanceAddress) const;

    void AddUiConfig(UiConfig config) override;
    void AddUiSet(UiSetConfig uiSet) override;
    using IUiService::AddUi;
    void AddUi(PresenterHandle ui, int layer, bool openAfter = false) override;
    void AddUi(PresenterHandle ui, int layer, std::string instanceAddress, bool openAfter = false);

    using IUiService::RemoveUi;
    bool RemoveUi(Services::TypeKey type) override;
    bool RemoveUi(const PresenterHandle& presenter) override;
    bool RemoveUi(Services::TypeKey type, const std::string& instanceAddress);
    std::vector<PresenterHandle> RemoveUiSet(std::int32_t setId) override;

    using IUiService::LoadUiAsync;
    Engine::Task<PresenterHandle> LoadUiAsync(Services::TypeKey type, bool openAfter = false,
                                              Engine::CancellationToken token = {}) override;
    Engine::Task<PresenterHandle> LoadUiAsync(Services::TypeKey type, std::string instanceAddress,
                                              bool openAfter = false, Engine::CancellationToken token = {});
    std::vector<Engine::Task<PresenterHandle>> LoadUiSetAsync(std::int32_t setId) override;

    using IUiService::UnloadUi;
    void UnloadUi(Services::TypeKey type) override;
    void UnloadUi(const PresenterHandle& presenter) override;
    void UnloadUi(Services::TypeKey type, std::string instanceAddress) override;
    void UnloadUiSet(std::int32_t setId) override;

    using IUiService::OpenUiAsync;
    Engine::Task<PresenterHandle> OpenUiAsync(Services::TypeKey type, Engine::CancellationToken token = {}) override;
    Engine::Task<PresenterHandle> OpenUiAsync(Services::TypeKey type, std::string instanceAddress,
                                              Engine::CancellationToken token = {});
    Engine::Task<PresenterHandle> OpenUiWithDataAsync(Services::TypeKey type,
                                                      std::shared_ptr<const IUiDataRecord> initialData,
                                                      Engine::CancellationToken token = {}) override;
    Engine::Task<PresenterHandle> OpenUiWithDataAsync(Services::TypeKey type, std::string instanceAddress,
                                                      std::shared_ptr<const IUiDataRecord> initialData,
                                                      Engine::CancellationToken token = {});
    template <DataRecord TData>
    Engine::Task<PresenterHandle> OpenUiAsync(Services::TypeKey type, std::string instanceAddress, TData initialData,
                                              Engine::CancellationToken token = {})
    {
        return OpenUiWithDataAsync(type, std::move(instanceAddress),
                                   std::make_shared<UiDataRecord<TData>>(std::move(initialData)), std::move(token));
    }
    Engine::Task<std::vector<PresenterHandle>> OpenUiSetAsync(std::int32_t setId,
                                                              Engine::CancellationToken token = {}) override;

    using IUiService::CloseUi;
    void CloseUi(Services::TypeKey type, bool destroy = false) override;
    void CloseUi(const PresenterHandle& presenter, bool destroy = false) override;
    void CloseUi(Services::TypeKey type, std::string instanceAddress, bool destroy) override;
    void CloseAllUi() override;
    void CloseAllUi(int layer) override;
    void CloseAllUiSet(std::int32_t setId) override;
    void LiftOpeningsOver(const PresenterHandle& host) override;

    // Closes and unloads everything and destroys the root; a second call does nothing.
    void Dispose() override;

    // How many closed popups stay built, hidden, for their next open; the one closed longest ago goes
    // beyond them. Screens (the bottom layer) and the members of a set stay built.
    static constexpr std::size_t KeptClosedPopups = 2;

private:
    // A presenter whose open is under way: a close asked for meanwhile waits for the open to be made.
    struct Opening
    {
        UiInstanceId Id;
        int Depth = 0;
        bool CloseRequested = false;
        bool DestroyRequested = false;
        bool Closed = false;
    };

    PresenterHandle TryFindPresenter(Services::TypeKey type, const std::string& address) const;
    const UiConfig& ConfigOf(Services::TypeKey type) const;
    const UiSetConfig& SetOf(std::int32_t setId) const;
    static void EnsureCanvasSortingOrder(Engine::SceneObject& screen, int layer);
    void OpenUi(const UiInstanceId& id);
    Engine::Task<PresenterHandle> GetOrLoadUiAsync(Services::TypeKey type, std::string instanceAddress,
                                                   Engine::CancellationToken token);
    std::string ResolveInstanceAddress(Services::TypeKey type) const;
    bool IsInVisibleList(const UiInstanceId& id) const;
    void StartClose(const UiInstanceId& id, bool destroy);
    void LiftOverHosts(const UiInstanceId& id, UiPresenter<>& presenter);
    void DropHost(const UiInstanceId& id);
    // A screen drawn under one already open, its opener most often, is hidden where the other lies
    // over it while the player takes it for closed or never opened: said in the log as it opens.
    void WarnIfOpensUnder(const UiInstanceId& id, const UiPresenter<>& presenter) const;
    // Keeps the popup `id`, just closed, built for its next open, and unloads the one closed longest ago
    // beyond `KeptClosedPopups`.
    void KeepClosed(const UiInstanceId& id);

    Opening* FindOpening(const UiInstanceId& id);
    void BeginOpening(const UiInstanceId& id);
    // Ends one level of the opening and runs a close that it held back.
    void EndOpening(const UiInstanceId& id, bool opened);

    std::unique_ptr<IUiAssetLoader> _assetLoader;
    tsl::ordered_map<Services::TypeKey, UiConfig> _uiConfigs;
    std::vector<UiInstanceId> _visibleUiList;
    UiSetMap _uiSets;
    tsl::ordered_map<Services::TypeKey, std::vector<UiInstance>> _uiPresenters;
    Engine::Handle<Engine::SceneObject> _uiParent;
    std::vector<Opening> _openings;
    // The open screens that lift what opens after them over themselves.
    std::vector<PresenterHandle> _liftHosts;
    // The closed popups that stay built, the one closed longest ago first.
    std::vector<UiInstanceId> _closedPopups;
    bool _disposed = false;
};

} // namespace Tavrik::UiService
