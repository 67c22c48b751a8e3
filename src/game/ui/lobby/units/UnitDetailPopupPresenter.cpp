/*
 * Fills the unit detail popup for one unit and keeps it in step with the player's collection.
 * RefreshView is the centre: setting the data, enhancing, unlocking and the close of a growth
 * offer all lead back to it, so it can run many times in one opening. The _traitsBuiltFor,
 * _slotsBuiltFor and _pagesBuiltFor ids keep such repeats from rebuilding what depends on the unit
 * alone, and OnClosed resets them. Art, the combat preview and the package offer run as unawaited
 * tasks that check after waiting whether the popup still wants their result.
 */
#include "game/ui/lobby/units/UnitDetailPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/stats/UnitCooldownCalculator.h"
#include "game/battle/stats/text/LevelEffectDescriptionFormatter.h"
#include "game/battle/stats/text/UnitAttackTextBuilder.h"
#include "game/battle/stats/text/UnitSkillDetailTextBuilder.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/lobby/IUnitCombatPreviewService.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/configs/UnitDetailIconRegistry.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/ForcedPackagePopupPresenter.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"
#include "game/ui/lobby/units/UnitSummonConditionPopupPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<UnitDetailPopupPresenter> registrar;

constexpr std::string_view OpenedSignal = "Tutorial.UnitDetail.Opened";
constexpr std::string_view ClosedSignal = "Tutorial.UnitDetail.Closed";
// These names are the keys under which LoadArt loads and OnClosed releases, so both sides must use
// the same ones.
constexpr std::string_view IconSlot = "icon";
constexpr std::string_view IllustrationSlot = "illustration";

} // namespace

// Read afresh from the popup's data on each call. The tasks below therefore carry the id they
// started with and compare it with this one after a wait.
std::int32_t UnitDetailPopupPresenter::UnitId() const
{
    return Data().UnitConfigId;
}

// Looks the services up once and keeps plain pointers to them. Those taken with Resolve are used
// below without a null test; those taken with ResolveOrNull are optional, and each use has to test
// them. The flag is set for good, so an optional service that was absent at the first call stays
// absent for this presenter.
void UnitDetailPopupPresenter::EnsureServicesResolved()
{
    if (_resolved)
        return;
    _resolved = true;
    _units = MainInstaller::Resolve<IUnitCollectionService>().get();
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _wallet = MainInstaller::Resolve<IWalletModel>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    _levelEffects = MainInstaller::Resolve<IUnitLevelEffectLookup>().get();
    _signals = MainInstaller::ResolveOrNull<Contracts::ITutorialSignalService>().get();
    _statsResolver = MainInstaller::ResolveOrNull<IUnitStatsResolver>().get();
    _attackPreview = MainInstaller::ResolveOrNull<IUnitAttackPreviewService>().get();
    _subSkillStats = MainInstaller::ResolveOrNull<IUnitSubSkillStatsResolver>().get();
    _combatPreview = MainInstaller::ResolveOrNull<Contracts::IUnitCombatPreviewService>().get();
    if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>().get())
        _art = std::make_shared<SpriteHandleScope>(catalog->Catalog());
}

// Runs for the data of each unit the popup is given. The services come first because both the
// viewed mark and the refresh go through them.
void UnitDetailPopupPresenter::OnSetData()
{
    EnsureServicesResolved();
    _units->MarkUnitAsViewed(UnitId());
    RefreshView();
}

// The bindings end with the close.
void UnitDetailPopupPresenter::OnOpened()
{
    EnsureServicesResolved();
    // Each opening gets its own cancellation source, which OnClosed cancels. Art loads started
    // from here on carry its token.
    _cts.emplace();
    auto& view = View();
    Bind(view.EnhanceButton(), {this, &UnitDetailPopupPresenter::OnPrimaryActionClicked});
    Bind(view.CloseButton(), {this, &UnitDetailPopupPresenter::OnCloseClicked});
    Bind(view.BackgroundButton(), {this, &UnitDetailPopupPresenter::OnCloseClicked});
    Bind(view.SummonConditionButton(), {this, &UnitDetailPopupPresenter::OnSummonConditionClicked});
    view.Show();
    view.ResetScroll();
    if (_signals)
        _signals->Publish(OpenedSignal);
}

void UnitDetailPopupPresenter::OnCloseClicked()
{
    Close();
}

// Undoes what the opening and the refreshes built. The art loads are cancelled before their slots
// are released, so a load that resumes later finds its token cancelled and leaves the view alone.
void UnitDetailPopupPresenter::OnClosed()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    if (_art)
    {
        _art->ReleaseSlot(IconSlot);
        _art->ReleaseSlot(IllustrationSlot);
    }
    auto& view = View();
    view.ClearLevelEffectRows();
    view.ClearSkillSlots();
    view.ClearTraitBoxes();
    // The view's boxes and slots have just been cleared. Without these resets, reopening for the
    // same unit would match the old ids in RefreshView and leave those parts empty.
    _traitsBuiltFor = -1;
    _slotsBuiltFor = -1;
    _pagesBuiltFor = -1;
    if (_combatPreview)
        _combatPreview->ClosePreview();
    if (const auto& pages = view.PageView())
        pages->SetSimulationTexture(nullptr);
    // The skill bubble belongs to the unit's page and closes with it.
    UnitSubSkillDetailPopupPresenter::CloseIfOpen();
    if (_signals)
        _signals->Publish(ClosedSignal);
    view.Hide();
}

// Rebuilds the whole page from the config, the collection and the wallet. A unit without a config
// row closes the popup before anything in the view is touched.
void UnitDetailPopupPresenter::RefreshView()
{
    const auto unitId = UnitId();
    const auto row = _configs->TryGetConfig<UnitConfig>(unitId);
    if (!row)
    {
        Close();
        return;
    }
    auto& view = View();
    view.SetNumberCulture(_localization->NumberFormat());
    // Removes the earlier picture now; LoadArt at the end of this method brings the new one,
    // possibly some frames later.
    view.ClearIllustration();

    const bool owned = _units->IsUnitUnlocked(unitId);
    const auto level = owned ? _units->GetUnitLevel(unitId) : 0;
    const auto maxLevel = _units->GetMaxUnitLevel();
    const auto name = _localization->Get(row->NameKey);
    view.SetUnitInfo(name, level, maxLevel);

    // A unit not owned never shows what a next level would give.
    const auto nextLevel = owned ? level + 1 : maxLevel + 1;
    const float seconds = ResolveCooldownSeconds(*row);
    view.SetCooldown(seconds, ResolveNextLevelCooldownReduction(seconds, nextLevel, maxLevel));

    const auto current =
        _attackPreview ? _attackPreview->GetPreview(unitId, OutGameUpgradeLevel) : UnitAttackPreview::None();
    // BuildAttackText sets the flag through its reference parameter, so it has to finish in a
    // statement of its own. Inside the SetAttack call the order in which arguments are evaluated
    // would not be fixed, and the flag could be read too early.
    bool highlight = false;
    auto attackText = BuildAttackText(current, nextLevel, maxLevel, highlight);
    view.SetAttack(current.Kind, std::move(attackText),
                   _localization->Get(UnitAttackTextBuilder::LabelKey(current.Kind)), highlight);

    // The chips are built from the config row, not from the level, so an enhancement leaves them
    // as they are.
    if (_traitsBuiltFor != unitId)
    {
        UnitTraitDisplayBuilder::Build(_traitChips, *row, _localization, true);
        view.SetTraits(_traitChips);
        _traitsBuiltFor = unitId;
    }

    view.SetSubSkillRequest({this, &UnitDetailPopupPresenter::OpenSubSkillDetailPopup});

    // Done once per unit, so a refresh after an enhancement does not throw the player back to the
    // first page. The id is stored only when the page view exists; otherwise the next refresh
    // tries again.
    if (_pagesBuiltFor != unitId)
    {
        if (const auto& pages = view.PageView())
        {
            // The listener has to be in place before Configure, which shows the first page and
            // reports it. That report is what starts the combat preview when Simulation comes
            // first.
            pages->SetPageChangedListener({this, &UnitDetailPopupPresenter::OnDetailPageChanged});
            pages->SetSimulationTexture(nullptr);
            _pagesBuiltFor = unitId;
            pages->Configure(_combatPreview && _combatPreview->IsSupported(unitId));
        }
    }

    // Must come before the skill slots, which are made from _levelRows. Level 0 for a unit not
    // owned marks every effect from level 1 up as locked.
    BuildLevelEffectRows(*row, owned ? level : 0, name);
    view.SetLevelEffectRows(_levelRows, maxLevel);

    // For the same unit only the locks can have changed, through a new level or a purchase, so the
    // slots stay and just their state is written.
    if (_slotsBuiltFor == unitId)
        RefreshSkillSlotLocks(owned);
    else
    {
        BuildSkillSlots(owned);
        _slotsBuiltFor = unitId;
    }

    if (owned)
    {
        view.SetEnhanceRedDotPath(Contracts::RedDotPaths::UnitTabEnhanceLeaf(unitId));
        ApplyUnlockedView(level, maxLevel);
    }
    else
    {
        view.SetEnhanceRedDotPath({});
        view.ApplyLocked(row->UnlockGemCost, _localization->Get(LocalizationKeys::UiUnitDetailPurchase));
    }
    LoadArt(*row);
}

// Prefers the resolved stats and falls back to the plain config row when there is no resolver. The
// weapon's reduction rate goes into both.
float UnitDetailPopupPresenter::ResolveCooldownSeconds(const UnitConfig& row) const
{
    const float rate = UnitCooldownCalculator::ResolveWeaponCooldownReduction(row.Id);
    return _statsResolver ? UnitCooldownCalculator::Compute(_statsResolver->Resolve(row.Id), rate)
                          : UnitCooldownCalculator::Compute(row, rate);
}

// Gives the seconds that the next level would take off, or 0 when there is nothing to show: past
// the top level, no resolver, or a negative cooldown now or then. RefreshView passes maxLevel + 1
// for a unit not owned, so with a top level of 10 it passes 11 and leaves at the first test. A
// fall from 5.0 to 4.5 seconds gives 0.5, provided that reaches MinShownCooldownReduction.
float UnitDetailPopupPresenter::ResolveNextLevelCooldownReduction(float seconds, std::int32_t nextLevel,
                                                                  std::int32_t maxLevel) const
{
    if (nextLevel > maxLevel || seconds < 0 || !_statsResolver)
        return 0;
    const auto unitId = UnitId();
    // The same rate is used for the next level as ResolveCooldownSeconds used for the current one,
    // so the difference comes from the level and not from the weapon.
    const float rate = UnitCooldownCalculator::ResolveWeaponCooldownReduction(unitId);
    const float next = UnitCooldownCalculator::Compute(_statsResolver->ResolveAtUnitLevel(unitId, nextLevel), rate);
    if (next < 0)
        return 0;
    const float reduction = seconds - next;
    return reduction >= MinShownCooldownReduction ? reduction : 0.0f;
}

// Writes the attack value and, when the next level deals more damage, appends the gain and raises
// highlight. With 1200 now and 1350 at the next level the bonus is 150; an equal or lower next
// value leaves the plain number. Kinds other than Damage get the builder's own text and no bonus.
std::string UnitDetailPopupPresenter::BuildAttackText(const UnitAttackPreview& current, std::int32_t nextLevel,
                                                      std::int32_t maxLevel, bool& highlight) const
{
    highlight = false;
    if (current.Kind != UnitAttackDisplayKind::Damage)
        return UnitAttackTextBuilder::BuildValue(current);
    // Written as the attack line of every unit screen writes it, whatever the language.
    auto text = Engine::FormatValue(current.FinalValue, "N0", Engine::InvariantCulture);
    if (nextLevel > maxLevel || !_attackPreview)
        return text;
    const auto next = _attackPreview->GetPreview(UnitId(), OutGameUpgradeLevel, nextLevel);
    if (next.Kind != UnitAttackDisplayKind::Damage || next.FinalValue <= current.FinalValue)
        return text;
    highlight = true;
    return UnitAttackTextBuilder::AppendBonus(std::move(text), next.FinalValue - current.FinalValue);
}

// Turns the unit's effects into rows, in the lookup's order. A sub-skill unlock and the main skill
// carry a name, a detail text and an icon; other effects are a description only. An effect is
// locked while currentLevel is below its level: at level 3 the level 3 row is open and the level 4
// row locked.
void UnitDetailPopupPresenter::BuildLevelEffectRows(const UnitConfig& unit, std::int32_t currentLevel,
                                                    const std::string& unitName)
{
    _levelRows.clear();
    // The lobby has no run: its texts read at the first upgrade level, whatever the last run reached.
    const auto descriptionLevel = OutGameUpgradeLevel;
    // Copied: the lookup's rows may be replaced while the rows are built.
    const auto span = _levelEffects->GetForUnit(unit.Id);
    const std::vector<UnitLevelEffectConfig> effects(span.begin(), span.end());
    // Only the first effect of type None at level 1 or below stands for the main skill. A second
    // one falls through to the plain row at the end of the loop.
    bool mainSkillTaken = false;
    for (const auto& effect : effects)
    {
        auto description =
            LevelEffectDescriptionFormatter::Format(_localization->Get(effect.DescriptionKey), descriptionLevel);
        const bool locked = currentLevel < effect.Level;
        if (effect.EffectType == UnitLevelEffectType::SubSkillUnlock)
        {
            auto skillName = UnitSubSkillLocalization::ResolveName(*_localization, *_configs, effect.SubSkillId);
            // Replaces the effect's own description with the unlock line built around the skill's
            // name. The name is used here before it is moved into the row below.
            description =
                _localization->Get(LocalizationKeys::UiUnitDetailSkillUnlockRow, {{Engine::FormatArg(skillName)}});
            auto detail = UnitSkillDetailTextBuilder::BuildSubSkillDetail(
                effect, *_localization, *_configs, _subSkillStats, _statsResolver, OutGameUpgradeLevel);
            // A missing sub-skill config costs the row just its icon address; the row itself is
            // still added.
            const auto subSkill = _configs->TryGetConfig<UnitSubSkillConfig>(effect.SubSkillId);
            _levelRows.emplace_back(effect.Level, std::move(description), locked, true, std::move(skillName),
                                    std::move(detail), false, subSkill ? subSkill->IconAddressable : std::string());
            continue;
        }
        if (effect.EffectType == UnitLevelEffectType::None && effect.Level <= 1 && !mainSkillTaken)
        {
            mainSkillTaken = true;
            auto detail = UnitSkillDetailTextBuilder::BuildMainSkillDetail(unit.Id, effect, *_localization,
                                                                           _statsResolver, OutGameUpgradeLevel, false);
            _levelRows.emplace_back(effect.Level, std::move(description), locked, false, unitName, std::move(detail),
                                    true, unit.MainSkillIconAddressable);
            continue;
        }
        _levelRows.emplace_back(effect.Level, std::move(description), locked, false, std::string(), std::string(),
                                false, std::string());
    }
}

// Makes one slot for each row with a detail, in row order. Locks are shown only for an owned unit:
// at level 3 a level 5 skill is locked, while for a unit not owned the same skill appears open
// although its row in the list is locked.
void UnitDetailPopupPresenter::BuildSkillSlots(bool owned)
{
    auto& view = View();
    view.ClearSkillSlots();
    for (const auto& row : _levelRows)
        if (row.HasDetail)
            view.ShowSkillSlot(row.SkillIconAddress, row.Level, !(owned && row.IsLocked), row.SkillName,
                               row.SkillDescription);
}

// Counts slots with the same filter and order as BuildSkillSlots, and the two must stay alike. For
// the rows detail, plain, detail the slots are 0 and 1, not 0 and 2.
void UnitDetailPopupPresenter::RefreshSkillSlotLocks(bool owned)
{
    std::size_t slot = 0;
    for (const auto& row : _levelRows)
        if (row.HasDetail)
            View().SetSkillSlotUnlocked(slot++, !(owned && row.IsLocked));
}

void UnitDetailPopupPresenter::ApplyUnlockedView(std::int32_t level, std::int32_t maxLevel)
{
    const bool isMax = level >= maxLevel;
    // Both costs stay 0 at the top level, and also when no config is found. The config is looked
    // up by the current level, not the one being bought.
    std::int32_t stoneCost = 0;
    std::int32_t goldCost = 0;
    if (!isMax)
        if (const auto cost = _units->GetLevelConfig(level))
        {
            stoneCost = cost->StoneCost;
            goldCost = cost->GoldCost;
        }
    View().ApplyUnlocked(_wallet->ReinforcementStone().Value(), stoneCost, goldCost, isMax,
                         _units->CanEnhanceUnit(UnitId()), _localization->Get(LocalizationKeys::UiUnitDetailEnhance));
}

// One button serves both states: it enhances an owned unit and buys one that is not. A refused
// attempt leaves the page as it is.
void UnitDetailPopupPresenter::OnPrimaryActionClicked()
{
    EnsureServicesResolved();
    const auto unitId = UnitId();
    if (_units->IsUnitUnlocked(unitId))
    {
        if (!_units->TryEnhanceUnit(unitId))
            return;
        // The refresh comes first, so the effect plays over the new level and values. The offer
        // task is not awaited, and the click handler returns at once.
        RefreshView();
        View().PlayEnhanceSuccessEffect();
        (void)ShowUnitGrowthPackageAfterFeedbackAsync(unitId);
        return;
    }
    if (_units->TryUnlockUnit(unitId))
        RefreshView();
}

// A level that a growth package waits for pushes its offer over this popup half a second after the
// enhancement's feedback, while the lobby is under it and no tutorial runs; the page fills itself again
// once the offer closes, as a purchase there may have changed the currencies.
Engine::Task<> UnitDetailPopupPresenter::ShowUnitGrowthPackageAfterFeedbackAsync(std::int32_t unitId)
{
    // This token follows the popup object, not the opening, so closing the popup during the delay
    // does not end the task. The later steps have to cope with a closed popup.
    const auto token = Owner().DestroyToken();
    try
    {
        co_await Engine::Delay(UnitGrowthPopupDelaySeconds, token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (!IsAlive())
        co_return;
    if (const auto guard = MainInstaller::ResolveOrNull<Contracts::ITutorialGuardService>();
        guard && guard->IsRunning())
        co_return;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    const auto& visible = ui->VisiblePresenters();
    if (std::none_of(visible.begin(), visible.end(), [](const auto& id) {
            return id.PresenterType() == Tavrik::Services::TypeKey::Of<LobbyPresenter>();
        }))
        co_return;
    const auto shop = MainInstaller::ResolveOrNull<Contracts::ISpecialShopService>();
    if (!shop)
        co_return;
    // Asked last, after every check that could end the task, so a running tutorial or an absent
    // lobby returns without touching the trigger.
    const auto entry = shop->TryTakeUnitGrowthTrigger(unitId);
    if (!entry)
        co_return;
    // Puts the offer one step above this popup: a sorting order of 20 gives 21. If the popup has
    // closed meanwhile, or has no canvas, the offer is opened with order 0.
    const auto canvas = IsOpen() ? Owner().GetComponent<Engine::Ui::Canvas>() : Engine::Handle<Engine::Ui::Canvas>();
    const std::int32_t order = canvas ? canvas->SortingOrder() + 1 : 0;
    auto offer =
        co_await ui->OpenUiAsync<ForcedPackagePopupPresenter>(ForcedPackagePopupData::FromEntry(*entry, order));
    try
    {
        co_await Engine::WaitUntil([offer] { return !offer || !offer->IsOpen(); }, token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // The offer may have stayed up for long. The page is refreshed only if the popup still lives,
    // is open and shows the unit that was enhanced.
    if (IsAlive() && IsOpen() && UnitId() == unitId)
        RefreshView();
}

// Starts the icon and illustration loads side by side without waiting for either. An icon address
// from the registry wins over the one in the config row; the illustration's address is the prefix
// followed by the unit id. Without an asset catalog there is no _art and nothing is loaded.
void UnitDetailPopupPresenter::LoadArt(const UnitConfig& row)
{
    if (!_art)
        return;
    const auto registered = UnitDetailIconRegistry::TryGetAddress(row.Id);
    auto iconAddress = registered ? std::string(*registered) : row.IconAddressable;
    auto illustrationAddress = std::string(IllustrationAddressPrefix) + std::to_string(row.Id);
    // The refresh before the first opening has no source yet; its loads run without one.
    const auto token = _cts ? _cts->Token() : Engine::CancellationToken();
    if (!iconAddress.empty())
        (void)LoadSpriteIntoAsync(std::string(IconSlot), std::move(iconAddress), false, token);
    (void)LoadSpriteIntoAsync(std::string(IllustrationSlot), std::move(illustrationAddress), true, token);
}

// Slot and address are taken by value because the caller does not wait, and its strings are gone
// when the coroutine resumes.
Engine::Task<> UnitDetailPopupPresenter::LoadSpriteIntoAsync(std::string slot, std::string address, bool illustration,
                                                             Engine::CancellationToken token)
{
    // The local copy shares ownership of the handle scope, so the scope outlives the wait even if
    // the presenter lets go of its own.
    auto art = _art;
    // A sprite already at hand is used without waiting. This has to come before the load, which
    // moves the address away.
    std::shared_ptr<Engine::Sprite> sprite = art->TryGet(address);
    if (!sprite)
    {
        try
        {
            sprite = co_await art->LoadOrReplaceAsync(std::move(slot), std::move(address), token);
        }
        catch (const Engine::CancelledError&)
        {
            co_return;
        }
    }
    // A load can finish although its popup has closed since, so the presenter's life and the token
    // are tested before View() is used. Without a sprite the view keeps what it has.
    if (!IsAlive() || token.IsCancellationRequested() || !sprite)
        co_return;
    if (illustration)
        View().SetIllustration(std::move(sprite));
    else
        View().SetProfileIcon(std::move(sprite));
}

void UnitDetailPopupPresenter::OnSummonConditionClicked()
{
    (void)OpenSummonConditionAsync(UnitId());
}

Engine::Task<> UnitDetailPopupPresenter::OpenSummonConditionAsync(std::int32_t unitConfigId)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>().get();
    if (!ui)
        co_return;
    (void)co_await ui->OpenUiAsync<UnitSummonConditionPopupPresenter>(UnitSummonConditionData{unitConfigId});
}

void UnitDetailPopupPresenter::OpenSubSkillDetailPopup(const UnitSubSkillDetailData& data)
{
    UnitSubSkillDetailPopupPresenter::ShowOrMove(data);
}

// Leaving the simulation only pauses the fight; the preview is closed in OnClosed or when the unit
// changes. The page view reports a page again when its slide ends, and if the first report's
// opening is still under way, _previewOpening drops the second request.
void UnitDetailPopupPresenter::OnDetailPageChanged(UnitDetailPage page)
{
    if (page != UnitDetailPage::Simulation)
    {
        if (_combatPreview)
            _combatPreview->SetPaused(true);
        return;
    }
    (void)OpenCombatPreviewAsync(UnitId());
}

// Opens the preview for one unit and hands its texture to the page, with one opening at a time.
Engine::Task<> UnitDetailPopupPresenter::OpenCombatPreviewAsync(std::int32_t unitConfigId)
{
    if (_previewOpening || !_combatPreview)
        co_return;
    _previewOpening = true;
    std::shared_ptr<Engine::RenderTarget> texture;
    try
    {
        texture = co_await _combatPreview->OpenPreviewAsync(unitConfigId, Owner().DestroyToken());
    }
    catch (...)
    {
        // Lowered before the error goes on; a flag left up would make every later request return
        // at once.
        _previewOpening = false;
        throw;
    }
    _previewOpening = false;
    if (!IsAlive())
        co_return;
    const auto& pages = View().PageView();
    if (UnitId() != unitConfigId)
    {
        // The popup moved on to another unit meanwhile; the flag is down, so that unit's opening can start.
        _combatPreview->ClosePreview();
        // The new unit's own request was dropped while this opening held the flag, so it is made
        // again here, but only if the player is still on the simulation page.
        if (pages && pages->CurrentPage() == UnitDetailPage::Simulation)
            (void)OpenCombatPreviewAsync(UnitId());
        co_return;
    }
    if (!pages)
        co_return;
    // Without a texture there is nothing to show, so the pages are set up again without
    // Simulation, and the view goes to the first page left.
    if (!texture)
        pages->Configure(false);
    else
        pages->SetSimulationTexture(std::move(texture));
}

} // namespace Quellmark::Ui
