/*
 * Takes screens from config to display and back: Init fills the config and set maps and makes the
 * root, a load instantiates the object, AddUi registers its presenter, and OpenUi puts it in the
 * visible list. Overloads without an instance address work one out and forward to the overload
 * that takes it. The visible list, closed popups, lift hosts and openings are shared state that
 * can change while a presenter is being opened or closed, so several loops run on copies and
 * BeginOpening and EndOpening bracket an open. Loads are coroutines and look at the registry again
 * after waiting.
 */
#include "framework/ui/UiService.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/CatalogUiAssetLoader.h"
#include "framework/ui/OpenedUnder.h"
#include "framework/ui/PresenterTypes.h"
#include "framework/ui/UiConfigs.h"

#include <algorithm>

namespace Tavrik::UiService {

namespace {

// For log text only: the default instance's empty address would otherwise print as nothing.
std::string ShownAddress(const std::string& address)
{
    return address.empty() ? "default" : address;
}

} // namespace

UiService::UiService(std::shared_ptr<Engine::AssetCatalog> catalog)
    : UiService(std::make_unique<CatalogUiAssetLoader>(std::move(catalog)))
{}

UiService::UiService(std::unique_ptr<IUiAssetLoader> assetLoader)
    : _assetLoader(std::move(assetLoader))
{}

UiService::~UiService()
{
    Dispose();
}

// The list is a local static, made on first use and shared by all service objects, so it outlives
// any one of them.
Engine::CallbackList<void(DeviceOrientation, DeviceOrientation)>& UiService::OnOrientationChanged()
{
    static Engine::CallbackList<void(DeviceOrientation, DeviceOrientation)> event;
    return event;
}

Engine::CallbackList<void(Engine::Vector2, Engine::Vector2)>& UiService::OnResolutionChanged()
{
    static Engine::CallbackList<void(Engine::Vector2, Engine::Vector2)> event;
    return event;
}

// The address is tested before the type, so an entry lacking both throws instead of being skipped.
// The root is made last, once all the input has been accepted.
void UiService::Init(const UiConfigs& configs)
{
    const auto entries = configs.Configs();
    const auto sets = configs.Sets();
    for (const auto& config : entries)
    {
        const std::string shortName(config.UiType.SimpleName());
        if (config.Address.empty())
            throw Engine::ArgumentError("UiConfig for type '" + shortName +
                                        "' has empty address. This UI will fail to load.");
        if (config.UiType.IsEmpty())
        {
            Engine::Log::Warning("UiConfig with address '{}' has null UiType, skipping", config.Address);
            continue;
        }
        // An odd layer is reported but still registered: -1 and 1001 warn, 0 and 1000 do not.
        if (config.Layer < 0)
            Engine::Log::Warning(
                "UiConfig for type '{}' has negative layer number ({}). This may cause unexpected behavior.", shortName,
                config.Layer);
        else if (config.Layer > 1000)
            Engine::Log::Warning("UiConfig for type '{}' has very high layer number ({}). Consider using lower values "
                                 "for better organization.",
                                 shortName, config.Layer);
        AddUiConfig(config);
    }
    for (const auto& set : sets)
        AddUiSet(set);

    _uiParent = Engine::SceneObject::Create("Ui");
    _uiParent->AddComponent<UiServiceHost>();
    _uiParent->KeepAcrossLoads();
}

// Closed screens that are still registered are included. The result is grouped by type in registry
// order, each group in the order its instances were added.
std::vector<UiInstance> UiService::GetLoadedPresenters() const
{
    std::vector<UiInstance> loaded;
    for (const auto& [type, instances] : _uiPresenters)
        loaded.insert(loaded.end(), instances.begin(), instances.end());
    return loaded;
}

// When no instance of the type is loaded, the address resolves to empty and the lookup below
// throws KeyNotFoundError.
PresenterHandle UiService::GetUi(Services::TypeKey type) const
{
    return GetUi(type, ResolveInstanceAddress(type));
}

PresenterHandle UiService::GetUi(Services::TypeKey type, const std::string& instanceAddress) const
{
    auto presenter = TryFindPresenter(type, instanceAddress);
    if (!presenter)
        throw Engine::KeyNotFoundError("UI presenter of type " + std::string(type.SimpleName()) + " with instance '" +
                                       instanceAddress + "' not found.");
    return presenter;
}

bool UiService::IsVisible(Services::TypeKey type) const
{
    return IsVisible(type, ResolveInstanceAddress(type));
}

// Building the id throws ArgumentNullError for an empty type, so that case is an error and not
// false. A screen still inside InternalOpen for a fresh open is not visible yet.
bool UiService::IsVisible(Services::TypeKey type, const std::string& instanceAddress) const
{
    return IsInVisibleList(UiInstanceId(type, instanceAddress));
}

void UiService::AddUiConfig(UiConfig config)
{
    // The first config of a type wins; a later one is dropped with a warning.
    if (_uiConfigs.contains(config.UiType))
    {
        Engine::Log::Warning("The UiConfig {} was already added", config.Address);
        return;
    }
    // The key is copied out first, so it does not depend on a record that is being moved from.
    const auto type = config.UiType;
    _uiConfigs.emplace(type, std::move(config));
}

void UiService::AddUiSet(UiSetConfig uiSet)
{
    if (_uiSets.contains(uiSet.SetId))
    {
        Engine::Log::Warning("The Ui Configuration with the id {} was already added", uiSet.SetId);
        return;
    }
    const auto id = uiSet.SetId;
    _uiSets.emplace(id, std::move(uiSet));
}

void UiService::AddUi(PresenterHandle ui, int layer, bool openAfter)
{
    AddUi(std::move(ui), layer, std::string(), openAfter);
}

// `ui` must refer to a live presenter, as it is dereferenced at once. A second presenter under the
// same type and address is ignored: it gets neither Init nor the layer, and openAfter has no
// effect.
void UiService::AddUi(PresenterHandle ui, int layer, std::string instanceAddress, bool openAfter)
{
    const auto type = PresenterTypes::Of(*ui);
    const UiInstanceId id(type, instanceAddress);
    if (TryFindPresenter(type, instanceAddress))
    {
        Engine::Log::Warning("The Ui {} was already added", id.ToString());
        return;
    }
    // Registration comes before Init and OpenUi, since OpenUi finds the presenter through the
    // registry and returns silently when it is absent.
    _uiPresenters[type].emplace_back(type, instanceAddress, ui);
    EnsureCanvasSortingOrder(ui->Owner(), layer);
    ui->Init(*this, instanceAddress);
    if (openAfter)
        OpenUi(id);
}

bool UiService::RemoveUi(Services::TypeKey type)
{
    return RemoveUi(type, ResolveInstanceAddress(type));
}

bool UiService::RemoveUi(const PresenterHandle& presenter)
{
    return RemoveUi(PresenterTypes::Of(*presenter), presenter->InstanceAddress());
}

// Only forgets the instance: it is neither closed nor unloaded here, which UnloadUi does by
// calling the asset loader afterwards. Returns false when nothing was registered under that
// address.
bool UiService::RemoveUi(Services::TypeKey type, const std::string& instanceAddress)
{
    std::erase(_visibleUiList, UiInstanceId(type, instanceAddress));
    std::erase(_closedPopups, UiInstanceId(type, instanceAddress));
    auto list = _uiPresenters.find(type);
    if (list == _uiPresenters.end())
        return false;
    // The ordered map's iterator exposes its value as const through `->second`; value() gives the
    // list that can be changed.
    auto& instances = list.value();
    auto found = std::find_if(instances.begin(), instances.end(),
                              [&](const UiInstance& instance) { return instance.Address == instanceAddress; });
    if (found == instances.end())
        return false;
    instances.erase(found);
    // No empty list stays behind, so a type found in the registry has at least one instance.
    if (instances.empty())
        _uiPresenters.erase(list);
    return true;
}

// Returns the presenters that were registered, so the result can be shorter than the set. Their
// objects are not unloaded and the set itself stays known.
std::vector<PresenterHandle> UiService::RemoveUiSet(std::int32_t setId)
{
    auto set = _uiSets.find(setId);
    if (set == _uiSets.end())
        throw Engine::KeyNotFoundError("UI Set with id " + std::to_string(setId) + " not found.");
    const auto ids = set->second.UiInstanceIds;
    std::vector<PresenterHandle> removed;
    for (const auto& id : ids)
    {
        auto presenter = TryFindPresenter(id.PresenterType(), id.InstanceAddress());
        if (!presenter)
            continue;
        RemoveUi(id.PresenterType(), id.InstanceAddress());
        removed.push_back(presenter);
    }
    return removed;
}

// The config's address doubles as the instance address, so loading by type alone twice reaches the
// same instance.
Engine::Task<PresenterHandle> UiService::LoadUiAsync(Services::TypeKey type, bool openAfter,
                                                     Engine::CancellationToken token)
{
    co_return co_await LoadUiAsync(type, ConfigOf(type).Address, openAfter, std::move(token));
}

// The address is taken by value because the coroutine still needs it after it has been suspended.
Engine::Task<PresenterHandle> UiService::LoadUiAsync(Services::TypeKey type, std::string instanceAddress,
                                                     bool openAfter, Engine::CancellationToken token)
{
    // A copy, because a reference into _uiConfigs might not survive the wait: Dispose clears that
    // map.
    const auto config = ConfigOf(type);
    // An instance already registered is returned as it stands, without a look at openAfter.
    if (auto found = TryFindPresenter(type, instanceAddress))
    {
        Engine::Log::Warning("The Ui {} was already loaded", UiInstanceId(type, instanceAddress).ToString());
        co_return found;
    }
    auto object = co_await _assetLoader->InstantiatePrefab(config, _uiParent, std::move(token));
    // Dispose may have run during the wait. The new object is not in the registry, so nothing else
    // would hand it back to the loader.
    if (_disposed)
    {
        _assetLoader->UnloadAsset(object);
        throw Engine::ObjectDisposedError("UiService");
    }
    // Another load of the same instance finished first.
    if (auto found = TryFindPresenter(type, instanceAddress))
    {
        // The object just built would be a second copy of the instance, so it goes back and the
        // caller gets the registered presenter.
        _assetLoader->UnloadAsset(object);
        co_return found;
    }
    auto presenter = object->GetComponent<UiPresenter<>>();
    if (!presenter)
    {
        _assetLoader->UnloadAsset(object);
        throw Engine::InvalidOperationError("The screen object at '" + config.Address + "' carries no presenter");
    }
    // Deactivated before registration, so a load that does not open leaves the screen hidden.
    object->SetActive(false);
    AddUi(presenter, config.Layer, instanceAddress, openAfter);
    co_return presenter;
}

// Members already loaded get no task, so the tasks do not match the set's members by index. An
// unknown set gives an empty result here, where RemoveUiSet and OpenUiSetAsync throw.
std::vector<Engine::Task<PresenterHandle>> UiService::LoadUiSetAsync(std::int32_t setId)
{
    std::vector<Engine::Task<PresenterHandle>> loads;
    auto set = _uiSets.find(setId);
    if (set == _uiSets.end())
        return loads;
    const auto ids = set->second.UiInstanceIds;
    for (const auto& id : ids)
        if (!TryFindPresenter(id.PresenterType(), id.InstanceAddress()))
            loads.push_back(LoadUiAsync(id.PresenterType(), id.InstanceAddress(), false, {}));
    return loads;
}

void UiService::UnloadUi(Services::TypeKey type)
{
    UnloadUi(type, ResolveInstanceAddress(type));
}

void UiService::UnloadUi(const PresenterHandle& presenter)
{
    UnloadUi(PresenterTypes::Of(*presenter), presenter->InstanceAddress());
}

void UiService::UnloadUi(Services::TypeKey type, std::string instanceAddress)
{
    auto presenter = TryFindPresenter(type, instanceAddress);
    if (!presenter)
        throw Engine::KeyNotFoundError("Cannot unload UI " + UiInstanceId(type, instanceAddress).ToString() +
                                       ". It is not loaded.");
    // The handle was fetched beforehand because the registry can no longer supply it after this
    // line, and the loader still needs its owner.
    RemoveUi(type, instanceAddress);
    _assetLoader->UnloadAsset(presenter->OwnerHandle());
}

// Members that are not loaded are passed over, which also covers an id listed twice: the first
// pass unloads it and the second finds nothing. An unknown set throws from SetOf.
void UiService::UnloadUiSet(std::int32_t setId)
{
    const auto ids = SetOf(setId).UiInstanceIds;
    for (const auto& id : ids)
        if (TryFindPresenter(id.PresenterType(), id.InstanceAddress()))
            UnloadUi(id.PresenterType(), id.InstanceAddress());
}

Engine::Task<PresenterHandle> UiService::OpenUiAsync(Services::TypeKey type, Engine::CancellationToken token)
{
    co_return co_await OpenUiAsync(type, ConfigOf(type).Address, std::move(token));
}

// The load is asked not to open, because OpenUi below handles both a fresh and an already loaded
// presenter. If the screen is already open, OpenUi only logs a warning and the presenter is still
// returned.
Engine::Task<PresenterHandle> UiService::OpenUiAsync(Services::TypeKey type, std::string instanceAddress,
                                                     Engine::CancellationToken token)
{
    auto presenter = co_await GetOrLoadUiAsync(type, instanceAddress, std::move(token));
    OpenUi(UiInstanceId(type, instanceAddress));
    co_return presenter;
}

Engine::Task<PresenterHandle> UiService::OpenUiWithDataAsync(Services::TypeKey type,
                                                             std::shared_ptr<const IUiDataRecord> initialData,
                                                             Engine::CancellationToken token)
{
    co_return co_await OpenUiWithDataAsync(type, ConfigOf(type).Address, std::move(initialData), std::move(token));
}

// Sets the data before the screen opens. `initialData` must not be null, since it is dereferenced
// once the presenter is there. If the data does not fit the presenter, the screen stays loaded but
// is not opened by this call.
Engine::Task<PresenterHandle> UiService::OpenUiWithDataAsync(Services::TypeKey type, std::string instanceAddress,
                                                             std::shared_ptr<const IUiDataRecord> initialData,
                                                             Engine::CancellationToken token)
{
    auto presenter = co_await GetOrLoadUiAsync(type, instanceAddress, std::move(token));
    const UiInstanceId id(type, instanceAddress);
    // Opened here as well as in OpenUi, so that a close requested while the data is applied is
    // held back. The depth goes 1 here, 2 inside OpenUi, back to 1 when that ends, and 0 at the
    // last EndOpening, which then runs the close.
    BeginOpening(id);
    bool applied = false;
    try
    {
        applied = presenter && initialData->ApplyTo(*presenter);
    }
    catch (...)
    {
        // False drops a close that was held back, as no open was made for it to undo.
        EndOpening(id, false);
        throw;
    }
    if (applied)
        OpenUi(id);
    else
        Engine::Log::Error("The UiPresenter {} is not a {} type. Implement UiPresenter<{}> to allow it to open with "
                           "initial defined data",
                           type.FullName(), "UiPresenter", initialData->TypeName());
    EndOpening(id, applied);
    co_return presenter;
}

// All opens are started before the wait. The result follows the set's order, whichever load
// finishes first.
Engine::Task<std::vector<PresenterHandle>> UiService::OpenUiSetAsync(std::int32_t setId,
                                                                     Engine::CancellationToken token)
{
    auto set = _uiSets.find(setId);
    if (set == _uiSets.end())
        throw Engine::KeyNotFoundError("UI Set with id " + std::to_string(setId) + " not found.");
    const auto ids = set->second.UiInstanceIds;
    std::vector<Engine::Task<PresenterHandle>> opens;
    for (const auto& id : ids)
        opens.push_back(OpenUiAsync(id.PresenterType(), id.InstanceAddress(), token));
    co_await Engine::WhenAll(opens);
    std::vector<PresenterHandle> presenters;
    for (const auto& open : opens)
        presenters.push_back(open.Result());
    co_return presenters;
}

void UiService::CloseUi(Services::TypeKey type, bool destroy)
{
    CloseUi(type, ResolveInstanceAddress(type), destroy);
}

void UiService::CloseUi(const PresenterHandle& presenter, bool destroy)
{
    CloseUi(PresenterTypes::Of(*presenter), presenter->InstanceAddress(), destroy);
}

// Three cases: a visible screen is closed now, one whose opening is under way has the close noted
// for EndOpening, and for any other a warning is logged.
void UiService::CloseUi(Services::TypeKey type, std::string instanceAddress, bool destroy)
{
    const UiInstanceId id(type, instanceAddress);
    auto* opening = FindOpening(id);
    if (!IsInVisibleList(id))
    {
        if (opening)
        {
            opening->CloseRequested = true;
            // Destroy sticks: requests with false and then true end in a destroying close, in
            // either order.
            opening->DestroyRequested = opening->DestroyRequested || destroy;
            return;
        }
        Engine::Log::Warning("Is trying to close the {} ui but is not open", id.ToString());
        return;
    }
    // A screen already open can be given new data and close itself while taking it. This mark
    // makes the OpenUi that follows leave it closed. It is set before StartClose, which may change
    // _openings and leave the pointer stale.
    if (opening)
        opening->Closed = true;
    std::erase(_visibleUiList, id);
    StartClose(id, destroy);
}

void UiService::CloseAllUi()
{
    // Iterates a copy, so a close that changes the visible list cannot invalidate the loop.
    const auto visible = _visibleUiList;
    for (const auto& id : visible)
        StartClose(id, false);
    _visibleUiList.clear();
}

// Closes from the last opened to the first. The layer compared is the one in the config, not the
// sorting order a host may have lifted the screen to.
void UiService::CloseAllUi(int layer)
{
    for (std::size_t i = _visibleUiList.size(); i-- > 0;)
    {
        // One close can take others with it. If closing index 3 of four entries removes two more,
        // one is left: indexes 2 and 1 are skipped and 0 is still examined.
        if (i >= _visibleUiList.size())
            continue;
        // A copy, as the erase below shifts the very elements a reference would point into.
        const auto id = _visibleUiList[i];
        // A presenter added without a config has no layer to compare.
        auto config = _uiConfigs.find(id.PresenterType());
        if (config == _uiConfigs.end())
            throw Engine::KeyNotFoundError("The given key '" + std::string(id.PresenterType().FullName()) +
                                           "' was not present in the dictionary.");
        if (config->second.Layer != layer)
            continue;
        StartClose(id, false);
        std::erase(_visibleUiList, id);
    }
}

// Members that are not open cost only the warning from CloseUi; an unknown set throws.
void UiService::CloseAllUiSet(std::int32_t setId)
{
    const auto ids = SetOf(setId).UiInstanceIds;
    for (const auto& id : ids)
        CloseUi(id.PresenterType(), id.InstanceAddress(), false);
}

void UiService::Dispose()
{
    if (_disposed)
        return;
    // Set before anything is torn down, so a load that resumes later gives its object back instead
    // of registering it.
    _disposed = true;
    CloseAllUi();
    // The ids are gathered first because UnloadUi erases from the map this loop walks.
    std::vector<UiInstanceId> ids;
    for (const auto& [type, instances] : _uiPresenters)
        for (const auto& instance : instances)
            ids.emplace_back(type, instance.Address);
    for (const auto& id : ids)
    {
        // Guarded one by one, so a standard exception from one unload does not keep the rest from
        // being unloaded.
        try
        {
            UnloadUi(id.PresenterType(), id.InstanceAddress());
        }
        catch (const std::exception& error)
        {
            Engine::Log::Warning("Failed to unload UI {} during disposal: {}", id.ToString(), error.what());
        }
    }
    _uiPresenters.clear();
    _visibleUiList.clear();
    _uiConfigs.clear();
    _uiSets.clear();
    if (_uiParent)
        _uiParent->Destroy();
    _uiParent = {};
}

// Gives an empty handle for an unknown type or address; callers decide whether that is an error.
PresenterHandle UiService::TryFindPresenter(Services::TypeKey type, const std::string& address) const
{
    auto list = _uiPresenters.find(type);
    if (list == _uiPresenters.end())
        return {};
    for (const auto& instance : list->second)
        if (instance.Address == address)
            return instance.Presenter;
    return {};
}

// The reference points into _uiConfigs, so copy the config before awaiting or changing that map.
const UiConfig& UiService::ConfigOf(Services::TypeKey type) const
{
    auto found = _uiConfigs.find(type);
    if (found == _uiConfigs.end())
        throw Engine::KeyNotFoundError("The UiConfig of type " + std::string(type.FullName()) +
                                       " was not added to the service. Call AddUiConfig first");
    return found->second;
}

const UiSetConfig& UiService::SetOf(std::int32_t setId) const
{
    auto found = _uiSets.find(setId);
    if (found == _uiSets.end())
        throw Engine::KeyNotFoundError("The given key '" + std::to_string(setId) +
                                       "' was not present in the dictionary.");
    return found->second;
}

void UiService::EnsureCanvasSortingOrder(Engine::SceneObject& screen, int layer)
{
    if (auto canvas = screen.GetComponent<Engine::Ui::Canvas>())
        canvas->SetSortingOrder(layer);
}

// Opens a registered presenter. The order matters: the sorting order is settled first, then
// InternalOpen runs, and the id joins the visible list only when that has not thrown.
void UiService::OpenUi(const UiInstanceId& id)
{
    if (IsInVisibleList(id))
    {
        Engine::Log::Warning("Is trying to open the {} ui but is already open", id.ToString());
        return;
    }
    auto presenter = TryFindPresenter(id.PresenterType(), id.InstanceAddress());
    if (!presenter)
        return;
    // Closed again while its data was being set: it stays closed.
    if (auto* opening = FindOpening(id); opening && opening->Closed)
        return;
    // Off the eviction list before it opens, so closing other popups does not count this one among
    // those kept hidden.
    std::erase(_closedPopups, id);
    BeginOpening(id);
    LiftOverHosts(id, *presenter);
    WarnIfOpensUnder(id, *presenter);
    try
    {
        // The id is not in the visible list yet, so a CloseUi from inside this call is noted in
        // the opening and carried out by EndOpening.
        presenter->InternalOpen();
    }
    catch (...)
    {
        EndOpening(id, false);
        throw;
    }
    // Must precede EndOpening, whose held-back CloseUi acts only on a screen in this list.
    _visibleUiList.push_back(id);
    EndOpening(id, true);
}

// Checks the registry first so that opening a loaded screen does not log the "already loaded"
// warning.
Engine::Task<PresenterHandle> UiService::GetOrLoadUiAsync(Services::TypeKey type, std::string instanceAddress,
                                                          Engine::CancellationToken token)
{
    if (auto found = TryFindPresenter(type, instanceAddress))
        co_return found;
    co_return co_await LoadUiAsync(type, std::move(instanceAddress), false, std::move(token));
}

// Picks the instance for calls that name only a type: the one registered earliest, or the empty
// address when there is none. With a default instance and then one at "shop", the log lists
// [default, shop] and the returned address is empty.
std::string UiService::ResolveInstanceAddress(Services::TypeKey type) const
{
    auto list = _uiPresenters.find(type);
    if (list == _uiPresenters.end() || list->second.empty())
        return {};
    const auto& instances = list->second;
    if (instances.size() > 1)
    {
        std::string addresses;
        for (const auto& instance : instances)
            addresses += (addresses.empty() ? "" : ", ") + ShownAddress(instance.Address);
        Engine::Log::Warning("[UiService] Ambiguous call for {}: found {} instances [{}]. Using '{}'. Specify "
                             "instance address explicitly to avoid ambiguity.",
                             type.SimpleName(), instances.size(), addresses, ShownAddress(instances.front().Address));
    }
    return instances.front().Address;
}

bool UiService::IsInVisibleList(const UiInstanceId& id) const
{
    return std::find(_visibleUiList.begin(), _visibleUiList.end(), id) != _visibleUiList.end();
}

// Does the closing shared by CloseUi and both CloseAllUi overloads; removing the id from the
// visible list is left to them. A destroying close is not put among the kept popups.
void UiService::StartClose(const UiInstanceId& id, bool destroy)
{
    DropHost(id);
    if (auto presenter = TryFindPresenter(id.PresenterType(), id.InstanceAddress()))
    {
        presenter->InternalClose(destroy);
        if (!destroy)
            KeepClosed(id);
    }
}

// Closing A, B and C in turn with a limit of two leaves B and C and unloads A. Closing B again
// moves it behind C, so C is the next to go. Types without a config or with layer 0 or below are
// not tracked.
void UiService::KeepClosed(const UiInstanceId& id)
{
    const auto config = _uiConfigs.find(id.PresenterType());
    if (config == _uiConfigs.end() || config->second.Layer <= 0)
        return;
    // The whole id is compared, so another instance of the same type, at an address the set does
    // not name, is still tracked.
    for (const auto& [setId, set] : _uiSets)
        if (std::find(set.UiInstanceIds.begin(), set.UiInstanceIds.end(), id) != set.UiInstanceIds.end())
            return;
    std::erase(_closedPopups, id);
    _closedPopups.push_back(id);
    while (_closedPopups.size() > KeptClosedPopups)
    {
        // A copy, since the next line removes the element.
        const UiInstanceId oldest = _closedPopups.front();
        _closedPopups.erase(_closedPopups.begin());
        // An entry may have been reopened, be opening or have left the registry since it was
        // noted. Unloading would then pull away a screen in use or throw.
        if (!IsInVisibleList(oldest) && !FindOpening(oldest) &&
            TryFindPresenter(oldest.PresenterType(), oldest.InstanceAddress()))
            UnloadUi(oldest.PresenterType(), oldest.InstanceAddress());
    }
}

// An empty handle or a host already listed is ignored. StartClose takes the host off again, so it
// has to be registered anew for each time it is open.
void UiService::LiftOpeningsOver(const PresenterHandle& host)
{
    if (host && std::find(_liftHosts.begin(), _liftHosts.end(), host) == _liftHosts.end())
        _liftHosts.push_back(host);
}

// Raises the screen to the highest order among the visible hosts. Own layer 10 with a host at 30
// gives 30; with a host at 5 it stays 10.
void UiService::LiftOverHosts(const UiInstanceId& id, UiPresenter<>& presenter)
{
    auto canvas = presenter.Owner().GetComponent<Engine::Ui::Canvas>();
    if (!canvas)
        return;
    // Each opening starts from the screen's own layer, whatever lifted it the time before.
    if (const auto config = _uiConfigs.find(id.PresenterType()); config != _uiConfigs.end())
        canvas->SetSortingOrder(config->second.Layer);
    // The bottom screens (the title, the lobby, the HUD) stay under every popup.
    const int own = canvas->SortingOrder();
    if (own <= 0)
        return;
    int floor = own;
    // The screen itself is left out, and so is a host that is registered but not yet or no longer
    // visible.
    for (const auto& host : _liftHosts)
        if (host && host.Get() != &presenter &&
            IsInVisibleList(UiInstanceId(PresenterTypes::Of(*host), host->InstanceAddress())))
            if (auto hostCanvas = host->Owner().GetComponent<Engine::Ui::Canvas>())
                floor = std::max(floor, hostCanvas->SortingOrder());
    // Of one order, what opened last is drawn on top.
    if (floor > own)
        canvas->SetSortingOrder(floor);
}

// Runs after LiftOverHosts, so it judges the order the screen will really be drawn at. Of several
// screens that would hide it, the highest is named: at order 10 under 20 and 30, the warning shows
// 30.
void UiService::WarnIfOpensUnder(const UiInstanceId& id, const UiPresenter<>& presenter) const
{
    auto canvas = presenter.Owner().GetComponent<Engine::Ui::Canvas>();
    if (!canvas)
        return;
    const int order = canvas->SortingOrder();
    // Points into the visible list, which this method does not change.
    const UiInstanceId* top = nullptr;
    int topOrder = order;
    // Of one order, what opened last is drawn on top, as the new screen will be.
    for (const auto& visible : _visibleUiList)
    {
        auto other = TryFindPresenter(visible.PresenterType(), visible.InstanceAddress());
        auto otherCanvas = other ? other->Owner().GetComponent<Engine::Ui::Canvas>() : nullptr;
        if (otherCanvas && otherCanvas->SortingOrder() > topOrder &&
            OpensHiddenUnder(order, otherCanvas->SortingOrder()))
        {
            top = &visible;
            topOrder = otherCanvas->SortingOrder();
        }
    }
    if (top)
        Engine::Log::Warning("[UiService] {} opens under {}, which is drawn over it ({} over {})", id.ToString(),
                             top->ToString(), topOrder, order);
}

// Handles that have become empty are swept out in the same pass; the test for them comes first
// because the comparison dereferences the host.
void UiService::DropHost(const UiInstanceId& id)
{
    std::erase_if(_liftHosts, [&](const PresenterHandle& host) {
        return !host || UiInstanceId(PresenterTypes::Of(*host), host->InstanceAddress()) == id;
    });
}

// The pointer is good only until an entry is added to or removed from _openings.
UiService::Opening* UiService::FindOpening(const UiInstanceId& id)
{
    for (auto& opening : _openings)
        if (opening.Id == id)
            return &opening;
    return nullptr;
}

// Nested openings of one id share a single entry and count its depth, so a close requested at any
// level is seen at the outermost end.
void UiService::BeginOpening(const UiInstanceId& id)
{
    if (auto* opening = FindOpening(id))
        ++opening->Depth;
    else
        _openings.push_back({id, 1});
}

void UiService::EndOpening(const UiInstanceId& id, bool opened)
{
    auto* opening = FindOpening(id);
    if (!opening || --opening->Depth > 0)
        return;
    // Read out before the erase, which invalidates `opening`.
    const bool closeRequested = opening->CloseRequested;
    const bool destroy = opening->DestroyRequested;
    std::erase_if(_openings, [&](const Opening& entry) { return entry.Id == id; });
    // The entry is already gone, so this CloseUi takes the ordinary path and closes the screen. If
    // the opening failed, the request is dropped.
    if (opened && closeRequested)
        CloseUi(id.PresenterType(), id.InstanceAddress(), destroy);
}

} // namespace Tavrik::UiService
