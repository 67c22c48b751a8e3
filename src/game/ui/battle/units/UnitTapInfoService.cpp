/*
 * Turns a press into opening a unit's info popup or closing one this service has claimed. Update
 * sorts the press with a UI raycast, converts it to a world point, asks the unit service for a
 * unit there and starts OpenPopupAsync. That coroutine spans several frames, so it checks the
 * running flag and the token from Start after its frame and icon waits, and Stop ends both.
 * _ownsPopupClose carries the claim: it is set just before the popup is shown and cleared by
 * ClosePopup.
 */
#include "game/ui/battle/units/UnitTapInfoService.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/UnitManaBarView.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/battle/units/UnitButtonView.h"
#include "game/ui/battle/units/UnitInfoPopupPresenter.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"
#include "game/ui/battle/units/UnitInfoValues.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

UnitTapInfoService::UnitTapInfoService(std::shared_ptr<IUnitService> unitService,
                                       std::shared_ptr<Contracts::IRunModes> modes,
                                       std::shared_ptr<IGameSessionModel> gameSession,
                                       CameraController* cameraController)
    : _unitService(std::move(unitService))
    , _modes(std::move(modes))
    , _gameSession(std::move(gameSession))
    , _cameraController(cameraController)
{
    if (!_unitService)
        throw Engine::ArgumentNullError("unitService");
    if (!_modes)
        throw Engine::ArgumentNullError("modes");
    if (!_gameSession)
        throw Engine::ArgumentNullError("gameSession");
    if (!_cameraController)
        throw Engine::ArgumentNullError("cameraController");
}

UnitTapInfoService::~UnitTapInfoService() = default;

void UnitTapInfoService::Start()
{
    _isRunning = true;
    _ownsPopupClose = false;
    // Without an asset catalog the scope stays null, and popups open without an icon.
    if (!_sprites)
        if (auto access = MainInstaller::TryResolve<IAssetCatalogAccess>(); access && *access)
            _sprites = std::make_shared<SpriteHandleScope>((*access)->Catalog());
    _cts.emplace();
}

void UnitTapInfoService::Stop()
{
    _isRunning = false;
    if (_cts)
    {
        // Cancelled before it is dropped, so an opening still in progress sees the request through
        // its own token.
        _cts->Cancel();
        _cts.reset();
    }
    if (_ownsPopupClose)
        ClosePopup();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void UnitTapInfoService::ResolveServices()
{
    // The lookups run once, at the first press that gets this far. A service not found then stays
    // null: Update gives up without the UI service, and the unit name stays empty without
    // localization.
    if (_servicesResolved)
        return;
    _servicesResolved = true;
    if (auto found = MainInstaller::TryResolve<Tavrik::UiService::IUiService>())
        _uiService = *found;
    if (auto found = MainInstaller::TryResolve<ILocalizationService>())
        _localizationService = *found;
    if (auto found = MainInstaller::TryResolve<IUnitStatsResolver>())
        _statsResolver = *found;
}

void UnitTapInfoService::Update(float)
{
    if (!_isRunning || !_modes->Current().Rules().UnitTapInfo)
        return;
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !ui->WasPressedThisFrame())
        return;
    const auto press = ui->PressPositionThisFrame();
    if (!press)
        return;
    ResolveServices();
    // While the skill bubble is visible, a press neither looks up a unit nor changes the popup.
    if (!_uiService || _uiService->IsVisible<UnitSubSkillDetailPopupPresenter>())
        return;

    bool keepsPopup = false;
    if (!IsBoardHit(*press, &keepsPopup))
    {
        // A press on other UI closes just a claimed popup, and not when it landed on a unit
        // button, the popup or the bubble.
        if (_ownsPopupClose && !keepsPopup)
            ClosePopup();
        return;
    }
    const auto world = ScreenToWorld(*press);
    if (!world)
        return;
    // Matches a unit within 0.6 world units of the press. With none there, the press counts as
    // empty board and closes a claimed popup.
    if (const auto unit = _unitService->TryGetUnitAt(*world, TapRadiusWorld))
    {
        if (_cts)
            OpenPopupAsync(*unit, _cts->Token());
    }
    else if (_ownsPopupClose)
        ClosePopup();
}

// Returns whether the press belongs to the board. keepsPopup is written only to set it true, so
// the caller has to start it at false.
bool UnitTapInfoService::IsBoardHit(Engine::Vector2 canvasPoint, bool* keepsPopup) const
{
    const auto hits = Engine::Ui::UiSystem::Current().RaycastAll(canvasPoint);
    // No UI under the point means the board itself was pressed.
    if (hits.empty())
        return true;
    // A unit's own bar over the board counts as the board.
    if (hits.front().Object && hits.front().Object->GetComponentInParent<UnitManaBarView>(true))
        return true;
    // Hits at every depth are searched, not just the front one, so a popup or button beneath
    // another element still counts.
    for (const auto& hit : hits)
        if (hit.Object && (hit.Object->GetComponentInParent<UnitButtonView>(true) ||
                           hit.Object->GetComponentInParent<UnitInfoPopupView>(true) ||
                           hit.Object->GetComponentInParent<UnitSubSkillDetailPopupView>(true)))
            *keepsPopup = true;
    return false;
}

std::optional<Engine::Vector2> UnitTapInfoService::ScreenToWorld(Engine::Vector2 canvasPoint) const
{
    const auto& camera = _cameraController->MainCamera();
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!camera || !ui)
        return std::nullopt;
    // The press is in canvas units and the camera expects screen units, so it is converted first.
    return camera->ScreenToWorld(ui->Frame().CanvasToScreen(canvasPoint));
}

Engine::Task<> UnitTapInfoService::OpenPopupAsync(std::int32_t unitConfigId, Engine::CancellationToken token)
{
    try
    {
        // The rest runs in a later frame than the press; a Stop in between arrives as
        // CancelledError and ends the opening quietly.
        co_await Engine::NextFrame(token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (!_isRunning || token.IsCancellationRequested())
        co_return;
    // The row is copied, so it stays valid across the waits below. The loop has no early exit, so
    // the last row with a matching id wins.
    std::optional<UnitConfig> config;
    for (const auto& row : _unitService->GetAllUnitConfigs())
        if (row.Id == unitConfigId)
            config = row;
    if (!config)
        co_return;

    UnitInfoPopupData data;
    if (!config->IconAddressable.empty() && _sprites)
    {
        // The local copy keeps the scope object alive during the load, since Stop resets the
        // member.
        auto sprites = _sprites;
        data.Icon = co_await sprites->LoadAsync(config->IconAddressable, token);
        if (!_isRunning || token.IsCancellationRequested())
            co_return;
    }
    // Texts, cooldown and counts are read after the icon wait, so they match the moment of showing
    // rather than that of the tap.
    data.UnitConfigId = unitConfigId;
    data.UnitName = _localizationService ? _localizationService->Get(config->NameKey) : std::string();
    data.Description = UnitInfoValues::Description(*config, _localizationService.get(), _statsResolver.get());
    data.CooldownSeconds = UnitInfoValues::CooldownSeconds(*config, *_unitService, _statsResolver.get());
    data.RequiredCount = UnitRequirements::GetTotalRequiredCount(*config);
    data.OwnedCount = UnitRequirements::GetOwnedRequirementCount(
        *config, [this](SkillId skill) { return _gameSession->SkillInventory().GetSlot(skill).Count; });
    data.CanSummon = _unitService->CanSummon(unitConfigId);
    // The id came from a unit found on the board, so this is not looked up.
    data.IsSummoned = true;

    // Claimed before the open is awaited, so a press or a Stop in the meantime can already close
    // the popup. A popup that is already visible is claimed too and refilled in place.
    _ownsPopupClose = true;
    if (_uiService->IsVisible<UnitInfoPopupPresenter>())
        if (auto popup = _uiService->GetUi<UnitInfoPopupPresenter>())
        {
            popup->UpdateData(std::move(data));
            co_return;
        }
    co_await _uiService->OpenUiAsync<UnitInfoPopupPresenter>(std::move(data), token);
}

void UnitTapInfoService::ClosePopup()
{
    // The claim is dropped first, even if nothing turns out to be visible.
    _ownsPopupClose = false;
    if (!_uiService)
        return;
    // The skill bubble goes first, so it is not left behind without the popup.
    if (_uiService->IsVisible<UnitSubSkillDetailPopupPresenter>())
        _uiService->CloseUi<UnitSubSkillDetailPopupPresenter>();
    if (!_uiService->IsVisible<UnitInfoPopupPresenter>())
        return;
    if (auto popup = _uiService->GetUi<UnitInfoPopupPresenter>())
        popup->RequestClose();
}

} // namespace Quellmark::Ui
