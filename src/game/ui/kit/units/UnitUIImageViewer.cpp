/*
 * Loads a unit's figure template by address and shows one instance of it at a time. SetUnit and
 * SetAddress drop the present figure and start LoadAsync, which checks after its wait that its
 * address is still the wanted one before it creates anything. The instance, the asset handle and
 * the cancellation source are given up together in ReleaseAll.
 */
#include "game/ui/kit/units/UnitUIImageViewer.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/assets/SafeAddressableLoader.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<UnitUIImageViewer> registrar{"UnitUIImageViewer"};

} // namespace

void UnitUIImageViewer::DescribeReferences(Engine::ReferenceList<UnitUIImageViewer>& list)
{
    list.Optional("content", &UnitUIImageViewer::_content);
}

std::string UnitUIImageViewer::ResolveAddress(const UnitConfig& config)
{
    // Ids start at 1; the empty address for anything lower makes SetUnit clear the viewer.
    if (config.Id < 1)
        return {};
    return std::string(UiAddressPrefix) + std::to_string(config.Id);
}

void UnitUIImageViewer::SetUnit(const UnitConfig& config)
{
    SetAddress(ResolveAddress(config));
}

void UnitUIImageViewer::SetAddress(std::string address)
{
    if (address.empty())
    {
        Clear();
        return;
    }
    // The figure already shown is kept. With no instance yet, the same address starts over, so a
    // failed load can be tried again.
    if (address == _currentAddress && _instance)
        return;
    ReleaseAll();
    // Set before the load starts, because LoadAsync compares its own address with this one when it
    // resumes.
    _currentAddress = address;
    _cts = std::make_shared<Engine::CancellationSource>();
    _load = LoadAsync(std::move(address), _cts->Token());
}

void UnitUIImageViewer::Clear()
{
    ReleaseAll();
    _currentAddress.clear();
}

void UnitUIImageViewer::ReleaseAll()
{
    if (_cts)
    {
        // The member is emptied before Cancel, so code that runs during the cancellation finds no
        // current source.
        auto previous = std::move(_cts);
        _cts.reset();
        previous->Cancel();
    }
    // The instance goes before the handle of the template it was made from.
    if (_instance)
        _instance->Destroy();
    _instance = {};
    _handle.Release();
}

Engine::Task<> UnitUIImageViewer::LoadAsync(std::string address, Engine::CancellationToken token)
{
    auto access = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>();
    if (!access)
        co_return;
    auto catalog = access->Catalog();
    // An address the catalog does not know as a template shows nothing and says nothing.
    auto load = SafeAddressableLoader::TryBeginLoad<Engine::Template>(*catalog, address);
    if (!load)
        co_return;
    // Taken before the wait, as the viewer may be destroyed during it. The check below tests it
    // first, so _currentAddress is not read from a viewer that is gone.
    auto life = Lifetime().Watch();
    Engine::AssetHandle<Engine::Template> handle;
    try
    {
        handle = co_await *load;
    }
    catch (const std::exception&)
    {
        // The viewer stays empty after a failed load and the error goes no further.
        co_return;
    }
    // A figure asked for before this one arrived, or a viewer gone meanwhile, takes nothing.
    if (life.expired() || token.IsCancellationRequested() || address != _currentAddress || !handle)
    {
        handle.Release();
        co_return;
    }
    // Held as long as the instance is shown; ReleaseAll lets go of both.
    _handle = std::move(handle);
    auto parent = _content ? _content->OwnerHandle() : OwnerHandle();
    _instance = _handle->Instantiate(parent);
    if (auto rect = _instance->GetComponent<Engine::Ui::RectTransform>())
    {
        // Whatever placement the template's root came with is replaced, so the figure sits
        // unturned and at scale 1 at its anchor.
        rect->SetAnchoredPosition({0, 0});
        _instance->Transform().SetLocalRotation(0);
        _instance->Transform().SetLocalScale({1, 1});
    }
}

void UnitUIImageViewer::OnDestroy()
{
    ReleaseAll();
}

} // namespace Quellmark
