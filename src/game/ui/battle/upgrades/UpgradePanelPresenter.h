#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/upgrades/UpgradePanelView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {
class IInGameUnitUpgradeService;
class ISkillElementUpgradeService;
class ISummonProbabilityUpgradeService;
enum class ElementType : std::int32_t;
enum class UpgradeCurrencyType : std::int32_t;
struct GasChangedMessage;
struct MineralChangedMessage;
struct SkillElementUpgradeChangedMessage;
struct SummonProbabilityUpgradeChangedMessage;
struct UnitUpgradeChangedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

class SkillGridView;
class SummonProbabilityPanelPresenter;

// Drives the upgrade panel: shows each in-battle upgrade's level and next price, coloured by what the
// bunker holds, hands a tap to its upgrade, and plays the effects of a bought level, for an element a
// wave of flashes along its row of the skill grid. It lives on the panel, so it is enabled exactly
// while the panel is open, and the grade chances beside it show only then.
class UpgradePanelPresenter final : public Tavrik::UiService::ViewPart<UpgradePanelView>
{
public:
    static constexpr float CascadeStepSeconds = 0.02f;

    void Initialize();
    void Cleanup();
    bool IsInitialized() const { return _initialized; }

    bool HasSufficient(UpgradeCurrencyType currency, std::int32_t cost) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSummonProbabilityClicked();
    void OnFireClicked();
    void OnIceClicked();
    void OnThunderClicked();
    void OnUnitClicked();
    void OnSummonChanged(const SummonProbabilityUpgradeChangedMessage& message);
    void OnElementChanged(const SkillElementUpgradeChangedMessage& message);
    void OnUnitChanged(const UnitUpgradeChangedMessage& message);
    void OnGasChanged(const GasChangedMessage& message);
    void OnMineralChanged(const MineralChangedMessage& message);

    void RefreshAllLabels();
    void RefreshSummonLabel();
    void RefreshFireLabel();
    void RefreshIceLabel();
    void RefreshThunderLabel();
    void RefreshUnitLabel();
    void RefreshElementLabel(ElementType element);

    void PlayElementCascade(ElementType element);
    Engine::Task<> RunCascadeAsync(ElementType element, Engine::CancellationToken token);
    void CancelCascade(ElementType element);
    void CancelAllCascades();
    std::optional<Engine::CancellationSource>* CascadeOf(ElementType element);

    Engine::Handle<SummonProbabilityPanelPresenter> _summonProbabilityPanel;
    Engine::Handle<SkillGridView> _spellGridView;
    std::optional<Engine::CancellationSource> _fireCascadeCts;
    std::optional<Engine::CancellationSource> _iceCascadeCts;
    std::optional<Engine::CancellationSource> _thunderCascadeCts;
    std::shared_ptr<ISummonProbabilityUpgradeService> _summonProbabilityService;
    ISkillElementUpgradeService* _fireService = nullptr;
    ISkillElementUpgradeService* _iceService = nullptr;
    ISkillElementUpgradeService* _thunderService = nullptr;
    std::shared_ptr<IInGameUnitUpgradeService> _unitService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<IGameSessionModel> _gameSession;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
