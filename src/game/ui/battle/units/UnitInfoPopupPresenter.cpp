/*
 * Turns the record of one unit into what the popup shows: its texts, attack value, trait chips and
 * skill slots. OnSetData is the one path that fills the view, and it replaces the traits and slots
 * of the record before. Services are looked up on the first fill and may be null, so each builder
 * leaves out or defaults what it cannot work out. OnOpened only places and shows the panel, and
 * OnClosed clears the slots and chips again.
 */
#include "game/ui/battle/units/UnitInfoPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/stats/text/UnitAttackTextBuilder.h"
#include "game/battle/stats/text/UnitSkillDetailTextBuilder.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Constructed during static initialization for its effect alone; no code here refers to it by
// name.
const Tavrik::UiService::PresenterRegistrar<UnitInfoPopupPresenter> registrar;

} // namespace

UnitInfoPopupPresenter::UnitInfoPopupPresenter() = default;

UnitInfoPopupPresenter::~UnitInfoPopupPresenter() = default;

void UnitInfoPopupPresenter::UpdateData(UnitInfoPopupData data)
{
    SetData(std::move(data));
}

void UnitInfoPopupPresenter::RequestClose()
{
    Close(false);
}

void UnitInfoPopupPresenter::EnsureServicesResolved()
{
    if (_servicesResolved)
        return;
    // Set before the lookups, so they run once even if some services are absent. The pointers left
    // null are what the builders test later.
    _servicesResolved = true;
    _levelEffectLookup = MainInstaller::ResolveOrNull<IUnitLevelEffectLookup>();
    _unitCollection = MainInstaller::ResolveOrNull<IUnitCollectionService>();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    _upgradeService = MainInstaller::ResolveOrNull<IInGameUnitUpgradeService>();
    _statsResolver = MainInstaller::ResolveOrNull<IUnitStatsResolver>();
    _subSkillStatsResolver = MainInstaller::ResolveOrNull<IUnitSubSkillStatsResolver>();
    _attackPreviewService = MainInstaller::ResolveOrNull<IUnitAttackPreviewService>();
}

std::optional<UnitConfig> UnitInfoPopupPresenter::FindUnit(std::int32_t unitConfigId) const
{
    // A missing provider and an unknown id give the same empty result, so callers need only one
    // check.
    if (!_configsProvider)
        return std::nullopt;
    return _configsProvider->TryGetConfig<UnitConfig>(unitConfigId);
}

void UnitInfoPopupPresenter::OnSetData()
{
    auto& view = View();
    EnsureServicesResolved();
    // Taken by value, so all the steps below work on the same record even if new data is set while
    // they run.
    const auto data = Data();
    view.SetData(data.UnitName, data.Description, data.Icon, data.CooldownSeconds);
    ApplyAttack(view, data.UnitConfigId);
    BuildTraits(view, data.UnitConfigId);
    BuildInGameSkills(view, data);
}

void UnitInfoPopupPresenter::BuildTraits(UnitInfoPopupView& view, std::int32_t unitConfigId)
{
    // The buffer is reused between fills. Clearing it first means that a missing service or
    // unknown unit passes an empty list to the view, not the last unit's traits.
    _traitBuffer.clear();
    if (_localizationService)
        if (const auto unit = FindUnit(unitConfigId))
            UnitTraitDisplayBuilder::Build(_traitBuffer, *unit, _localizationService.get(), false);
    view.SetTraits(_traitBuffer);
}

void UnitInfoPopupPresenter::BuildInGameSkills(UnitInfoPopupView& view, const UnitInfoPopupData& data)
{
    view.ClearInGameSkills();
    // This check comes after the clearing, so no old slots remain when a service is missing. It
    // also covers BuildMainSkillSlot, which uses the level effect lookup without testing it.
    if (!_levelEffectLookup || !_unitCollection || !_configsProvider)
        return;
    // A unit not yet unlocked counts as level 0, so its sub-skills from level 1 up show as locked.
    const std::int32_t unitLevel =
        _unitCollection->IsUnitUnlocked(data.UnitConfigId) ? _unitCollection->GetUnitLevel(data.UnitConfigId) : 0;
    // Without the upgrade service the texts are built for upgrade level 1.
    const std::int32_t upgradeLevel = _upgradeService ? _upgradeService->CurrentLevel() : 1;
    const Engine::Callback<void(const UnitSubSkillDetailData&)> request{
        this, &UnitInfoPopupPresenter::OpenSubSkillDetailPopup};

    // Copied: the lookup's rows may be replaced while the slots are built.
    const auto span = _levelEffectLookup->GetForUnit(data.UnitConfigId);
    const std::vector<UnitLevelEffectConfig> effects(span.begin(), span.end());
    // Slots are added in the reverse of the lookup's order, with the main skill after them:
    // sub-skill rows A, B, C give C, B, A, main.
    for (auto it = effects.rbegin(); it != effects.rend(); ++it)
    {
        const auto& effect = *it;
        if (effect.EffectType != UnitLevelEffectType::SubSkillUnlock)
            continue;
        // A sub-skill without a config row loses only its own slot; the rest are still built.
        const auto row = _configsProvider->TryGetConfig<UnitSubSkillConfig>(effect.SubSkillId);
        if (!row)
            continue;
        std::string name = row->SubSkillName;
        std::string description;
        if (_localizationService)
        {
            // The name from the config stays when there is no localized one. The description has
            // no such fallback and is empty without the localization service.
            if (auto localized = _localizationService->TryGet(UnitSubSkillLocalization::NameKey(effect.SubSkillId)))
                name = std::move(*localized);
            description = UnitSkillDetailTextBuilder::BuildSubSkillDetail(
                effect, *_localizationService, *_configsProvider, _subSkillStatsResolver.get(), _statsResolver.get(),
                upgradeLevel);
        }
        // Reaching the unlock level is enough: a unit at level 6 has the sub-skills of levels 3
        // and 6 open and that of level 12 locked.
        view.ShowInGameSkill(row->IconAddressable, data.Icon, effect.Level, unitLevel >= effect.Level, std::move(name),
                             std::move(description), request);
    }
    BuildMainSkillSlot(view, data, upgradeLevel);
}

void UnitInfoPopupPresenter::BuildMainSkillSlot(UnitInfoPopupView& view, const UnitInfoPopupData& data,
                                                std::int32_t upgradeLevel)
{
    // The main skill gets no slot at all without localization, unlike the sub-skills, which still
    // appear under their config names.
    if (!_localizationService)
        return;
    const auto unit = FindUnit(data.UnitConfigId);
    if (!unit)
        return;
    for (const auto& effect : _levelEffectLookup->GetForUnit(data.UnitConfigId))
    {
        // The main skill is the first row of type None at level 1 or below. Rows of that type at
        // higher levels are passed over, and the return after the first match keeps it to one
        // slot.
        if (effect.EffectType != UnitLevelEffectType::None || effect.Level > 1)
            continue;
        auto description = UnitSkillDetailTextBuilder::BuildMainSkillDetail(
            data.UnitConfigId, effect, *_localizationService, _statsResolver.get(), upgradeLevel, true);
        // The main skill is passed as unlocked whatever the unit's level, and it goes by the
        // unit's own name.
        view.ShowInGameSkill(unit->MainSkillIconAddressable, data.Icon, effect.Level, true, data.UnitName,
                             std::move(description), {this, &UnitInfoPopupPresenter::OpenSubSkillDetailPopup});
        return;
    }
}

void UnitInfoPopupPresenter::OpenSubSkillDetailPopup(const UnitSubSkillDetailData& data)
{
    UnitSubSkillDetailPopupPresenter::ShowOrMove(data);
}

void UnitInfoPopupPresenter::ApplyAttack(UnitInfoPopupView& view, std::int32_t unitConfigId)
{
    // An empty preview stands in when the service is missing, so the view is still given an attack
    // for this unit and does not keep the one before.
    const auto preview =
        _attackPreviewService ? _attackPreviewService->GetPreview(unitConfigId) : UnitAttackPreview::None();
    view.SetAttack(preview.Kind, UnitAttackTextBuilder::BuildValue(preview));
}

void UnitInfoPopupPresenter::OnOpened()
{
    auto& view = View();
    float offset = 0;
    const auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    // The else below belongs to this visibility test. If the HUD is visible but cannot be fetched,
    // the offset stays 0 and the run mode is not asked; it also stays 0 when no mode gives an
    // offset.
    if (ui->IsVisible<HudPresenter>())
    {
        if (auto hud = ui->GetUi<HudPresenter>())
            offset = hud->BottomPanelSafeAreaOffsetY();
    }
    // Without the stage HUD, the run's mode may have a HUD of its own under the popup.
    else if (auto modes = MainInstaller::ResolveOrNull<Contracts::IRunModes>())
        if (const auto modeOffset = modes->Current().HudBottomPanelOffsetY())
            offset = *modeOffset;
    // Set before Show, so the panel is already in its place when it appears.
    view.SetPanelBottomOffset(offset);
    view.Show();
}

void UnitInfoPopupPresenter::OnClosed()
{
    // OnOpened does not rebuild what is cleared here; slots and chips come back only through
    // OnSetData.
    View().ClearInGameSkills();
    View().ClearTraits();
    View().Hide();
}

} // namespace Quellmark::Ui
