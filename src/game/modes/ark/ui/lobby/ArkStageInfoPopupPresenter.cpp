/*
 * Fills the stage popup each time it opens: the stage id becomes a number for the title, the
 * number finds the config row, and the row gives the enemy figures and the reward slots. Figures
 * are cloned from a hidden template and live until the popup closes or the next build, whereas
 * reward slots belong to the template and are only switched on and off. Loads of figures share one
 * cancellation source, which is cancelled before the figures are destroyed. The spawned views and
 * their tooltips are kept in two lists matched by index.
 */
#include "game/modes/ark/ui/lobby/ArkStageInfoPopupPresenter.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/battle/ArkSpawnPlan.h"
#include "game/modes/ark/ui/lobby/ArkStageInfoEnemyView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

#include <array>
#include <utility>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<ArkStageInfoPopupPresenter> registrar;

// Gives a text only when there is a service, a key and a non-empty translation, so callers can
// treat every other case as one and choose their own fallback.
std::optional<std::string> Translated(const ILocalizationService* localization, const std::string& key)
{
    if (!localization || key.empty())
        return std::nullopt;
    auto text = localization->TryGet(key);
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

} // namespace

void ArkStageInfoPopupPresenter::DescribeReferences(Engine::ReferenceList<ArkStageInfoPopupPresenter>& list)
{
    list.Optional("titleText", &ArkStageInfoPopupPresenter::_titleText);
    list.Optional("eliteContainer", &ArkStageInfoPopupPresenter::_eliteContainer);
    list.Optional("normalContainer", &ArkStageInfoPopupPresenter::_normalContainer);
    list.Optional("noEliteRoot", &ArkStageInfoPopupPresenter::_noEliteRoot);
    list.Optional("enemyViewPrefab", &ArkStageInfoPopupPresenter::_enemyViewPrefab);
    list.Optional("rewardSlots", &ArkStageInfoPopupPresenter::_rewardSlotsRoot);
    list.Optional("closeButton", &ArkStageInfoPopupPresenter::_closeButton);
}

void ArkStageInfoPopupPresenter::OnInitialized()
{
    // The slots are collected once; the argument true is there for slots that are inactive at this
    // moment, since BuildRewards has to be able to switch them on later.
    if (_rewardSlotsRoot && _rewardSlots.empty())
        _rewardSlots = _rewardSlotsRoot->GetComponentsInChildren<CurrencyIconView>(true);
    for (const auto& slot : _rewardSlots)
        CurrencyDetailBinder::Bind(slot.TryGet());
    // The template is itself an object in the popup, so it is hidden here and each clone is
    // activated by CreateFigures.
    if (_enemyViewPrefab)
        SetPartActive(_enemyViewPrefab->OwnerHandle(), false);
    Bind(_closeButton, {this, &ArkStageInfoPopupPresenter::OnCloseClicked});
    if (auto frame = Owner().GetComponent<PopupFrame>())
    {
        // A tap on the frame's background closes the popup just as the close button does.
        Bind(frame->Background(), {this, &ArkStageInfoPopupPresenter::OnCloseClicked});
        // A popup with a title plate shows the stage's number on it.
        if (!_titleText)
            _titleText = frame->Title();
    }
}

void ArkStageInfoPopupPresenter::OnOpened()
{
    // Each service is looked up only while its pointer is null, so one that was not found is tried
    // again at the next opening.
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    const auto stageId = Data().StageConfigId;
    // The id may come in either form: 6012 and 12 both give the title number 12, and both lead to
    // the row with id 6012.
    const auto number = Contracts::ArkStageNumbers::ToStageNumber(stageId);
    const std::array args{Engine::FormatArg(number)};
    SetPlainText(_titleText, _localization ? _localization->Get(StageFormatKey, args)
                                           : Engine::FormatComposite(FallbackTitleFormat, args));
    // A stage's number finds its row as its config id does, so that the enemies and rewards are always
    // those of the stage that the title names.
    const auto stage =
        _configsProvider
            ? Modes::ArkRow<ArkStageConfig>(*_configsProvider, Contracts::ArkStageNumbers::ToStageConfigId(number))
            : std::nullopt;
    // Without a row the title stays, the "no elite" part shows and the reward slots are hidden, so
    // nothing remains from a stage shown earlier.
    if (!stage)
    {
        ShowEliteSection(false);
        HideRewards();
        return;
    }
    BuildEnemies(*stage);
    BuildRewards(*stage);
}

void ArkStageInfoPopupPresenter::OnClosed()
{
    // Loads are called off first, because they work on the views that the next call destroys.
    StopBuild();
    ClearSpawnedEnemyViews();
}

void ArkStageInfoPopupPresenter::ShowEliteSection(bool shown)
{
    SetPartActive(_eliteContainer, shown);
    SetPartActive(_noEliteRoot, !shown);
}

void ArkStageInfoPopupPresenter::BuildEnemies(const ArkStageConfig& stage)
{
    // Clearing first lets a build run again without adding its figures to those of the build
    // before.
    StopBuild();
    ClearSpawnedEnemyViews();
    if (!_enemyViewPrefab)
    {
        ShowEliteSection(false);
        return;
    }
    const auto elites = Modes::ArkSpawnPlan::ParseInts(stage.EliteEnemyIds);
    const auto normals = Modes::ArkSpawnPlan::ParseInts(stage.EnemyIds);
    // Linked to the presenter's own token, so the loads end either with StopBuild or with the
    // presenter's destruction.
    _buildCts = Engine::CancellationSource::Linked({DestroyToken()});
    // Goes by the figures made, not the ids listed: a list such as 0 and an id without a row makes
    // none, and the "no elite" part shows.
    const auto eliteCount = CreateFigures(elites, _eliteContainer);
    CreateFigures(normals, _normalContainer);
    ShowEliteSection(eliteCount > 0);
}

std::size_t ArkStageInfoPopupPresenter::CreateFigures(const std::vector<std::int32_t>& ids,
                                                      const Engine::Handle<Engine::SceneObject>& container)
{
    if (ids.empty() || !container || !_configsProvider)
        return 0;
    std::size_t created = 0;
    for (const auto id : ids)
    {
        // Ids below 1 name no enemy and are passed over, as are ids without a config row; the rest
        // of the list still gets its figures.
        if (id < 1)
            continue;
        const auto enemy = Modes::ArkRow<EnemyConfig>(*_configsProvider, id);
        if (!enemy)
            continue;
        auto clone = Engine::SceneObject::Clone(_enemyViewPrefab->OwnerHandle(), container);
        clone->SetActive(true);
        auto view = clone->GetComponent<ArkStageInfoEnemyView>();
        if (!view)
            continue;
        // View and tooltip are added together, with no exit between them, so that an index found
        // in one list fits the other.
        _spawnedEnemyViews.push_back(view);
        _tooltips.push_back(EnemyTooltip(*enemy, _localization));
        ++created;
        // The loop does not wait for the figure: all the clones are made in one go and each fills
        // in when its load ends. The token is what stops a load later.
        view->BindAsync(*enemy, EnemyDisplayName(*enemy, _localization),
                        {this, &ArkStageInfoPopupPresenter::OnEnemyClicked}, _buildCts->Token());
    }
    return created;
}

std::string ArkStageInfoPopupPresenter::EnemyDisplayName(const EnemyConfig& enemy,
                                                         const ILocalizationService* localization)
{
    if (auto text = Translated(localization, enemy.NameKey))
        return *text;
    if (!enemy.Name.empty())
        return enemy.Name;
    return std::to_string(enemy.Id);
}

std::string ArkStageInfoPopupPresenter::EnemyTooltip(const EnemyConfig& enemy, const ILocalizationService* localization)
{
    // An enemy named Slime without a description gives just the coloured name; with one, the
    // description follows on a new line. A missing description has no fallback, unlike the name.
    auto text = "<color=#FF8C00>" + EnemyDisplayName(enemy, localization) + "</color>";
    if (auto description = Translated(localization, enemy.DescKey))
        text += "<br>" + *description;
    return text;
}

void ArkStageInfoPopupPresenter::OnEnemyClicked(ArkStageInfoEnemyView* view)
{
    // The view is found by identity and its index picks the tooltip. A view that is no longer in
    // the list matches nothing, so the tap does nothing.
    for (std::size_t i = 0; i < _spawnedEnemyViews.size(); ++i)
        if (_spawnedEnemyViews[i].TryGet() == view)
        {
            if (const auto anchor = view->AnchorRect())
                CurrencyTooltipBinder::Show(anchor, _tooltips[i]);
            return;
        }
}

void ArkStageInfoPopupPresenter::BuildRewards(const ArkStageConfig& stage)
{
    // Rewards are packed to the front: if the first is None and the second pays 50, the second
    // takes slot 0 and slot 1 is hidden. Rewards beyond the number of slots are not shown.
    const std::array rewards{std::pair{stage.RewardType1, stage.RewardAmount1},
                             std::pair{stage.RewardType2, stage.RewardAmount2}};
    std::size_t next = 0;
    for (const auto& [type, amount] : rewards)
    {
        if (type == StageRewardType::None || amount <= 0 || next >= _rewardSlots.size())
            continue;
        if (const auto& slot = _rewardSlots[next])
        {
            SetPartActive(slot->OwnerHandle(), true);
            slot->SetData(type, amount);
        }
        ++next;
    }
    // Slots left over are hidden, as they may still show a reward from an earlier stage.
    for (; next < _rewardSlots.size(); ++next)
        if (const auto& slot = _rewardSlots[next])
            SetPartActive(slot->OwnerHandle(), false);
}

void ArkStageInfoPopupPresenter::HideRewards()
{
    for (const auto& slot : _rewardSlots)
        if (slot)
            SetPartActive(slot->OwnerHandle(), false);
}

void ArkStageInfoPopupPresenter::StopBuild()
{
    // Cancels before the source is dropped. With no build running this does nothing, so it can be
    // called at any time.
    if (_buildCts)
        _buildCts->Cancel();
    _buildCts.reset();
}

void ArkStageInfoPopupPresenter::ClearSpawnedEnemyViews()
{
    // A handle whose object is already gone yields null and is skipped; otherwise the figure is
    // released before its owner is destroyed.
    for (const auto& view : _spawnedEnemyViews)
        if (auto* held = view.TryGet())
        {
            held->ReleaseVisual();
            held->Owner().Destroy();
        }
    // Both lists are emptied together to keep their indexes matched.
    _spawnedEnemyViews.clear();
    _tooltips.clear();
}

void ArkStageInfoPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
