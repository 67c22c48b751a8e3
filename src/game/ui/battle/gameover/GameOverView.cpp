/*
 * Shows the result of a run and lets the presenter and a mode's steps rearrange it.
 * SetResultAndRewards fills the texts, spawns the reward icons and leaves everything at alpha 0;
 * PlayEntryAnimationAsync then brings it into view, so both are needed for a visible screen.
 * ApplyDefaultLayout sets the stage layout, over which the ark or horde layout may be applied. The
 * list of spawned icons links the parts: filling rebuilds it, the entry animation walks it and
 * UpdateRewardAmounts counts its amounts up.
 */
#include "game/ui/battle/gameover/GameOverView.h"

#include "engine/async/Combinators.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

#include <algorithm>
#include <utility>

namespace Quellmark::Ui {

// Required parts are used without a null check. The optional ones belong to the ark and horde
// layouts, so code that touches them has to allow for their absence.
void GameOverView::DescribeReferences(Engine::ReferenceList<GameOverView>& list)
{
    list.Required("rootCanvasGroup", &GameOverView::_rootCanvasGroup);
    list.Required("headerCanvasGroup", &GameOverView::_headerCanvasGroup);
    list.Required("resultTitleImage", &GameOverView::_resultTitleImage);
    list.Required("resultTitleSpriteNormal", &GameOverView::_resultTitleSpriteNormal);
    list.Required("resultTitleSpriteNewRecord", &GameOverView::_resultTitleSpriteNewRecord);
    list.Required("resultLabelText", &GameOverView::_resultLabelText);
    list.Required("waveReachedText", &GameOverView::_waveReachedText);
    list.Required("maxWaveText", &GameOverView::_maxWaveText);
    list.Required("waveProgressSlider", &GameOverView::_waveProgressSlider);
    list.Required("waveTitleLabel", &GameOverView::_waveTitleLabel);
    list.Required("rewardContainer", &GameOverView::_rewardContainer);
    list.Required("rewardScrollRect", &GameOverView::_rewardScrollRect);
    list.Required("currencyIconTemplate", &GameOverView::_currencyIconTemplate);
    list.Required("rewardEmptyNotice", &GameOverView::_rewardEmptyNotice);
    list.Required("rewardEmptyText", &GameOverView::_rewardEmptyText);
    list.Required("buttonsCanvasGroup", &GameOverView::_buttonsCanvasGroup);
    list.Required("adRewardContainer", &GameOverView::_adRewardContainer);
    list.Required("adRewardButton", &GameOverView::_adRewardButton);
    list.Required("adRewardRemainingText", &GameOverView::_adRewardRemainingText);
    list.Required("lobbyButton", &GameOverView::_lobbyButton);
    list.Required("lobbyButtonContainer", &GameOverView::_lobbyButtonContainer);
    list.Optional("arkActionButton", &GameOverView::_arkActionButton);
    list.Optional("arkActionContainer", &GameOverView::_arkActionContainer);
    list.Optional("arkAutoProgressRoot", &GameOverView::_arkAutoProgressRoot);
    list.Optional("arkAutoProgressToggle", &GameOverView::_arkAutoProgressToggle);
    list.Optional("hordeWaveCaption", &GameOverView::_hordeWaveCaption);
}

void GameOverView::Awake()
{
    // Read before any layout replaces the key, so that ApplyDefaultLayout can bring it back.
    _defaultWaveTitleKey = _waveTitleLabel->Key();
    // The action's caption is the button's own.
    if (_arkActionButton)
        if (auto caption = _arkActionButton->Owner().FindChild("Caption"))
            _arkActionButtonLabel = caption->GetComponent<LocalizedTextView>();
    // These two images only hold the title sprites, and the icon template is only cloned from, so
    // none of the three is shown itself.
    _resultTitleSpriteNormal->Owner().SetActive(false);
    _resultTitleSpriteNewRecord->Owner().SetActive(false);
    _currencyIconTemplate->Owner().SetActive(false);
    _rewardScrollRect->SetContent(_rewardContainer);
    _rootCanvasGroup->SetAlpha(0);
    _headerCanvasGroup->SetAlpha(0);
    _buttonsCanvasGroup->SetAlpha(0);
}

// Animations are started with this view as their owner, which is how they are found here. They are
// ended before the icons they work on are destroyed.
void GameOverView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    ClearIcons();
}

// Once the icons have been laid out, the list starts at its top, wherever the last show left it.
void GameOverView::LateUpdate()
{
    // Reads and clears the flag in one step, so the jump happens once per fill and later scrolling
    // by the player is left alone.
    if (!std::exchange(_listToTop, false))
        return;
    _rewardScrollRect->StopMovement();
    // Position 1 is the top end of the list.
    _rewardScrollRect->SetVerticalPosition(1);
}

void GameOverView::ClearIcons()
{
    for (auto& icon : _spawnedIcons)
        if (icon)
            icon->Owner().Destroy();
    _spawnedIcons.clear();
}

// The copy is active but has scale 0 and, where it has a canvas group, alpha 0. It becomes visible
// through the entry animation, so an icon spawned after that has run would need an appearance of
// its own.
Engine::Handle<CurrencyIconView> GameOverView::SpawnIcon(const std::string& name)
{
    auto copy = Engine::SceneObject::Clone(_currencyIconTemplate->OwnerHandle(), _rewardContainer->OwnerHandle());
    copy->SetName(name);
    copy->SetActive(true);
    copy->Transform().SetLocalScale({0, 0});
    auto icon = copy->GetComponent<CurrencyIconView>();
    if (icon->AppearCanvasGroup())
        icon->AppearCanvasGroup()->SetAlpha(0);
    _spawnedIcons.push_back(icon);
    return icon;
}

void GameOverView::SetResultAndRewards(std::int32_t waveReached, std::int32_t maxWave, bool isNewRecord, bool isCleared,
                                       bool isFailed, const std::optional<RewardAmounts>& rewardTotals,
                                       const std::optional<std::vector<RewardItem>>& boxRewards)
{
    const auto localization = Tavrik::Services::MainInstaller::Resolve<ILocalizationService>();
    // The image and the label are chosen separately: a cleared run without a record gets the
    // new-record image but the normal label. For the label, failure outranks a new record.
    const auto& title = (isNewRecord || isCleared) ? _resultTitleSpriteNewRecord : _resultTitleSpriteNormal;
    _resultTitleImage->SetSprite(title->Sprite());
    _resultLabelText->SetText(localization->Get(isFailed      ? LocalizationKeys::UiGameOverLabelFailed
                                                : isNewRecord ? LocalizationKeys::UiGameOverLabelNewRecord
                                                              : LocalizationKeys::UiGameOverLabelNormal));
    _waveReachedText->SetText(std::to_string(waveReached));
    _maxWaveText->SetText(std::to_string(maxWave));
    // Wave 15 of 60 fills 0.25 and anything past the maximum stays at 1. A maximum below 1 gives
    // an empty bar instead of a division by zero.
    _waveProgressSlider->SetFillAmount(
        maxWave < 1 ? 0.0f : std::clamp(static_cast<float>(waveReached) / static_cast<float>(maxWave), 0.0f, 1.0f));
    _rootCanvasGroup->SetAlpha(0);
    _headerCanvasGroup->SetAlpha(0);
    _buttonsCanvasGroup->SetAlpha(0);

    // Done before the early return below, so that a result without rewards does not keep the icons
    // of the previous show.
    ClearIcons();
    _rewardScrollRect->StopMovement();
    // The new icons are not laid out yet, so the jump to the top is left to LateUpdate.
    _listToTop = true;
    bool anyTotal = false;
    // Totals made up of zeros count as no reward, matching the loop below, which spawns no icon
    // for them.
    if (rewardTotals)
        for (const auto& [type, amount] : *rewardTotals)
            anyTotal = anyTotal || amount > 0;
    const bool anyBox = boxRewards && !boxRewards->empty();
    if (!anyTotal && !anyBox)
    {
        _rewardEmptyNotice->SetActive(true);
        _rewardEmptyText->SetText(localization->Get(LocalizationKeys::UiGameOverRewardEmpty));
        return;
    }
    _rewardEmptyNotice->SetActive(false);
    if (rewardTotals)
        for (const auto& [type, amount] : *rewardTotals)
            if (amount > 0)
            {
                auto icon = SpawnIcon("RewardIcon_" + std::string(Engine::EnumToString(type)));
                icon->SetData(type, amount);
                CurrencyDetailBinder::Bind(icon.TryGet());
            }
    if (boxRewards)
        for (std::size_t i = 0; i < boxRewards->size(); ++i)
            if ((*boxRewards)[i].Amount > 0)
            {
                // The name carries the index in the list, so skipped entries leave gaps in the
                // numbering.
                auto icon = SpawnIcon("BoxRewardIcon_" + std::to_string(i));
                icon->SetData((*boxRewards)[i]);
                CurrencyDetailBinder::Bind(icon.TryGet());
                SkinDetailBinder::Bind(icon.TryGet());
                // A relic that a box gave opens its detail too, as a relic reward does anywhere.
                RelicDetailIconBinder::Bind(icon.TryGet());
            }
}

// Changes only icons that already exist; a type without an icon does not get one. With gold shown
// as 120 and a new total of 240, the gold icon counts up to 240, while an icon whose total is
// unchanged stays still.
void GameOverView::UpdateRewardAmounts(const RewardAmounts& totals)
{
    for (const auto& icon : _spawnedIcons)
    {
        // An icon that carries a box id shows what that box gave, not a total, so it keeps its
        // amount even when its type is among the totals.
        if (!icon || icon->CurrentSourceBoxId() >= 1)
            continue;
        const auto found = totals.find(icon->CurrentType());
        if (found != totals.end() && found->second != icon->CurrentAmount())
            icon->PlayAmountCountUpAsync(found->second, _rewardCountUpDuration, this);
    }
}

// Takes back what the two mode layouts change, so it has to run before either of them. The title's
// arguments are cleared along with its key, or a horde score would stay behind in the stage title.
void GameOverView::ApplyDefaultLayout()
{
    if (!_defaultWaveTitleKey.empty())
    {
        _waveTitleLabel->SetKey(_defaultWaveTitleKey);
        _waveTitleLabel->SetFormatArgs({});
    }
    SetLobbyButtonVisible(true);
    SetArkActionVisible(false);
    SetPartActive(_arkAutoProgressRoot, false);
    SetPartActive(_hordeWaveCaption, false);
    SetArkButtonsInteractable(true);
}

// An empty action key means there is no action button. The horde caption is not touched, so this
// layout counts on ApplyDefaultLayout having hidden it.
void GameOverView::ApplyArkLayout(const std::string& actionKey, bool lobbyVisible, bool autoProgressVisible,
                                  bool autoProgressOn)
{
    _waveTitleLabel->SetKey(std::string(LocalizationKeys::UiGameOverArkStageLabel));
    _waveTitleLabel->SetFormatArgs({});
    SetLobbyButtonVisible(lobbyVisible);
    SetArkButtonsInteractable(true);
    SetArkActionVisible(!actionKey.empty());
    if (!actionKey.empty())
        SetArkActionLabel(actionKey, {});
    SetPartActive(_arkAutoProgressRoot, autoProgressVisible);
    // Set without raising the change event, which a listener on the toggle would otherwise take
    // for a choice of the player.
    if (autoProgressVisible && _arkAutoProgressToggle)
        _arkAutoProgressToggle->SetIsOnWithoutNotify(autoProgressOn);
}

// Changes only the title line and the caption; the lobby button and the ark parts stay as
// ApplyDefaultLayout set them.
void GameOverView::ApplyHordeLayout(const std::string& scoreKey, const std::string& scoreText)
{
    // The label keeps its arguments and formats again on a change of language, so the text lives here.
    _hordeScoreText = scoreText;
    _waveTitleLabel->SetKey(scoreKey);
    _waveTitleLabel->SetFormatArgs({Engine::FormatArg(_hordeScoreText)});
    // The score takes the title line, so the waves cleared are named beside their count.
    SetPartActive(_hordeWaveCaption, true);
}

void GameOverView::SetLobbyButtonVisible(bool visible)
{
    _lobbyButtonContainer->SetActive(visible);
}

void GameOverView::SetArkActionVisible(bool visible)
{
    SetPartActive(_arkActionContainer, visible);
}

// The button and the toggle are locked and freed together, though either may be absent from the
// template.
void GameOverView::SetArkButtonsInteractable(bool interactable)
{
    if (_arkActionButton)
        _arkActionButton->SetInteractable(interactable);
    if (_arkAutoProgressToggle)
        _arkAutoProgressToggle->SetInteractable(interactable);
}

// The label is looked up in Awake under the button's "Caption" child; where none was found, the
// call does nothing.
void GameOverView::SetArkActionLabel(const std::string& key, std::vector<Engine::FormatArg> args)
{
    if (!_arkActionButtonLabel)
        return;
    _arkActionButtonLabel->SetKey(key);
    _arkActionButtonLabel->SetFormatArgs(std::move(args));
}

void GameOverView::SetAdRewardVisible(bool visible)
{
    _adRewardContainer->SetActive(visible);
}

// Reads the container's own flag, so it can be true while the view is still faded out.
bool GameOverView::IsAdRewardVisible() const
{
    return _adRewardContainer->IsActiveSelf();
}

void GameOverView::SetAdRewardButtonInteractable(bool interactable)
{
    _adRewardButton->SetInteractable(interactable);
}

// With a limit of 3 and one claim made, the arguments are 2 and then 3; their order has to fit the
// placeholders of the localized text.
void GameOverView::SetAdRewardRemaining(std::int32_t remaining, std::int32_t dailyLimit)
{
    _adRewardRemainingText->SetKey(std::string(LocalizationKeys::UiGameOverAdRewardRemaining));
    _adRewardRemainingText->SetFormatArgs({Engine::FormatArg(remaining), Engine::FormatArg(dailyLimit)});
}

// Plays in three stages: root and header together, then the icons, then the buttons. The view can
// be destroyed during a wait, so it is checked again before its members are used for the next
// stage.
Engine::Task<> GameOverView::PlayEntryAnimationAsync()
{
    co_await Engine::WhenAll(UiAnimationUtility::FadeInAsync(_rootCanvasGroup, 1, _rootFadeDuration, this),
                             UiAnimationUtility::FadeInAsync(_headerCanvasGroup, 1, _headerFadeDuration, this));
    if (!IsAlive())
        co_return;
    std::vector<Engine::Task<>> appearances;
    // The delay grows with the index: with a stagger of 0.1 the third icon, at index 2, gets 0.2.
    // An icon that is already gone still uses up its index, so the others keep their delays.
    for (std::size_t i = 0; i < _spawnedIcons.size(); ++i)
        if (auto& icon = _spawnedIcons[i])
            appearances.push_back(UiAnimationUtility::CellAppearAsync(
                icon->Owner().GetComponent<Engine::Ui::RectTransform>(), icon->AppearCanvasGroup(),
                static_cast<float>(i) * _rewardStagger, _rewardAppearDuration, this));
    // Waits for every appearance, so the buttons do not fade in before the last icon has finished.
    for (auto& appearance : appearances)
        co_await appearance;
    if (IsAlive())
        co_await UiAnimationUtility::FadeInAsync(_buttonsCanvasGroup, 1, _buttonsFadeDuration, this);
}

} // namespace Quellmark::Ui
