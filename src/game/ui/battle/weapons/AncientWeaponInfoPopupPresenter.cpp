#include "game/ui/battle/weapons/AncientWeaponInfoPopupPresenter.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/meta/weapons/AncientWeaponParamValueFormatter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/battle/weapons/AncientWeaponHudCellView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<AncientWeaponInfoPopupPresenter> registrar;

// A hit on an object of T, or under one.
template <typename T>
bool IsHit(const std::vector<Engine::Ui::UiHit>& hits)
{
    for (const auto& hit : hits)
        if (hit.Object && hit.Object->GetComponentInParent<T>(true))
            return true;
    return false;
}

} // namespace

AncientWeaponInfoPopupPresenter::AncientWeaponInfoPopupPresenter() = default;

AncientWeaponInfoPopupPresenter::AncientWeaponInfoPopupPresenter(const AncientWeaponInfoPopupPresenter& other)
    : ViewPresenter(other)
{}

AncientWeaponInfoPopupPresenter::~AncientWeaponInfoPopupPresenter() = default;

void AncientWeaponInfoPopupPresenter::EnsureServicesResolved()
{
    if (_configsProvider)
        return;
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _ancientWeaponService = MainInstaller::Resolve<Contracts::IAncientWeaponService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    const auto figures = MainInstaller::Resolve<Contracts::IUnitSkillFigures>();
    _valueFormatter =
        std::make_unique<AncientWeaponParamValueFormatter>(*_ancientWeaponService, *_configsProvider, *figures);
}

void AncientWeaponInfoPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    RefreshView();
}

void AncientWeaponInfoPopupPresenter::UpdateData(AncientWeaponInfoPopupData data)
{
    SetData(std::move(data));
    ApplyAnchor(true);
}

void AncientWeaponInfoPopupPresenter::OnOpened()
{
    _opened = true;
    View().Show();
    ApplyAnchor(true);
}

void AncientWeaponInfoPopupPresenter::OnClosed()
{
    _opened = false;
    _hasAnchor = false;
    View().Hide();
}

void AncientWeaponInfoPopupPresenter::RefreshView()
{
    const auto data = Data();
    std::optional<AncientWeaponListConfig> row;
    try
    {
        row = _configsProvider->TryGetConfig<AncientWeaponListConfig>(data.WeaponId);
    }
    catch (const Engine::KeyNotFoundError&)
    {}
    if (!row)
    {
        Close();
        return;
    }
    auto& view = View();
    view.SetHeader(_localizationService->Get(row->NameKey), data.IconSprite);
    for (std::int32_t order = 1; order <= ParamCount; ++order)
    {
        const auto param = _ancientWeaponService->TryGetParamConfig(data.WeaponId, order);
        if (!param)
        {
            view.HideParamRow(order - 1);
            continue;
        }
        view.SetParamRow(order - 1, _localizationService->Get(param->NameKey),
                         _valueFormatter->Format(*param, _ancientWeaponService->GetParamLevel(data.WeaponId, order)));
    }
    view.FitHeightToShownRows();
}

std::optional<Engine::Vector2> AncientWeaponInfoPopupPresenter::TryResolveAnchorScreenPosition()
{
    const auto anchor = Data().AnchorCell;
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!anchor || !ui)
        return std::nullopt;
    // Bottom left, top left, top right, bottom right: the box stands over the top edge's middle.
    _cellCorners = anchor->WorldCorners();
    const Engine::Vector2 topMiddle{(_cellCorners[1].X + _cellCorners[2].X) / 2,
                                    (_cellCorners[1].Y + _cellCorners[2].Y) / 2};
    return ui->Frame().CanvasToScreen(topMiddle);
}

void AncientWeaponInfoPopupPresenter::ApplyAnchor(bool playAppear)
{
    const auto position = TryResolveAnchorScreenPosition();
    if (!position)
        return;
    _hasAnchor = true;
    _lastAnchorScreenPosition = *position;
    View().SetAnchorScreenPosition(*position, playAppear);
}

void AncientWeaponInfoPopupPresenter::Update()
{
    // Only between the UI service's open and close: a template built on its own never closes itself.
    if (!_opened || !IsOpen())
        return;
    if (!Data().AnchorCell)
    {
        Close();
        return;
    }
    FollowAnchorCell();
    DetectOutsideTouch();
}

void AncientWeaponInfoPopupPresenter::FollowAnchorCell()
{
    const auto position = TryResolveAnchorScreenPosition();
    if (!position || (_hasAnchor && (*position - _lastAnchorScreenPosition).SqrLength() < FollowThresholdSqr))
        return;
    _hasAnchor = true;
    _lastAnchorScreenPosition = *position;
    View().SetAnchorScreenPosition(*position, false);
}

void AncientWeaponInfoPopupPresenter::DetectOutsideTouch()
{
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    const auto press = TryGetPointerPressPosition();
    if (!ui || !press)
        return;
    if (!_pointerEventData)
        _pointerEventData.emplace();
    _pointerEventData->Position = *press;
    _pointerEventData->PressPosition = *press;
    ui->RaycastAll(_pointerEventData->Position, _raycastResults);
    if (!IsHit<AncientWeaponInfoPopupView>(_raycastResults) && !IsHit<AncientWeaponHudCellView>(_raycastResults))
        Close();
}

std::optional<Engine::Vector2> AncientWeaponInfoPopupPresenter::TryGetPointerPressPosition()
{
    // The pointer router takes the first touch that went down in this frame, else the mouse's left button.
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !ui->WasPressedThisFrame())
        return std::nullopt;
    return ui->PressPositionThisFrame();
}

} // namespace Quellmark::Ui
