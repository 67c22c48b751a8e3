/*
 * Loads an enemy's interface figure from the asset catalog into a slot and gives it back when it
 * is replaced, released or no longer wanted. ShowAsync first releases what is shown, then waits
 * for the load and hands the figure to Place only if no other show or release has come in between.
 * The generation counter decides that, and a figure that arrives too late goes back to the catalog
 * instead of the slot.
 */
#include "game/modes/horde/ui/HordeBossVisualView.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<HordeBossVisualView> registrar{"HordeBossVisualView"};

// Looked up anew on each call; null when the access service is not registered or holds no catalog,
// so every caller tests it.
std::shared_ptr<Engine::AssetCatalog> Catalog()
{
    auto access = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>();
    return access ? access->Catalog() : nullptr;
}

void ReleaseFigure(const Engine::Handle<Engine::SceneObject>& figure)
{
    if (!figure)
        return;
    if (auto catalog = Catalog())
        catalog->ReleaseInstance(figure);
}

// A figure whose show was called off while it loaded goes back to the catalog once it is there.
Engine::Task<> ReleaseWhenLoadedAsync(std::shared_ptr<Engine::AssetCatalog> catalog,
                                      Engine::Task<Engine::Handle<Engine::SceneObject>> load)
{
    Engine::Handle<Engine::SceneObject> figure;
    try
    {
        figure = co_await load;
    }
    catch (...)
    {
        // A load that failed left no figure to give back.
        co_return;
    }
    if (figure)
        catalog->ReleaseInstance(figure);
}

} // namespace

void HordeBossVisualView::DescribeReferences(Engine::ReferenceList<HordeBossVisualView>& list)
{
    list.Optional("visualSlot", &HordeBossVisualView::_visualSlot);
}

void HordeBossVisualView::OnDestroy()
{
    ReleaseVisual();
}

void HordeBossVisualView::ReleaseVisual()
{
    if (_hasVisualHandle)
        ReleaseFigure(_visualHandle);
    _visualHandle = {};
    _hasVisualHandle = false;
    // Counts even when nothing was shown, so that a load still under way finds its generation
    // stale and gives its figure back.
    ++_generation;
}

Engine::Task<> HordeBossVisualView::ShowAsync(EnemyConfig config, Engine::CancellationToken token)
{
    ReleaseVisual();
    // ReleaseVisual has just raised the counter, so this number stands for this show until the
    // next show or release.
    const auto generation = _generation;
    auto catalog = Catalog();
    if (config.PrefabAddressable.empty() || !_visualSlot || !catalog)
        co_return;
    auto load = catalog->InstantiateAsync(config.PrefabAddressable + std::string(EnemyUiAddressableSuffix),
                                          _visualSlot->OwnerHandle(), false);
    // Another theme or the lobby's close ends the wait at once, not when the figure has loaded.
    bool calledOff = false;
    if (!load.IsCompleted())
        try
        {
            // The condition holds its own copy of the task, which leaves load itself to be awaited
            // or moved below.
            co_await Engine::WaitUntil([load] { return load.IsCompleted(); }, token);
        }
        catch (const Engine::CancelledError&)
        {
            calledOff = true;
        }
    if (calledOff)
    {
        (void)ReleaseWhenLoadedAsync(catalog, std::move(load));
        co_return;
    }
    Engine::Handle<Engine::SceneObject> figure;
    try
    {
        figure = co_await load;
    }
    catch (...)
    {
        co_return;
    }
    if (!figure)
        co_return;
    // A later show, a release or the widget's end came first.
    if (!IsAlive() || token.IsCancellationRequested() || generation != _generation)
    {
        // The figure is not yet in _visualHandle, so neither ReleaseVisual nor OnDestroy could
        // return it later.
        catalog->ReleaseInstance(figure);
        co_return;
    }
    _visualHandle = figure;
    _hasVisualHandle = true;
    Place(figure, config);
}

void HordeBossVisualView::Place(const Engine::Handle<Engine::SceneObject>& figure, const EnemyConfig& config) const
{
    auto rect = figure->GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetAnchoredPosition({0, config.LobbyVisualYOffset});
    // A row with a scale of zero or less is shown at full size rather than vanishing or being
    // mirrored.
    const float scale = config.LobbyVisualScale > 0 ? config.LobbyVisualScale : 1.0f;
    figure->Transform().SetLocalScale({scale, scale});
    figure->Transform().SetLocalRotation(0);
}

} // namespace Quellmark::Ui
