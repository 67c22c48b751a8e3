/*
 * Fills the acquire popup from its data and steers it from the first tap to closing. OnSetData
 * resets the state of the previous showing, then builds either one unit card, claiming the unit on
 * the way, or one cell per distinct relic. Icons load in tasks that nobody awaits and that give up
 * their result once the sprite scope they started with has been replaced. Confirm then walks
 * through the stages: finish the entrance, show converted stones if there are any, close.
 */
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/cards/RelicCellView.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/rewards/ItemAcquirePopupView.h"

#include <algorithm>
#include <utility>

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<ItemAcquirePopupPresenter> registrar;

} // namespace

void ItemAcquirePopupPresenter::OnSetData()
{
    // Looked up for every showing: the popup outlives a restart of the game's services.
    _unitService = MainInstaller::ResolveOrNull<IUnitCollectionService>();
    _relicService = MainInstaller::ResolveOrNull<Contracts::IRelicService>();
    _walletModel = MainInstaller::ResolveOrNull<IWalletModel>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    // The same presenter can receive data again, so nothing of the last showing may remain: a
    // stone stage still marked as shown would make Confirm skip it for the next duplicate.
    _unitCard = {};
    _unitClaimed = false;
    _stoneStageShown = false;
    _pendingUnitConfigId = 0;
    _convertedStones = 0;
    _relicCells.clear();
    _relicIconAddresses.clear();
    // Dropping the old scope before a new one is made also retires the icon loads still running,
    // which compare the scope they hold with the current one.
    DisposeSprites();
    ViewSprites::EnsureScope(_sprites);
    auto& view = View();
    view.ClearCells();
    const auto data = Data();
    if (data.Kind == AcquireItemKind::Relic)
        BuildRelicCells(data.ItemIds);
    else
        BuildUnitCard(data);
}

void ItemAcquirePopupPresenter::BuildUnitCard(const ItemAcquirePopupData& data)
{
    // Without an id there is no claim and no card, and the title stays as it was.
    if (data.ItemIds.empty())
        return;
    const std::int32_t unitId = data.ItemIds.front();
    _pendingUnitConfigId = unitId;
    // Claimed here and only here: each data set is one grant, whatever happens to the popup after, and
    // the card then shows the unit as it now stands.
    if (unitId > 0)
    {
        _unitClaimed = true;
        // The opener has already made the claim here, so only its result is taken over and the
        // unit is not granted twice.
        if (data.DisplayOnly)
            _convertedStones = data.ConvertedStoneAmount;
        else if (_unitService)
        {
            const auto claim = _unitService->ClaimUnitReward(unitId);
            // Zero stones for a new unit picks the hero title below and makes Confirm close
            // without a second stage.
            _convertedStones = claim.WasNewlyUnlocked ? 0 : claim.ConvertedStoneAmount;
        }
    }
    auto& view = View();
    _unitCard = view.SpawnSingleUnitCard();
    if (_unitService && _unitCard)
    {
        const auto& units = _unitService->GetAllUnitConfigs();
        const auto row = std::find_if(units.begin(), units.end(), [unitId](const auto& u) { return u.Id == unitId; });
        if (row != units.end())
        {
            // A level below 1 is shown as 1, and the cost of the next step is looked up for that
            // same level.
            const std::int32_t level = std::max(1, _unitService->GetUnitLevel(unitId));
            const std::int32_t maxLevel = _unitService->GetMaxUnitLevel();
            const std::int32_t owned = _walletModel ? _walletModel->ReinforcementStone().Value() : 0;
            std::int32_t needed = 0;
            bool canEnhance = false;
            // At the top level there is no next step, so the cost stays 0 and enhancing stays off.
            if (level < maxLevel)
            {
                const auto step = _unitService->GetLevelConfig(level);
                needed = step ? step->StoneCost : 0;
                canEnhance = _unitService->CanEnhanceUnit(unitId);
            }
            std::string name = _localizationService ? _localizationService->Get(row->NameKey) : row->NameKey;
            _unitCard->ConfigureForDisplay(unitId, std::move(name), level, owned, needed, canEnhance,
                                           level >= maxLevel);
        }
    }
    view.SetTitleKey(std::string(_convertedStones > 0 ? UnitAcquiredTitleKey : HeroAcquiredTitleKey));
    view.SetDescriptionKey({});
    if (_unitCard && unitId >= 1)
        LoadUnitIconAsync(unitId);
}

void ItemAcquirePopupPresenter::BuildRelicCells(const std::vector<std::int32_t>& ids)
{
    // One cell per relic, in the order each first came, with the copies received.
    std::vector<std::pair<std::int32_t, std::int32_t>> counts;
    // The ids 7, 3, 7 become 7 with two copies and 3 with one. The linear search keeps the order
    // of first arrival, which a sorted map would lose.
    for (const auto id : ids)
    {
        auto found = std::find_if(counts.begin(), counts.end(), [id](const auto& c) { return c.first == id; });
        if (found == counts.end())
            counts.emplace_back(id, 1);
        else
            ++found->second;
    }
    if (counts.empty())
        return;
    auto& view = View();
    // Counts distinct relics, not copies: five copies of one relic still give the single cell,
    // with a count of 5.
    const bool single = counts.size() == 1;
    for (const auto& [relicId, count] : counts)
    {
        auto cell = single ? view.SpawnSingleRelicCell() : view.SpawnScrollRelicCell();
        // Each pass adds one entry here and one to the addresses below, even for a relic without a
        // config row, so one index means the same relic in both lists.
        _relicCells.push_back(cell);
        cell->SetCount(count);
        std::string address;
        if (_relicService)
        {
            const auto& relics = _relicService->GetAllRelicConfigs();
            const auto row =
                std::find_if(relics.begin(), relics.end(), [id = relicId](const auto& r) { return r.Id == id; });
            if (row != relics.end())
            {
                const std::int32_t level = _relicService->GetRelicLevel(relicId);
                const std::int32_t copies = _relicService->GetRelicCopies(relicId);
                // At level 10 the upgrade row is still read; from level 11 the required copies
                // stay 0.
                const bool isMax = level >= RelicMaxLevel;
                std::int32_t required = 0;
                if (!isMax)
                    if (const auto upgrade = _relicService->GetUpgradeConfig(level))
                        required = upgrade->RequiredCopies;
                // A relic 12 without a name key reads "#12"; without a localization service the
                // raw key is shown.
                std::string name = row->NameKey.empty()   ? "#" + std::to_string(relicId)
                                   : _localizationService ? _localizationService->Get(row->NameKey)
                                                          : row->NameKey;
                cell->ConfigureForDisplay(relicId, std::move(name), level, copies, required, isMax,
                                          _relicService->CanUpgrade(relicId));
                address = row->IconAddress;
            }
        }
        _relicIconAddresses.push_back(std::move(address));
    }
    view.SetTitleKey(std::string(RelicAcquiredTitleKey));
    view.SetDescriptionKey({});
    // Started only when both lists are complete, so the index handed to each load finds its cell
    // whenever the sprite arrives.
    for (std::size_t i = 0; i < _relicIconAddresses.size(); ++i)
        if (!_relicIconAddresses[i].empty())
            LoadRelicIconAsync(i, _relicIconAddresses[i]);
}

Engine::Task<> ItemAcquirePopupPresenter::LoadUnitIconAsync(std::int32_t unitId)
{
    // The local copy keeps the scope object alive across the wait and remembers which showing
    // asked for the sprite.
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    auto sprite = co_await sprites->LoadAsync(std::string(UnitSpriteAddressPrefix) + std::to_string(unitId));
    // IsAlive comes first because the other checks read members, which must not be touched once
    // the presenter is gone. A different scope means that the popup was closed or refilled
    // meanwhile, and the sprite is dropped.
    if (IsAlive() && sprites == _sprites && _unitCard && sprite)
        _unitCard->SetSprite(std::move(sprite));
}

Engine::Task<> ItemAcquirePopupPresenter::LoadRelicIconAsync(std::size_t index, std::string address)
{
    auto sprites = _sprites;
    if (!sprites)
        co_return;
    auto sprite = co_await sprites->LoadAsync(std::move(address));
    // The same index may belong to another relic after a refill, which is why the scope is
    // compared before the cell is looked up.
    if (IsAlive() && sprites == _sprites && index < _relicCells.size() && _relicCells[index] && sprite)
        _relicCells[index]->SetIcon(std::move(sprite));
}

void ItemAcquirePopupPresenter::DisposeSprites()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ItemAcquirePopupPresenter::OnOpened()
{
    Bind(View().ConfirmButton(), {this, &ItemAcquirePopupPresenter::Confirm});
    (void)View().PlayAppearAsync();
    if (auto audio = MainInstaller::ResolveOrNull<IAudioService>())
        audio->PlaySfx(std::string(ClaimSoundId));
}

void ItemAcquirePopupPresenter::OnClosed()
{
    View().ClearCells();
    _unitCard = {};
    _relicCells.clear();
    _relicIconAddresses.clear();
    DisposeSprites();
}

void ItemAcquirePopupPresenter::Confirm()
{
    auto& view = View();
    // A tap during an entrance only completes it. SkipAppear clears the appearing flag at once, so
    // the next tap moves on.
    if (view.IsAppearing())
    {
        view.SkipAppear();
        return;
    }
    // For a duplicate worth 30 stones, a patient player taps twice: once to see the stones, once
    // to close. The flag is set before the stage is shown, so this branch runs once per data set.
    if (Data().Kind == AcquireItemKind::Unit && _unitClaimed && !_stoneStageShown && _convertedStones > 0)
    {
        _stoneStageShown = true;
        view.ShowStoneConversion(_convertedStones);
        view.SetDescriptionKey(std::string(DuplicateToStoneKey));
        (void)view.PlayAppearAsync();
        return;
    }
    // Published only on this path, so a popup closed in another way sends no signal from here.
    if (auto signals = MainInstaller::ResolveOrNull<Contracts::ITutorialSignalService>())
        signals->Publish(ClosedSignal);
    Close();
}

} // namespace Quellmark
