#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/actionbar/ActionBarView.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
class IGachaService;
struct HalfCostSaleChangedMessage;
struct SkillAcquiredMessage;
namespace Contracts {
class IActionBarVisibilityService;
class ITutorialGuardService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class BountyPanelPresenter;
class CraftPanelPresenter;
class UnitPanelPresenter;
class UpgradePanelPresenter;

// Wires the action bar: hands a draw to the draw service and keeps its price current, opens and closes
// the panels behind the tutorial's guard, and mirrors the bounty cooldown and readiness. The battle
// HUD starts it when it opens and stops it when it closes.
class ActionBarPresenter final : public Tavrik::UiService::ViewPart<ActionBarView>
{
public:
    static constexpr const char* BountyRedDotPath = "Root/ActionBar/Bounty";

    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _initialized; }

    float ExpandedPanelHeight();
    Engine::CallbackList<void(bool)>& OnExpandChanged();
    // The craft panel found among the bar's panels at Initialize, when the template has one.
    const Engine::Handle<CraftPanelPresenter>& CraftPanel() const { return _craftPanelPresenter; }

private:
    void OnUnitClicked();
    void OnCreateClicked();
    void OnUpgradeClicked();
    void OnBountyClicked();
    void OnCraftClicked();
    void OnMineralChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnBountyCooldownChanged(const float& previous, const float& current);
    void OnBountySummonReadyChanged(const bool& previous, const bool& current);
    void OnSkillAcquired(const SkillAcquiredMessage& message);
    void OnHalfCostSaleChanged(const HalfCostSaleChangedMessage& message);
    void UpdateCreateButton();
    void UpdateBountyCooldown();
    bool TryEnter(const char* actionKey);

    void FindPanelPresenters();

    Engine::Handle<UnitPanelPresenter> _unitPanelPresenter;
    Engine::Handle<UpgradePanelPresenter> _upgradePanelPresenter;
    Engine::Handle<CraftPanelPresenter> _craftPanelPresenter;
    Engine::Handle<BountyPanelPresenter> _bountyPanelPresenter;
    std::shared_ptr<IGachaService> _gachaService;
    std::shared_ptr<IGameSessionModel> _gameSession;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Contracts::IRedDotService> _redDotService;
    std::shared_ptr<Contracts::IActionBarVisibilityService> _visibilityService;
    std::shared_ptr<Contracts::ITutorialGuardService> _guardService;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
