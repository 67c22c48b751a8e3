/*
 * Drives the trait screen: it shows the slots, costs and balances, passes clicks to the trait
 * service, and plays a roulette over the rows after a reroll. The service settles the result
 * before any animation starts, so the roulette frames are decoration and use a generator of their
 * own. Opening caches the trait table, builds the rows and calls Refresh, which redraws from
 * service snapshots and starts the icon loads. Closing drops the rows, caches and sprites, so code
 * that resumes after an await checks that the screen is still there.
 */
#include "game/meta/traits/ui/TraitPresenter.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/ITraitService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/traits/ui/TraitProbabilityDataSource.h"
#include "game/platform/DevLog.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/localization/TextTokens.h"
#include "game/ui/kit/DecorativeRandom.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<TraitPresenter> registrar;

// Swallows a cancellation and lets other errors through. Without it, a cancelled roulette would
// throw through RerollAsync and skip the lines that give the input back.
Engine::Task<> AwaitQuietly(Engine::Task<> task)
{
    try
    {
        co_await task;
    }
    catch (const Engine::CancelledError&)
    {}
}

} // namespace

void TraitPresenter::OnInitialized()
{
    _traitService = MainInstaller::Resolve<ITraitService>().get();
    _walletModel = MainInstaller::Resolve<IWalletModel>().get();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    // The one dependency here that may be absent; without it the total level shows as 0 and no
    // unowned-unit notice appears.
    _unitCollection = MainInstaller::ResolveOrNull<IUnitCollectionService>().get();

    // These last as long as the screen.
    auto& view = View();
    Bind(view.CloseButton(), {this, &TraitPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &TraitPresenter::OnCloseClicked});
    Bind(view.HelpButton(), {this, &TraitPresenter::OnHelpClicked});
    Bind(view.TotalUnitLevelButton(), {this, &TraitPresenter::OnTotalUnitLevelClicked});
    Bind(view.NormalRerollButton(), {this, &TraitPresenter::OnNormalRerollClicked});
    Bind(view.PremiumRerollButton(), {this, &TraitPresenter::OnPremiumRerollClicked});
    for (const auto* icon : {&view.NormalCurrencyIcon(), &view.PremiumCurrencyIcon(), &view.NormalRerollCostIcon(),
                             &view.PremiumRerollCostIcon()})
        if (*icon)
            CurrencyDetailBinder::Bind(icon->TryGet());
    // Just the two balance icons, so that a balance of 0 tickets still shows as a number.
    for (const auto* icon : {&view.NormalCurrencyIcon(), &view.PremiumCurrencyIcon()})
        if (*icon)
            (*icon)->SetShowZeroAmount(true);
}

// Fills the lookup by id, the rows by grade and the list of grades in use, clearing them first so
// that a reopened screen does not add to old rows. False means the table is not registered; an
// empty table gives true.
bool TraitPresenter::TryCacheTraitConfigs()
{
    _traitConfigs.clear();
    _traitConfigsByGrade.clear();
    _rouletteGradePool.clear();
    try
    {
        for (const auto& row : _configsProvider->GetConfigsList<TraitConfig>())
        {
            _traitConfigs[row.Id] = row;
            // A grade enters the pool with its first row only: rows of grades C, C and S give a
            // pool of C and S. The normal roulette thus picks evenly among grades, not by rows or
            // draw weights.
            auto& grade = _traitConfigsByGrade[row.Grade];
            if (grade.empty())
                _rouletteGradePool.push_back(row.Grade);
            grade.push_back(row);
        }
    }
    catch (const Engine::KeyNotFoundError&)
    {
        DevLog::LogError(std::string(LogTag) + " TraitConfig 테이블이 등록되지 않아 특성 팝업을 열 수 없습니다.");
        return false;
    }
    return true;
}

// The observers and the subscription end with the close.
void TraitPresenter::OnOpened()
{
    // Checked before anything is observed or built, as the rows and the roulette need the cached
    // traits.
    if (!TryCacheTraitConfigs())
    {
        Close(true);
        return;
    }
    // A new scope for each opening, since OnClosed disposes the last one. Without a catalog the
    // screen works but loads no icons.
    if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _sprites = std::make_shared<SpriteHandleScope>(catalog->Catalog());
    // Runs before the subscription and the first Refresh, so slots it opens are already in the
    // first picture and cause no extra redraw.
    _traitService->OnTraitScreenEntered();

    Observe(_walletModel->TraitReroll(), {this, &TraitPresenter::OnBalanceChanged});
    Observe(_walletModel->TraitRerollPremium(), {this, &TraitPresenter::OnBalanceChanged});
    Subscribe<TraitSlotsChangedMessage>(_messageBroker, {this, &TraitPresenter::OnSlotsChanged});

    auto& view = View();
    if (const auto& icon = view.NormalRerollCostIcon())
        icon->SetData(StageRewardType::TraitReroll, _walletModel->TraitReroll().Value());
    if (const auto& icon = view.PremiumRerollCostIcon())
        icon->SetData(StageRewardType::TraitRerollPremium, _walletModel->TraitRerollPremium().Value());
    // Refresh fills the cells that CreateRows collects, so the rows come first.
    CreateRows();
    Refresh();
}

void TraitPresenter::CreateRows()
{
    _cells.clear();
    const auto& list = View().SlotList();
    if (!list)
    {
        DevLog::LogError(std::string(LogTag) + " TraitView 의 슬롯 셀 프리팹/컨테이너 배선이 비어 있습니다.");
        return;
    }
    // A negative count turned into an unsigned size would ask for a huge number of rows.
    const auto count = static_cast<std::size_t>(std::max(0, _traitService->TotalSlotCount()));
    list->Show(count, [this](Engine::SceneObject& cell, std::size_t index) {
        cell.SetId("traitSlot" + std::to_string(index));
        auto row = cell.GetComponent<TraitSlotCellView>();
        // Added even when null, so that a place in _cells stays equal to the slot index; readers
        // check each entry.
        _cells.push_back(row);
        if (row)
            row->Setup(static_cast<std::int32_t>(index), {this, &TraitPresenter::OnSlotClicked});
    });
}

// The pointer reaches into the cache and must not be kept past a close or a reopening, which clear
// it.
const TraitConfig* TraitPresenter::FindTrait(std::int32_t traitId) const
{
    const auto found = _traitConfigs.find(traitId);
    return found == _traitConfigs.end() ? nullptr : &found->second;
}

// Colors the cost when the balance falls short: 30 against a balance of 20 is colored, 30 against
// 30 is not, which matches the service's own check.
std::string TraitPresenter::FormatCost(std::int32_t cost, std::int32_t balance)
{
    auto text = Engine::FormatValue(cost, CurrencySpriteHelper::AmountFormat);
    if (balance < cost)
        return "<color=" + std::string(InsufficientColor) + ">" + text + "</color>";
    return text;
}

// Redraws texts and states at once and lets the icons follow when their loads end. A cell without
// a snapshot is shown as locked with no text.
void TraitPresenter::Refresh()
{
    // Copied: a refresh may run inside the service's own change.
    const auto slots = _traitService->GetSlots();
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        auto& cell = _cells[i];
        if (!cell)
            continue;
        const auto found = std::find_if(slots.begin(), slots.end(), [i](const TraitSlotSnapshot& slot) {
            return slot.SlotIndex == static_cast<std::int32_t>(i);
        });
        if (found == slots.end())
            cell->SetLockedSlot({});
        else
            ApplySlot(*cell, *found);
    }
    RefreshCostsAndBalances();
    View().SetTotalUnitLevel(_unitCollection ? _unitCollection->GetTotalUnitLevel() : 0);
    (void)LoadIconsAsync();
}

void TraitPresenter::RefreshCostsAndBalances()
{
    auto& view = View();
    const auto normal = _walletModel->TraitReroll().Value();
    const auto premium = _walletModel->TraitRerollPremium().Value();
    view.SetNormalRerollCostText(FormatCost(_traitService->GetNormalRerollCost(), normal));
    view.SetPremiumRerollCostText(FormatCost(_traitService->GetPremiumRerollCost(), premium));
    if (const auto& icon = view.NormalCurrencyIcon())
        icon->SetData(StageRewardType::TraitReroll, normal);
    if (const auto& icon = view.PremiumCurrencyIcon())
        icon->SetData(StageRewardType::TraitRerollPremium, premium);
}

// Tells three cases apart: a closed slot with the level it needs, an opened slot with no known
// trait, and a filled one.
void TraitPresenter::ApplySlot(TraitSlotCellView& cell, const TraitSlotSnapshot& slot)
{
    if (!slot.IsUnlocked)
    {
        cell.SetLockedSlot(
            _localization->Get(LocalizationKeys::UiTraitSlotLockedFormat,
                               {{Engine::FormatArg(_traitService->GetSlotUnlockRequirement(slot.SlotIndex))}}));
        return;
    }
    // Covers an empty slot and a trait id that has left the table. Grade C is only a filler here,
    // and the icon is cleared by hand because LoadIconsAsync skips such slots and would leave the
    // old one up.
    const auto* trait = FindTrait(slot.TraitId);
    if (!trait)
    {
        cell.SetFilledSlot(TraitGrade::C, false, {}, slot.IsLocked);
        cell.SetUnownedUnitNotice(false, {});
        cell.SetIcon(nullptr);
        return;
    }
    cell.SetFilledSlot(trait->Grade, true, BuildEffectText(*trait, slot.Value), slot.IsLocked);
    // A target below 1 names no unit, so such a trait gets no notice.
    const bool unowned =
        trait->TargetUnitId >= 1 && _unitCollection && !_unitCollection->IsUnitUnlocked(trait->TargetUnitId);
    cell.SetUnownedUnitNotice(unowned, unowned ? _localization->Get(LocalizationKeys::UiTraitUnownedUnit) : "");
}

std::string TraitPresenter::BuildEffectText(const TraitConfig& config, std::int32_t value) const
{
    auto text = TraitProbabilityDataSource::ResolveDescription(config, *_localization);
    if (text.empty())
        return text;
    TextTokens::Fill(text, ValueToken, std::to_string(value));
    return text;
}

// Loads the icons of the opened slots and sets them once the last load has ended. Refresh does not
// wait for it, so the screen may be closed or reopened before it gets that far.
Engine::Task<> TraitPresenter::LoadIconsAsync()
{
    // The local copy keeps the scope alive across the awaits and lets the check below see whether
    // the screen has since taken another one.
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    struct Load
    {
        std::size_t Row;
        Engine::Task<std::shared_ptr<Engine::Sprite>> Sprite;
    };
    std::vector<Load> loads;
    const auto slots = _traitService->GetSlots();
    for (const auto& slot : slots)
    {
        const auto* trait = slot.IsUnlocked ? FindTrait(slot.TraitId) : nullptr;
        if (!trait || trait->IconAddressable.empty())
            continue;
        // The loads are requested before the first one is awaited, so they need not wait for each
        // other.
        loads.push_back({static_cast<std::size_t>(slot.SlotIndex), sprites->LoadAsync(trait->IconAddressable)});
    }
    std::vector<std::pair<std::size_t, std::shared_ptr<Engine::Sprite>>> loaded;
    for (auto& load : loads)
    {
        // Caught per load, so one cancelled icon does not cost the other rows theirs.
        try
        {
            loaded.emplace_back(load.Row, co_await load.Sprite);
        }
        catch (const Engine::CancelledError&)
        {}
    }
    // A closed screen has reset _sprites and a reopened one holds a new scope; in both cases these
    // icons belong to rows that are gone.
    if (!IsAlive() || !sprites->IsAlive() || sprites != _sprites)
        co_return;
    for (auto& [row, sprite] : loaded)
        if (sprite && row < _cells.size() && _cells[row])
            _cells[row]->SetIcon(std::move(sprite));
}

// On a refusal nothing has changed and the service shows its own toast where there is one, so
// there is nothing to redraw.
void TraitPresenter::OnSlotClicked(std::int32_t slotIndex)
{
    if (_traitService->TryToggleLock(slotIndex))
        Refresh();
}

void TraitPresenter::OnNormalRerollClicked()
{
    (void)RerollAsync(true);
}

void TraitPresenter::OnPremiumRerollClicked()
{
    (void)RerollAsync(false);
}

// Covers the reroll buttons and the slot cells. The close button is not touched, so the screen can
// be closed during a roulette.
void TraitPresenter::SetInputEnabled(bool enabled)
{
    View().SetRerollButtonsInteractable(enabled);
    for (auto& cell : _cells)
        if (cell)
            cell->SetInteractable(enabled);
}

// Asks the service for the reroll, redraws, and plays the roulette if it was granted. Input stays
// off until the animation ends, or comes straight back after a refusal.
Engine::Task<> TraitPresenter::RerollAsync(bool isNormal)
{
    if (_isRerolling)
        co_return;
    _isRerolling = true;
    SetInputEnabled(false);
    // No slot has index -1, so a normal reroll marks no row as premium.
    std::int32_t premiumSlot = -1;
    bool granted = false;
    if (isNormal)
        granted = _traitService->TryNormalReroll();
    else if (const auto slot = _traitService->TryPremiumReroll())
    {
        granted = true;
        premiumSlot = *slot;
    }
    Refresh();
    if (granted)
    {
        View().PlayRefineEffect();
        co_await PlayRerollAnimationAsync(premiumSlot);
    }
    // The early return leaves no flag behind, because OnClosed resets _isRerolling itself.
    if (!IsAlive())
        co_return;
    _isRerolling = false;
    SetInputEnabled(true);
}

// Starts a roulette on each row that took part in the reroll and ends when the last of them has
// ended.
Engine::Task<> TraitPresenter::PlayRerollAnimationAsync(std::int32_t premiumSlotIndex)
{
    std::vector<Engine::Task<>> roulettes;
    const auto slots = _traitService->GetSlots();
    for (std::size_t i = 0; i < _cells.size(); ++i)
    {
        const auto found = std::find_if(slots.begin(), slots.end(), [i](const TraitSlotSnapshot& slot) {
            return slot.SlotIndex == static_cast<std::int32_t>(i);
        });
        // Locked and closed slots took no part in the reroll, so their rows stand still.
        if (found == slots.end() || !found->IsUnlocked || found->IsLocked || !_cells[i])
            continue;
        const auto* trait = FindTrait(found->TraitId);
        if (!trait)
            continue;
        // Hidden during the spin, as it would already speak of the final trait; the Refresh at the
        // end brings it back where it applies.
        _cells[i]->SetUnownedUnitNotice(false, {});
        roulettes.push_back(PlaySlotRouletteAsync(_cells[i], {trait->Grade, BuildEffectText(*trait, found->Value)},
                                                  found->SlotIndex == premiumSlotIndex));
    }
    if (roulettes.empty())
        co_return;
    // The roulettes were started in the loop above and run together, so awaiting them in turn
    // takes as long as the longest.
    for (auto& roulette : roulettes)
        co_await roulette;
    if (IsAlive())
        Refresh();
}

Engine::Task<> TraitPresenter::PlaySlotRouletteAsync(Engine::Handle<TraitSlotCellView> cell, TraitRouletteFrame result,
                                                     bool isPremiumSlot)
{
    auto frames = BuildRouletteSpinFrames(isPremiumSlot);
    // Read now, because result is moved away in the next statement.
    const auto grade = result.Grade;
    co_await AwaitQuietly(cell->PlayRouletteAsync(std::move(frames), std::move(result)));
    // The row may have been destroyed while the roulette ran, so the handle is checked again
    // before the effect plays.
    if (cell)
        cell->PlayGradeVfx(grade);
}

// Picks a row for one spin frame: S or SS with even chances for the premium slot, otherwise an
// even pick from the grades in use. Empty only if the chosen grade has no rows and neither does
// the one tried in its place.
std::optional<TraitConfig> TraitPresenter::TryPickRouletteConfig(bool isPremiumSlot)
{
    const auto pickIn = [this](TraitGrade grade) -> std::optional<TraitConfig> {
        const auto found = _traitConfigsByGrade.find(grade);
        if (found == _traitConfigsByGrade.end() || found->second.empty())
            return std::nullopt;
        std::uniform_int_distribution<std::size_t> pick(0, found->second.size() - 1);
        return found->second[pick(DecorativeRandom::Generator())];
    };
    TraitGrade grade;
    if (isPremiumSlot)
        grade = std::uniform_int_distribution<int>(0, 1)(DecorativeRandom::Generator()) == 0 ? TraitGrade::S
                                                                                             : TraitGrade::SS;
    else
    {
        // The pool must not be empty, or size() - 1 would wrap; BuildRouletteSpinFrames returns
        // before it gets here in that case.
        std::uniform_int_distribution<std::size_t> pick(0, _rouletteGradePool.size() - 1);
        grade = _rouletteGradePool[pick(DecorativeRandom::Generator())];
    }
    if (auto row = pickIn(grade))
        return row;
    // Matters to the premium slot: if S was rolled but the table has just SS rows, an SS row is
    // used, and the other way round. A grade from the pool has at least one row.
    return pickIn(grade == TraitGrade::S ? TraitGrade::SS : TraitGrade::S);
}

// Makes up to RouletteSpinCount frames; an attempt that finds no row is dropped, so the list may
// be shorter or empty.
std::vector<TraitRouletteFrame> TraitPresenter::BuildRouletteSpinFrames(bool isPremiumSlot)
{
    std::vector<TraitRouletteFrame> frames;
    if (_rouletteGradePool.empty())
        return frames;
    for (int attempt = 0; attempt < RouletteSpinCount; ++attempt)
    {
        const auto row = TryPickRouletteConfig(isPremiumSlot);
        if (!row)
            continue;
        // The distribution needs its minimum not to exceed its maximum. A range of 3 to 7 can give
        // either end, while 5 to 5 or a reversed range gives the minimum.
        const auto value = row->MaxValue > row->MinValue
                               ? std::uniform_int_distribution<std::int32_t>(row->MinValue, row->MaxValue)(
                                     DecorativeRandom::Generator())
                               : row->MinValue;
        frames.push_back({row->Grade, BuildEffectText(*row, value)});
    }
    return frames;
}

void TraitPresenter::OnHelpClicked()
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // Shared so that it can outlive this call: the popup's data takes it over.
    auto source = std::make_shared<TraitProbabilityDataSource>(*_traitService, *_configsProvider, *_localization);
    (void)ui->OpenUiAsync<GachaProbabilityListPopupPresenter>(GachaProbabilityListData{std::move(source)});
}

void TraitPresenter::OnTotalUnitLevelClicked()
{
    const auto& button = View().TotalUnitLevelButton();
    if (!button)
        return;
    // Anchored to the button's own rectangle, hence the return above when the view has no such
    // button.
    CurrencyTooltipBinder::Show(button->Owner().GetComponent<Engine::Ui::RectTransform>(),
                                _localization->Get(LocalizationKeys::UiTraitTotalUnitLevelTooltip));
}

void TraitPresenter::OnCloseClicked()
{
    Close(false);
}

// A ticket changes only what it pays: the rows keep what they show, a running roulette included.
void TraitPresenter::OnBalanceChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshCostsAndBalances();
}

// Also picks up changes that did not start on this screen, such as a slot opened by a level-up
// while it is showing.
void TraitPresenter::OnSlotsChanged(const TraitSlotsChangedMessage&)
{
    Refresh();
}

void TraitPresenter::OnClosed()
{
    // The listeners point at this presenter, so they are removed while the rows still exist.
    for (auto& cell : _cells)
        if (cell)
            cell->RemoveClickListener();
    _cells.clear();
    // Destroyed rows end their roulettes, so that no S or SS burst plays on the closed screen.
    if (const auto& list = View().SlotList())
        list->Clear();
    _traitConfigs.clear();
    _traitConfigsByGrade.clear();
    _rouletteGradePool.clear();
    _isRerolling = false;
    // A pending icon load holds its own reference to the scope, so dropping ours would not end it;
    // Dispose has to be called first.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

} // namespace Quellmark
