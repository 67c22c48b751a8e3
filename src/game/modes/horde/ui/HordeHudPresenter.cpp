/*
 * Connects the battle session and the Horde upgrades to the HUD's view. Opening resolves the
 * services, subscribes to the minerals, the gas, the wave and the purchases, wires the six cells
 * and then paints everything once. After that a change repaints what depends on it, while the tick
 * repaints only the wave timer. A cell is known by its index from 0 to 5, which also picks its
 * upgrade type and its two text keys.
 */
#include "game/modes/horde/ui/HordeHudPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/modes/horde/ui/HordeUpgradeButtonView.h"
#include "game/modes/horde/ui/HordeUpgradeDetailPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/battle/CombatLogView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<HordeHudPresenter> registrar;
} // namespace

// Runs parallel to UpgradeButtonTypes, to the descriptions below and to the view's row: index 4 is
// the mineral drop in all four. A new order in one has to be made in the others too, or a cell
// would show one upgrade and buy another.
const std::array<std::string_view, 6> HordeHudPresenter::UpgradeButtonNameKeys{
    LocalizationKeys::HordeHudUpgradeUnit,    LocalizationKeys::HordeHudUpgradeSpeed,
    LocalizationKeys::HordeHudUpgradeMana,    LocalizationKeys::HordeHudUpgradeCritical,
    LocalizationKeys::HordeHudUpgradeMineral, LocalizationKeys::HordeHudUpgradeGas};
const std::array<std::string_view, 6> HordeHudPresenter::UpgradeButtonDescriptionKeys{
    LocalizationKeys::HordeHudUpgradeUnitDesc,    LocalizationKeys::HordeHudUpgradeSpeedDesc,
    LocalizationKeys::HordeHudUpgradeManaDesc,    LocalizationKeys::HordeHudUpgradeCriticalDesc,
    LocalizationKeys::HordeHudUpgradeMineralDesc, LocalizationKeys::HordeHudUpgradeGasDesc};

void HordeHudPresenter::DescribeReferences(Engine::ReferenceList<HordeHudPresenter>& list)
{
    DescribeHudReferences(list);
}

HordeHudPresenter::HordeHudPresenter() = default;

// Copies only the base. The two service pointers start empty and are filled when the copy opens.
HordeHudPresenter::HordeHudPresenter(const HordeHudPresenter& other)
    : BattleHudBase(other)
{}

HordeHudPresenter::~HordeHudPresenter() = default;

void HordeHudPresenter::OnOpened()
{
    ResolveHud();
    // The localization is required, and the cells' names are read from it without a test. The
    // upgrade service may be missing, so each use of it tests the pointer first.
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    _upgradeService = MainInstaller::ResolveOrNull<Contracts::IHordeUpgradeService>();

    // The Horde run names no cards, so the log is given no Ark session.
    StartCombatLog();

    Observe(Session().Player().Mineral, {this, &HordeHudPresenter::OnMineralChanged});
    Observe(Session().Player().Gas, {this, &HordeHudPresenter::OnGasChanged});
    Observe(Session().Wave().CurrentWaveIndex, {this, &HordeHudPresenter::OnWaveChanged});
    Subscribe<HordeUpgradePurchasedMessage>(Links().Broker, {this, &HordeHudPresenter::OnUpgradePurchased});
    BindHudControls();
    SetUpUpgradeButtons();
    OnUpdate(Links().Tick, {this, &HordeHudPresenter::OnTick});
    // Paints the current values now, so that the HUD does not wait for a first change to show
    // them.
    RefreshAll();
}

void HordeHudPresenter::SetUpUpgradeButtons()
{
    for (std::size_t i = 0; i < UpgradeButtonTypes.size(); ++i)
    {
        auto button = View().GetUpgradeButton(static_cast<std::int32_t>(i));
        if (!button)
            continue;
        button->SetName(_localizationService->Get(UpgradeButtonNameKeys[i]));
        // Both listeners capture the index by value, so each cell keeps its own after the loop has
        // moved on.
        button->SetClickListeners({this, [this, i] { OnUpgradeClicked(i); }},
                                  {this, [this, i] { OnDetailClicked(i); }});
        // The binding takes the listeners off when the open ends. The cell may be gone by then,
        // hence the TryGet.
        AddBinding([button] {
            if (auto* cell = button.TryGet())
                cell->RemoveClickListeners();
        });
    }
}

// Closing: the bindings of the open have ended by now; what is left is the boss, the log and the links.
void HordeHudPresenter::OnClosed()
{
    EndHud();
    _upgradeService.reset();
}

void HordeHudPresenter::RefreshAll()
{
    const auto& player = Session().Player();
    View().SetMineral(player.Mineral.Value());
    View().SetGas(player.Gas.Value());
    View().SetWave(Session().Wave().CurrentWaveIndex.Value());
    UpdateWaveTimer();
    View().SetSpeedStep(Links().GameTime->SpeedStepIndex().Value());
    RefreshUpgradeButtons();
}

// Taps on a cell buy even when the price is not met: the upgrades then tell the player why not.
void HordeHudPresenter::RefreshUpgradeButtons()
{
    // Without the service or a session the cells stay as they are.
    if (!_upgradeService || !Links().GameSession)
        return;
    const auto mineral = Session().Player().Mineral.Value();
    const auto gas = Session().Player().Gas.Value();
    for (std::size_t i = 0; i < UpgradeButtonTypes.size(); ++i)
    {
        auto button = View().GetUpgradeButton(static_cast<std::int32_t>(i));
        if (!button)
            continue;
        const auto type = UpgradeButtonTypes[i];
        button->SetLevel(_upgradeService->GetLevel(type), _upgradeService->GetMaxLevel(type));
        // No next cost means that the upgrade is at its top level; the cell then shows that and
        // stops taking taps.
        const auto next = _upgradeService->TryGetNextCost(type);
        if (next)
        {
            // A currency other than mineral is paid from gas. Holding exactly the price is enough:
            // 100 held meets a cost of 100 but not one of 101.
            const auto held = next->Currency == UpgradeCurrencyType::Mineral ? mineral : gas;
            button->SetCost(next->Cost, next->Currency, held >= next->Cost);
        }
        else
            button->SetMaxLevel();
        button->SetInteractable(next.has_value());
    }
}

void HordeHudPresenter::UpdateWaveTimer()
{
    View().SetWaveTimer(Links().RemainingWaveTime(), Session().Wave().AwaitingBossKill.Value());
}

void HordeHudPresenter::OnTick(float)
{
    // The remaining time runs down without a message of its own, so it is read again on each tick.
    UpdateWaveTimer();
}

void HordeHudPresenter::OnMineralChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetMineral(current);
    // A new balance can change which prices are met, so all the cells are gone through again.
    RefreshUpgradeButtons();
}

void HordeHudPresenter::OnGasChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetGas(current);
    RefreshUpgradeButtons();
}

void HordeHudPresenter::OnWaveChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetWave(current);
    // Shows the new wave's time together with its number instead of leaving the old time until the
    // next tick.
    UpdateWaveTimer();
}

void HordeHudPresenter::OnUpgradePurchased(const HordeUpgradePurchasedMessage& message)
{
    RefreshUpgradeButtons();
    // The message names a type, not a cell, so the type's place in the list gives the index. Each
    // type stands there once, so at most one cell plays the effect.
    for (std::size_t i = 0; i < UpgradeButtonTypes.size(); ++i)
        if (UpgradeButtonTypes[i] == message.Type)
            if (auto button = View().GetUpgradeButton(static_cast<std::int32_t>(i)))
                button->PlayUpgradeVfx();
}

void HordeHudPresenter::OnUpgradeClicked(std::size_t index)
{
    // Nothing is repainted here: the cells follow through the balance observers and the purchase
    // message.
    if (_upgradeService)
        _upgradeService->TryUpgrade(UpgradeButtonTypes[index]);
}

void HordeHudPresenter::OnDetailClicked(std::size_t index)
{
    // The keys are copied into strings of the popup's own data, picked by the same index as the
    // type.
    Links().Ui->OpenUiAsync<HordeUpgradeDetailPopupPresenter>(
        HordeUpgradeDetailPopupData{.Type = UpgradeButtonTypes[index],
                                    .NameKey = std::string(UpgradeButtonNameKeys[index]),
                                    .DescriptionKey = std::string(UpgradeButtonDescriptionKeys[index])});
}

} // namespace Quellmark::Ui
