#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/weapons/AncientWeaponInfoPopupData.h"
#include "game/ui/battle/weapons/AncientWeaponInfoPopupView.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {
class AncientWeaponParamValueFormatter;
} // namespace Quellmark

namespace Quellmark::Ui {

// The battle's info box of one weapon: its name, icon and the current value of each parameter, over the
// weapon cells of the HUD. It follows its anchor cell, and closes by itself on a press outside itself
// and every weapon cell, or once the anchor cell is gone. It only reads weapon state.
class AncientWeaponInfoPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<AncientWeaponInfoPopupView, AncientWeaponInfoPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponInfoPopupPresenter> Declared{
        "Quellmark.Ui", "AncientWeaponInfoPopupPresenter"};
    static constexpr std::int32_t ParamCount = 3;
    static constexpr float FollowThresholdSqr = 0.25f;

    AncientWeaponInfoPopupPresenter();
    AncientWeaponInfoPopupPresenter(const AncientWeaponInfoPopupPresenter& other);
    ~AncientWeaponInfoPopupPresenter() override;

    // New data while open: refreshed and placed again with its slide-in.
    void UpdateData(AncientWeaponInfoPopupData data);

protected:
    void OnOpened() override;
    void OnClosed() override;
    void OnSetData() override;
    void Update() override;

private:
    void EnsureServicesResolved();
    void RefreshView();
    void ApplyAnchor(bool playAppear);
    void FollowAnchorCell();
    void DetectOutsideTouch();
    std::optional<Engine::Vector2> TryResolveAnchorScreenPosition();
    // Where a finger or the mouse went down in this frame, in canvas units.
    static std::optional<Engine::Vector2> TryGetPointerPressPosition();

    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Contracts::IAncientWeaponService> _ancientWeaponService;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::unique_ptr<AncientWeaponParamValueFormatter> _valueFormatter;
    // Kept between frames and presses, so that following the anchor allocates nothing.
    std::array<Engine::Vector3, 4> _cellCorners{};
    std::vector<Engine::Ui::UiHit> _raycastResults;
    std::optional<Engine::Ui::PointerEventData> _pointerEventData;
    Engine::Vector2 _lastAnchorScreenPosition;
    bool _hasAnchor = false;
    bool _opened = false;
};

} // namespace Quellmark::Ui
