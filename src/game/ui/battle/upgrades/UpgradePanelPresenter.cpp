/*
 * Connects the upgrade buttons to the upgrade services, and the services' state back to the
 * labels. A click only calls TryUpgrade; labels and effects change when a message arrives through
 * the broker, so the click handlers touch no label themselves. Initialize has to run first, since
 * it resolves the services, hooks the view and subscribes, and Cleanup takes the hooks and
 * subscriptions down again, at the latest in OnDestroy. In between, enabling and disabling the
 * panel shows or hides the grade chances and stops running flash waves, while the subscriptions
 * stay in place.
 */
#include "game/ui/battle/upgrades/UpgradePanelPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/SkillId.h"
#include "game/data/types/UnitTypes.h"
#include "game/ui/battle/hud/HudView.h"
#include "game/ui/battle/skills/SkillCellView.h"
#include "game/ui/battle/skills/SkillGridView.h"
#include "game/ui/battle/upgrades/SummonProbabilityPanel.h"
#include "game/ui/battle/upgrades/UpgradePanelView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PartRegistrar<UpgradePanelPresenter> registrar{"UpgradePanelPresenter"};

} // namespace

void UpgradePanelPresenter::Initialize()
{
    // A second call would hook the buttons and subscribe again, so it ends here until Cleanup has
    // reset the flag.
    if (_initialized)
        return;
    _summonProbabilityService = MainInstaller::ResolveOrNull<ISummonProbabilityUpgradeService>();
    // The element services are kept as plain pointers that this class does not own. Without a
    // registry they keep their initial null, and the matching clicks and label refreshes do
    // nothing.
    if (auto registry = MainInstaller::ResolveOrNull<ISkillElementUpgradeRegistry>())
    {
        _fireService = registry->Get(ElementType::Fire);
        _iceService = registry->Get(ElementType::Ice);
        _thunderService = registry->Get(ElementType::Thunder);
    }
    _unitService = MainInstaller::ResolveOrNull<IInGameUnitUpgradeService>();
    // The rest of the class uses the broker without a null test, while the services and the
    // session may be absent.
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _gameSession = MainInstaller::ResolveOrNull<IGameSessionModel>();

    View().SetSummonProbabilityListener({this, &UpgradePanelPresenter::OnSummonProbabilityClicked});
    View().SetFireListener({this, &UpgradePanelPresenter::OnFireClicked});
    View().SetIceListener({this, &UpgradePanelPresenter::OnIceClicked});
    View().SetThunderListener({this, &UpgradePanelPresenter::OnThunderClicked});
    View().SetUnitListener({this, &UpgradePanelPresenter::OnUnitClicked});

    // The chances and the grid are the panel's neighbours in the battle's screen.
    _summonProbabilityPanel = Owner().GetComponentInChildren<SummonProbabilityPanelPresenter>(true);
    // The grid is found by climbing to the HudView and searching down from there. If either is
    // absent, the handle stays empty and an element upgrade plays only its label effect.
    if (auto hud = Owner().GetComponentInParent<HudView>(true))
        _spellGridView = hud->Owner().GetComponentInChildren<SkillGridView>(true);
    if (_summonProbabilityPanel)
    {
        _summonProbabilityPanel->Initialize();
        // OnEnable does nothing before initialisation, so a panel that is already open gets its
        // chances shown here, and a closed one has them hidden until OnEnable.
        if (Owner().IsActiveInHierarchy())
            _summonProbabilityPanel->Show();
        else
            _summonProbabilityPanel->Hide();
    }

    _messageBroker->Subscribe<SummonProbabilityUpgradeChangedMessage>({this, &UpgradePanelPresenter::OnSummonChanged});
    _messageBroker->Subscribe<SkillElementUpgradeChangedMessage>({this, &UpgradePanelPresenter::OnElementChanged});
    _messageBroker->Subscribe<UnitUpgradeChangedMessage>({this, &UpgradePanelPresenter::OnUnitChanged});
    _messageBroker->Subscribe<GasChangedMessage>({this, &UpgradePanelPresenter::OnGasChanged});
    _messageBroker->Subscribe<MineralChangedMessage>({this, &UpgradePanelPresenter::OnMineralChanged});
    _initialized = true;
    RefreshAllLabels();
}

void UpgradePanelPresenter::Cleanup()
{
    // An explicit Cleanup followed by OnDestroy comes through here twice, and the second pass ends
    // at once. The test also covers a panel that was never initialised, whose broker pointer is
    // still null.
    if (!_initialized)
        return;
    CancelAllCascades();
    _messageBroker->Unsubscribe<SummonProbabilityUpgradeChangedMessage>(this);
    _messageBroker->Unsubscribe<SkillElementUpgradeChangedMessage>(this);
    _messageBroker->Unsubscribe<UnitUpgradeChangedMessage>(this);
    _messageBroker->Unsubscribe<GasChangedMessage>(this);
    _messageBroker->Unsubscribe<MineralChangedMessage>(this);
    // Cleanup also runs during destruction, so the view is fetched through LiveView and tested
    // instead of being taken for granted through View().
    if (auto* view = LiveView())
        view->RemoveAllListeners();
    if (_summonProbabilityPanel)
    {
        _summonProbabilityPanel->Hide();
        _summonProbabilityPanel->Cleanup();
    }
    _initialized = false;
}

void UpgradePanelPresenter::OnDestroy()
{
    Cleanup();
}

void UpgradePanelPresenter::OnEnable()
{
    // The panel can be enabled before Initialize has resolved anything; Initialize then does this
    // work itself.
    if (!_initialized)
        return;
    if (_summonProbabilityPanel)
        _summonProbabilityPanel->Show();
    RefreshAllLabels();
}

void UpgradePanelPresenter::OnDisable()
{
    if (_summonProbabilityPanel)
        _summonProbabilityPanel->Hide();
    // The waves run as coroutines on their own timers, so closing the panel has to cancel them
    // explicitly.
    CancelAllCascades();
}

// Having exactly the price is enough: 50 held against a cost of 50 gives true. Without a session
// nothing counts as affordable.
bool UpgradePanelPresenter::HasSufficient(UpgradeCurrencyType currency, std::int32_t cost) const
{
    if (!_gameSession)
        return false;
    const auto& player = _gameSession->Player();
    // Any currency other than Mineral is read as gas, the same split that
    // UpgradePanelView::CostText uses to pick the icon.
    const std::int32_t held = currency == UpgradeCurrencyType::Mineral ? player.Mineral.Value() : player.Gas.Value();
    return held >= cost;
}

void UpgradePanelPresenter::OnSummonProbabilityClicked()
{
    if (_summonProbabilityService)
        _summonProbabilityService->TryUpgrade();
}

void UpgradePanelPresenter::OnFireClicked()
{
    if (_fireService)
        _fireService->TryUpgrade();
}

void UpgradePanelPresenter::OnIceClicked()
{
    if (_iceService)
        _iceService->TryUpgrade();
}

void UpgradePanelPresenter::OnThunderClicked()
{
    if (_thunderService)
        _thunderService->TryUpgrade();
}

void UpgradePanelPresenter::OnUnitClicked()
{
    if (_unitService)
        _unitService->TryUpgrade();
}

void UpgradePanelPresenter::OnSummonChanged(const SummonProbabilityUpgradeChangedMessage&)
{
    RefreshSummonLabel();
    View().PlaySummonProbabilityVfx();
}

void UpgradePanelPresenter::OnElementChanged(const SkillElementUpgradeChangedMessage& message)
{
    RefreshElementLabel(message.Element);
    PlayElementCascade(message.Element);
}

void UpgradePanelPresenter::OnUnitChanged(const UnitUpgradeChangedMessage&)
{
    RefreshUnitLabel();
}

// Gas is shared between upgrades, so a change can alter the affordability of several prices at
// once, and all labels are rebuilt. OnMineralChanged does the same for minerals.
void UpgradePanelPresenter::OnGasChanged(const GasChangedMessage&)
{
    RefreshAllLabels();
}

void UpgradePanelPresenter::OnMineralChanged(const MineralChangedMessage&)
{
    RefreshAllLabels();
}

void UpgradePanelPresenter::RefreshAllLabels()
{
    RefreshSummonLabel();
    RefreshFireLabel();
    RefreshIceLabel();
    RefreshThunderLabel();
    RefreshUnitLabel();
}

void UpgradePanelPresenter::RefreshSummonLabel()
{
    // Despite its name, NextGasCost is an amount in whatever NextCostCurrency returns, so the two
    // must be passed on together. The other label refreshes follow the same pattern.
    if (const auto* s = _summonProbabilityService.get())
        View().SetSummonProbabilityLabels(s->CurrentLevel(), s->MaxLevel(), s->NextGasCost(), s->NextCostCurrency(),
                                          HasSufficient(s->NextCostCurrency(), s->NextGasCost()));
}

void UpgradePanelPresenter::RefreshFireLabel()
{
    if (const auto* s = _fireService)
        View().SetFireLabels(s->CurrentLevel(), s->MaxLevel(), s->NextGasCost(), s->NextCostCurrency(),
                             HasSufficient(s->NextCostCurrency(), s->NextGasCost()));
}

void UpgradePanelPresenter::RefreshIceLabel()
{
    if (const auto* s = _iceService)
        View().SetIceLabels(s->CurrentLevel(), s->MaxLevel(), s->NextGasCost(), s->NextCostCurrency(),
                            HasSufficient(s->NextCostCurrency(), s->NextGasCost()));
}

void UpgradePanelPresenter::RefreshThunderLabel()
{
    if (const auto* s = _thunderService)
        View().SetThunderLabels(s->CurrentLevel(), s->MaxLevel(), s->NextGasCost(), s->NextCostCurrency(),
                                HasSufficient(s->NextCostCurrency(), s->NextGasCost()));
}

void UpgradePanelPresenter::RefreshUnitLabel()
{
    if (const auto* s = _unitService.get())
        View().SetUnitLabels(s->CurrentLevel(), s->MaxLevel(), s->NextGasCost(), s->NextCostCurrency(),
                             HasSufficient(s->NextCostCurrency(), s->NextGasCost()));
}

void UpgradePanelPresenter::RefreshElementLabel(ElementType element)
{
    if (element == ElementType::Thunder)
        RefreshThunderLabel();
    else if (element == ElementType::Ice)
        RefreshIceLabel();
    else if (element == ElementType::Fire)
        RefreshFireLabel();
}

// Returns the address of the member slot, so callers can fill or empty it in place. Elements
// without a wave of their own give nullptr, which callers must test.
std::optional<Engine::CancellationSource>* UpgradePanelPresenter::CascadeOf(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return &_fireCascadeCts;
    case ElementType::Ice: return &_iceCascadeCts;
    case ElementType::Thunder: return &_thunderCascadeCts;
    default: return nullptr;
    }
}

void UpgradePanelPresenter::CancelCascade(ElementType element)
{
    auto* cascade = CascadeOf(element);
    // Two tests are needed: the pointer says whether the element has a slot, the optional whether
    // a source was created in it.
    if (cascade && *cascade)
    {
        (*cascade)->Cancel();
        // The slot is emptied only after Cancel, because resetting destroys the source that has to
        // signal the waiting wave.
        cascade->reset();
    }
}

void UpgradePanelPresenter::CancelAllCascades()
{
    CancelCascade(ElementType::Fire);
    CancelCascade(ElementType::Ice);
    CancelCascade(ElementType::Thunder);
}

void UpgradePanelPresenter::PlayElementCascade(ElementType element)
{
    // Buying two levels quickly would otherwise leave two waves flashing the same row; the older
    // one stops and the new one starts from grade 1.
    CancelCascade(element);
    Engine::CancellationToken token;
    if (auto* cascade = CascadeOf(element))
    {
        // Each wave gets a fresh source, as a cancelled one cannot serve the next run.
        cascade->emplace();
        token = (*cascade)->Token();
    }
    View().PlayElementLabelVfx(element);
    // The task is not awaited, so the message handler returns while the wave goes on by itself.
    if (_spellGridView)
        RunCascadeAsync(element, token);
}

// Both parameters are taken by value, so the coroutine keeps its own copies after the caller has
// returned and the slot has been reset. The wait comes before each flash: with steps of 0.02 s,
// grade 1 flashes after about 0.02 s and grade 3 after about 0.06 s.
Engine::Task<> UpgradePanelPresenter::RunCascadeAsync(ElementType element, Engine::CancellationToken token)
{
    for (std::int32_t grade = 1; grade <= SkillId::MaxGrade; ++grade)
    {
        try
        {
            co_await Engine::RealDelay(CascadeStepSeconds, token);
        }
        catch (const Engine::CancelledError&)
        {
            // Cancelling is the normal way to stop a wave early, so it ends quietly and the
            // remaining grades do not flash.
            co_return;
        }
        // The presenter or the grid may have been destroyed during the wait, so both are checked
        // again before members are used.
        if (!IsAlive() || !_spellGridView)
            co_return;
        const std::int32_t index = SkillId{element, grade}.ToGridIndex();
        // An index outside the grid or an empty cell skips only that grade; the wave carries on
        // with the next.
        if (index >= 0 && index < _spellGridView->CellCount())
            if (auto cell = _spellGridView->GetCell(index))
                cell->PlayUpgradeVfx();
    }
}

} // namespace Quellmark::Ui
