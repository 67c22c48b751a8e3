/*
 * Runs the stage-unlock show as one cancellable coroutine. Opening fills the services, the catalog
 * and the cancellation source that the coroutine reads, so these have to be in place before it
 * starts. A step that cannot make the cell returns false and the popup closes without a show.
 * Closing cancels the coroutine, then gives back the sprites and the cell instance.
 */
#include "game/ui/lobby/stages/StageUnlockPopupPresenter.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IStageService.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/lobby/stages/StageSelectCellView.h"
#include "game/ui/lobby/stages/StageUnlockCellCinematicView.h"
#include "game/ui/lobby/stages/StageUnlockPopupView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<StageUnlockPopupPresenter> registrar;

} // namespace

using Engine::Vector2;
using Tavrik::Services::MainInstaller;

namespace {

constexpr std::string_view StageNameFormatKey = LocalizationKeys::StageNameFormat;
constexpr float FallbackEndScale = 0.2f;
constexpr float MinimumFlyDuration = 0.01f;

} // namespace

// Copies the two timings only; the services, cancellation source, running task and cell instance
// start empty, so a copy cannot cancel or release what belongs to the other.
StageUnlockPopupPresenter::StageUnlockPopupPresenter(const StageUnlockPopupPresenter& other)
    : ViewPresenter(other)
    , _introDelaySeconds(other._introDelaySeconds)
    , _flyDurationSeconds(other._flyDurationSeconds)
{}

void StageUnlockPopupPresenter::OnOpened()
{
    _stages = MainInstaller::Resolve<Contracts::IStageService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
    {
        _catalog = (*access)->Catalog();
        _sprites = std::make_shared<SpriteHandleScope>(_catalog);
    }
    _cancellation.emplace();
    _cinematic = PlayCinematicAsync(_cancellation->Token());
}

void StageUnlockPopupPresenter::OnClosed()
{
    if (_cancellation)
    {
        // Cancelling comes before the releases, since the show still uses the cell and its
        // picture.
        _cancellation->Cancel();
        _cancellation.reset();
    }
    if (_sprites)
    {
        _sprites->Dispose();
        _sprites.reset();
    }
    // The view drops its handles before the object behind them is released.
    View().ClearCellInstance();
    if (_cellInstance)
    {
        // The catalog takes back the instance; if it declines, or there is no catalog, the object
        // is destroyed directly.
        if (!_catalog || !_catalog->ReleaseInstance(_cellInstance))
            _cellInstance->Destroy();
    }
    _cellInstance = {};
}

Engine::Task<> StageUnlockPopupPresenter::PlayCinematicAsync(Engine::CancellationToken token)
{
    try
    {
        if (!co_await CreateAndBindCellAsync(token))
        {
            Close();
            co_return;
        }
        co_await Engine::RealDelay(std::max(_introDelaySeconds, 0.0f), token);
        if (auto cinematic = View().CellCinematic())
        {
            cinematic->PlayLockBreak();
            co_await Engine::RealDelay(cinematic->LockBreakDurationSeconds(), token);
        }
        if (auto cell = View().Cell())
            cell->SetState(Contracts::StageButtonState::Unlocked);
        co_await FlyToTargetAsync(token);
        Close();
    }
    catch (const Engine::CancelledError&)
    {
        // Closed early: the close already gave everything back.
    }
}

Engine::Task<bool> StageUnlockPopupPresenter::CreateAndBindCellAsync(Engine::CancellationToken token)
{
    const std::int32_t stageId = Data().UnlockedStageId;
    auto stage = _stages->TryGetStageConfig(stageId);
    std::optional<Engine::Task<std::shared_ptr<Engine::Sprite>>> picture;
    // Started before the cell is instantiated, so the two loads can overlap; the result is awaited
    // only once the cell is bound.
    if (_sprites && stage && !stage->BackgroundSpriteAddressable.empty())
        picture = _sprites->LoadAsync(stage->BackgroundSpriteAddressable, token);
    // No catalog means no cell, and the false makes PlayCinematicAsync close the popup.
    if (!_catalog)
        co_return false;

    Engine::Handle<Engine::SceneObject> instance;
    try
    {
        instance = co_await _catalog->InstantiateAsync(std::string(CellPrefabAddress), OwnerHandle());
    }
    catch (const Engine::CancelledError&)
    {
        // Passed on so that PlayCinematicAsync sees a cancellation, not a failed load.
        throw;
    }
    catch (const std::exception&)
    {
        co_return false;
    }
    if (!instance)
        co_return false;
    // Never seen unbound.
    instance->SetActive(false);
    // Stored before the cell check below, so that OnClosed releases the instance even when binding
    // fails.
    _cellInstance = instance;
    token.ThrowIfCancellationRequested();

    auto& view = View();
    view.AttachCellInstance(instance);
    if (!view.Cell())
        co_return false;
    // A stage without a config or a name key gets the general format filled with its id.
    const std::string name = stage && !stage->DisplayNameKey.empty()
                                 ? _localization->Get(stage->DisplayNameKey)
                                 : _localization->Get(StageNameFormatKey, std::array{Engine::FormatArg(stageId)});
    view.Cell()->Bind(stageId, name, Contracts::StageButtonState::Locked, std::string());
    // The cell is still inactive here, so it first appears with its picture in place.
    if (picture)
        view.Cell()->SetBackground(co_await *picture);
    instance->SetActive(true);
    co_return true;
}

float StageUnlockPopupPresenter::EndScaleFor(Vector2 cellSize, Vector2 targetSize)
{
    // A side of 0 or less gives no usable ratio, so the fixed fallback applies.
    if (cellSize.X <= 0 || cellSize.Y <= 0 || targetSize.X <= 0 || targetSize.Y <= 0)
        return FallbackEndScale;
    // A 300 by 400 cell and a 150 by 100 target give ratios of 0.5 and 0.25; the smaller, 0.25,
    // fits both sides. The cap of 1 keeps a larger target from enlarging the cell.
    return std::clamp(std::min(targetSize.X / cellSize.X, targetSize.Y / cellSize.Y), 0.01f, 1.0f);
}

Engine::Task<> StageUnlockPopupPresenter::FlyToTargetAsync(Engine::CancellationToken token)
{
    auto& view = View();
    if (!view.CellRect())
        co_return;
    auto cellRect = view.CellRect();
    auto ownRect = Owner().GetComponent<Engine::Ui::RectTransform>();
    const auto data = Data();
    const Vector2 target = ownRect ? ownRect->ScreenToLocal(data.TargetScreenPosition) : data.TargetScreenPosition;
    float canvasScale = 1.0f;
    if (view.Canvas())
        if (auto* ui = Engine::Ui::UiSystem::TryCurrent(); ui && ui->Frame().Scale() > 0)
            canvasScale = ui->Frame().Scale();
    // The target size comes in pixels and is brought to canvas units first: at a canvas scale of
    // 2, 200 pixels count as 100 units.
    const float endScale = EndScaleFor(cellRect->Size(), data.TargetScreenSize / canvasScale);

    const Vector2 startPosition = cellRect->AnchoredPosition();
    const Vector2 startScale = cellRect->Owner().Transform().LocalScale();
    const Vector2 finalScale(endScale, endScale);
    // A zero or negative setting becomes 0.01 seconds, so the loop runs at least once and the
    // division below has a positive divisor.
    const float duration = std::max(_flyDurationSeconds, MinimumFlyDuration);
    float elapsed = 0;
    while (elapsed < duration)
    {
        token.ThrowIfCancellationRequested();
        // Unscaled time keeps the flight moving while game time is slowed or stopped.
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, t = 0.5 gives 0.5 and t = 1
        // gives 1.
        const float eased = t * t * (3.0f - 2.0f * t);
        cellRect->SetAnchoredPosition(startPosition + (target - startPosition) * eased);
        cellRect->Owner().Transform().SetLocalScale(startScale + (finalScale - startScale) * eased);
        co_await Engine::NextFrame(token);
    }
    // Lands on the exact values, free of rounding from the last step.
    cellRect->SetAnchoredPosition(target);
    cellRect->Owner().Transform().SetLocalScale(finalScale);
}

} // namespace Quellmark::Ui
