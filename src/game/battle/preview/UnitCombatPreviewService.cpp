/*
 * Runs the opening, pausing and closing of a single unit preview. An opening closes the previous
 * one, waits for the pools and a stage, points the stage's camera at a new texture, starts the
 * driver and only then binds it to the stage, whose update ticks it. Since another call can
 * overtake the waits, each opening remembers a generation number and gives up if it has changed.
 * ClosePreview undoes these steps and also serves failed starts and the destructor.
 */
#include "game/battle/preview/UnitCombatPreviewService.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/preview/UnitCombatPreviewDriver.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/preview/scenarios/UnitPreviewScenarioCatalog.h"
#include "game/contracts/flow/IPoolInitializer.h"
#include "game/data/configs/AddressableKeys.h"

namespace Quellmark {

UnitCombatPreviewService::UnitCombatPreviewService(std::shared_ptr<UnitCombatPreviewDriver> driver,
                                                   std::shared_ptr<Engine::AssetCatalog> catalog)
    : _driver(std::move(driver))
    , _catalog(std::move(catalog))
{}

UnitCombatPreviewService::~UnitCombatPreviewService()
{
    ClosePreview();
}

bool UnitCombatPreviewService::IsSupported(std::int32_t unitConfigId) const
{
    return UnitPreviewScenarioCatalog::IsSupported(unitConfigId);
}

Engine::Task<std::shared_ptr<Engine::RenderTarget>>
UnitCombatPreviewService::OpenPreviewAsync(std::int32_t unitConfigId, Engine::CancellationToken cancellation)
{
    if (!IsSupported(unitConfigId))
        co_return nullptr;
    // Asking again for the unit already shown resumes its world and returns the same texture, so
    // nothing is reloaded.
    if (_stageView && _openUnitConfigId == unitConfigId && _renderTexture)
    {
        SetPaused(false);
        co_return _renderTexture;
    }
    const auto pools = Tavrik::Services::MainInstaller::TryResolve<Contracts::IPoolInitializer>();
    if (!pools || !*pools)
        co_return nullptr;

    // Closing raises the generation, so the number is read afterwards. Say it goes from 3 to 4: if
    // another opening makes it 5 during the waits, this one resumes with 4, sees the difference
    // and releases only its own stage.
    ClosePreview();
    const std::int32_t generation = _generation;
    auto poolsReady = (*pools)->InitializePoolsIfNeededAsync();
    auto stageLoad = InstantiateStageAsync(cancellation);
    co_await poolsReady;
    const Engine::Handle<Engine::SceneObject> instance = co_await stageLoad;

    if (_generation != generation || cancellation.IsCancellationRequested() || !instance)
    {
        ReleaseStage(instance);
        co_return nullptr;
    }
    const auto view = instance->GetComponent<UnitCombatPreviewStageView>();
    if (!view || !view->Camera())
    {
        ReleaseStage(instance);
        co_return nullptr;
    }

    // The members are set before the driver starts, so that ClosePreview can release the stage and
    // the texture if the start fails.
    _stageInstance = instance;
    _stageView = view;
    _openUnitConfigId = unitConfigId;
    _renderTexture =
        std::make_shared<Engine::RenderTarget>(RenderTextureWidth, RenderTextureHeight, RenderTextureDepthBits);
    view->Camera()->SetTargetTexture(_renderTexture);

    if (!_driver->Start(unitConfigId, view))
    {
        ClosePreview();
        co_return nullptr;
    }
    _driverRunning = true;
    view->Bind(_driver);
    co_return _renderTexture;
}

void UnitCombatPreviewService::SetPaused(bool paused)
{
    if (!_stageView || !_driverRunning)
        return;
    _stageView->Bind(paused ? nullptr : _driver);
    if (const auto& camera = _stageView->Camera())
        camera->SetEnabled(!paused);
}

void UnitCombatPreviewService::ClosePreview()
{
    _openUnitConfigId = 0;
    ++_generation;
    // Unbinding comes before the driver stops, so that the stage no longer ticks it, and the
    // instance is released last because the driver's world refers to the stage.
    if (_stageView)
    {
        _stageView->Bind(nullptr);
        if (const auto& camera = _stageView->Camera())
            camera->SetTargetTexture(nullptr);
    }
    _stageView = {};
    if (_driverRunning)
    {
        _driver->Stop();
        _driverRunning = false;
    }
    _renderTexture.reset();
    ReleaseStage(_stageInstance);
    _stageInstance = {};
}

Engine::Task<Engine::Handle<Engine::SceneObject>>
UnitCombatPreviewService::InstantiateStageAsync(Engine::CancellationToken cancellation)
{
    if (!_catalog)
        co_return Engine::Handle<Engine::SceneObject>{};
    try
    {
        auto instance = co_await _catalog->InstantiateAsync(std::string(AddressableKeys::UnitCombatPreviewStagePrefab));
        // The caller hasn't received this instance yet, so a cancelled load has to give it back
        // here.
        if (cancellation.IsCancellationRequested())
        {
            ReleaseStage(instance);
            co_return Engine::Handle<Engine::SceneObject>{};
        }
        co_return instance;
    }
    catch (const std::exception&)
    {
        // A failed load becomes an empty handle, which the opening treats as having no stage.
        co_return Engine::Handle<Engine::SceneObject>{};
    }
}

void UnitCombatPreviewService::ReleaseStage(const Engine::Handle<Engine::SceneObject>& instance) const
{
    if (instance && _catalog)
        _catalog->ReleaseInstance(instance);
}

} // namespace Quellmark
