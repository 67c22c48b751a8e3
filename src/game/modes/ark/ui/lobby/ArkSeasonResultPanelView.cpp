/*
 * Displays a finished season: the player's rank and name, the ranking rewards, the stage rewards
 * and the gauge, plus the claim and ranking buttons. Awake gathers the medals and reward icons
 * that SetRank and SetRankingRewards later pick from by index, so those calls need it to have run.
 * The setters can be called repeatedly: spawned icons, the click listener and the gauge's full
 * width are kept between calls. OnDestroy removes the listener and disposes of the sprites.
 */
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/types/RewardItem.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkSeasonResultPanelView> registrar{"ArkSeasonResultPanelView"};
} // namespace

void ArkSeasonResultPanelView::DescribeReferences(Engine::ReferenceList<ArkSeasonResultPanelView>& list)
{
    list.Optional("rankText", &ArkSeasonResultPanelView::_rankText);
    list.Optional("rankImage", &ArkSeasonResultPanelView::_rankImage);
    list.Optional("topRankSprites", &ArkSeasonResultPanelView::_topRankSpritesRoot);
    list.Optional("userNameText", &ArkSeasonResultPanelView::_userNameText);
    list.Optional("maxClearedStageText", &ArkSeasonResultPanelView::_maxClearedStageText);
    list.Optional("profileIconImage", &ArkSeasonResultPanelView::_profileIconImage);
    list.Optional("rankingRewardRoot", &ArkSeasonResultPanelView::_rankingRewardRoot);
    list.Optional("rankingRewardIcons", &ArkSeasonResultPanelView::_rankingRewardIconsRoot);
    list.Optional("frameRewardRoot", &ArkSeasonResultPanelView::_frameRewardRoot);
    list.Optional("frameRewardImage", &ArkSeasonResultPanelView::_frameRewardImage);
    list.Optional("frameRewardButton", &ArkSeasonResultPanelView::_frameRewardButton);
    list.Optional("stageRewardContainer", &ArkSeasonResultPanelView::_stageRewardContainer);
    list.Optional("stageRewardTemplate", &ArkSeasonResultPanelView::_stageRewardTemplate);
    list.Optional("mainStageGaugeFill", &ArkSeasonResultPanelView::_mainStageGaugeFill);
    list.Optional("claimButton", &ArkSeasonResultPanelView::_claimButton);
    list.Optional("claimButtonText", &ArkSeasonResultPanelView::_claimButtonText);
    list.Optional("rankingButton", &ArkSeasonResultPanelView::_rankingButton);
}

// The medals are hidden images under one element, in rank order, read once.
void ArkSeasonResultPanelView::Awake()
{
    if (_topRankSpritesRoot && _topRankSprites.empty())
        _topRankSprites = _topRankSpritesRoot->GetComponentsInChildren<Engine::Ui::Image>(true);
    // These icons are a fixed set from the template; unlike the stage rewards, no more are created
    // when the list is longer.
    if (_rankingRewardIconsRoot && _rankingRewardIcons.empty())
        _rankingRewardIcons = _rankingRewardIconsRoot->GetComponentsInChildren<CurrencyIconView>(true);
}

void ArkSeasonResultPanelView::OnDestroy()
{
    // The listener is removed only if SetFrameRewardClickHandler added it and the button still
    // exists.
    if (_frameClickBound && _frameRewardButton)
        _frameRewardButton->RemoveListener({this, &ArkSeasonResultPanelView::OnFrameRewardClicked});
    _frameClickBound = false;
    _onFrameRewardClicked = {};
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

// Ranks count from 1 and medals from index 0. With three medals, rank 3 uses index 2 and hides the
// text, rank 4 shows "4", and rank 0 or below shows "-". A rank whose medal handle is empty falls
// back to the text.
void ArkSeasonResultPanelView::SetRank(std::int32_t rank)
{
    // The rank > 0 test comes first, so a negative rank is never cast to a huge unsigned index.
    const bool medal = rank > 0 && static_cast<std::size_t>(rank) <= _topRankSprites.size() &&
                       _topRankSprites[static_cast<std::size_t>(rank - 1)];
    if (_rankImage)
    {
        SetPartActive(_rankImage->OwnerHandle(), medal);
        if (medal)
            _rankImage->SetSprite(_topRankSprites[static_cast<std::size_t>(rank - 1)]->Sprite());
    }
    if (_rankText)
        SetPartActive(_rankText->OwnerHandle(), !medal);
    SetPlainText(_rankText, rank < 1 ? std::string("-") : std::to_string(rank));
}

void ArkSeasonResultPanelView::SetUserInfo(std::string userName, std::string maxClearedStageText)
{
    SetPlainText(_userNameText, std::move(userName));
    SetPlainText(_maxClearedStageText, std::move(maxClearedStageText));
}

void ArkSeasonResultPanelView::SetProfileIcon(std::string iconAddress)
{
    // An empty address leaves the image as it is rather than clearing it.
    if (!_profileIconImage || iconAddress.empty())
        return;
    LoadInto(ProfileIconSlotKey, std::move(iconAddress), _profileIconImage);
}

// Null rewards count as none. The root stays visible if there is either a reward or a frame, so a
// season that gave only a frame still shows the section.
void ArkSeasonResultPanelView::SetRankingRewards(const std::vector<RewardItem>* rewards, std::string frameSpriteAddress)
{
    const bool hasFrame = !frameSpriteAddress.empty();
    SetPartActive(_rankingRewardRoot, hasFrame || (rewards && !rewards->empty()));
    // Every icon is visited, so those left over from a longer list are hidden: after 3 rewards, a
    // call with 1 turns the second and third off.
    for (std::size_t i = 0; i < _rankingRewardIcons.size(); ++i)
    {
        const auto& icon = _rankingRewardIcons[i];
        if (!icon)
            continue;
        const bool shown = rewards && i < rewards->size();
        SetPartActive(icon->OwnerHandle(), shown);
        if (shown)
            icon->SetData((*rewards)[i]);
    }
    SetPartActive(_frameRewardRoot, hasFrame);
    if (hasFrame && _frameRewardImage)
        LoadInto(FrameRewardSlotKey, std::move(frameSpriteAddress), _frameRewardImage);
}

// Replaces the id and the handler at each call but adds the button listener only once; a second
// listener would run the handler twice for one click.
void ArkSeasonResultPanelView::SetFrameRewardClickHandler(std::int32_t frameId,
                                                          Engine::Callback<void(std::int32_t)> onClicked)
{
    _frameRewardId = frameId;
    _onFrameRewardClicked = std::move(onClicked);
    if (!_frameClickBound && _frameRewardButton)
    {
        _frameRewardButton->AddListener({this, &ArkSeasonResultPanelView::OnFrameRewardClicked});
        _frameClickBound = true;
    }
}

void ArkSeasonResultPanelView::OnFrameRewardClicked()
{
    // An id below 1 means there is no frame to open, so the click does nothing.
    if (_frameRewardId < 1 || !_onFrameRewardClicked)
        return;
    // Called through a copy, because the handler may itself lead to SetFrameRewardClickHandler or
    // OnDestroy, which overwrite the member while it would still be running.
    const auto handler = _onFrameRewardClicked;
    handler(_frameRewardId);
}

void ArkSeasonResultPanelView::SetStageRewards(const std::vector<RewardItem>& rewards)
{
    if (!_stageRewardContainer || !_stageRewardTemplate)
        return;
    // The template serves only as the source of the clones and is itself kept hidden.
    SetPartActive(_stageRewardTemplate->OwnerHandle(), false);
    // The pool grows and never shrinks: 2 rewards after 5 create nothing and hide three icons. A
    // clone without a CurrencyIconView still adds an empty handle, so the loop ends, and the pass
    // below skips it.
    while (_spawnedStageRewards.size() < rewards.size())
    {
        auto clone = Engine::SceneObject::Clone(_stageRewardTemplate->OwnerHandle(), _stageRewardContainer);
        _spawnedStageRewards.push_back(clone->GetComponent<CurrencyIconView>());
    }
    for (std::size_t i = 0; i < _spawnedStageRewards.size(); ++i)
    {
        const auto& icon = _spawnedStageRewards[i];
        if (!icon)
            continue;
        const bool shown = i < rewards.size();
        SetPartActive(icon->OwnerHandle(), shown);
        if (shown)
            icon->SetData(rewards[i]);
    }
}

void ArkSeasonResultPanelView::SetStageProgress(std::int32_t claimedCount, std::int32_t totalRewardCount)
{
    if (!_mainStageGaugeFill)
        return;
    auto rect = _mainStageGaugeFill->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    // The full width is measured once, before the fill is first resized. Read again later, a bar
    // of 400 already drawn at 200 would pass for a full one of 200, and the gauge would shrink
    // with each call.
    if (!_mainStageGaugeWidthCached)
    {
        _mainStageGaugeFullWidth = rect->LocalRect().Width;
        _mainStageGaugeWidthCached = true;
    }
    // Only the width changes; the height is written back as it was read.
    auto size = rect->SizeDelta();
    size.X = ArkStageRewardGauge::CalculateFillWidth(_mainStageGaugeFullWidth, claimedCount, totalRewardCount);
    rect->SetSizeDelta(size);
}

void ArkSeasonResultPanelView::SetClaimButtonState(std::string label, bool interactable)
{
    SetPlainText(_claimButtonText, std::move(label));
    if (_claimButton)
        _claimButton->SetInteractable(interactable);
}

void ArkSeasonResultPanelView::SetRankingButtonVisible(bool visible)
{
    if (_rankingButton)
        SetPartActive(_rankingButton->OwnerHandle(), visible);
}

void ArkSeasonResultPanelView::LoadInto(std::string_view slotKey, std::string address,
                                        const Engine::Handle<Engine::Ui::Image>& image)
{
    // The profile icon and the frame reward share _sprites and are told apart by their slot key.
    // The condition passed here always holds, and the load is given the panel's DestroyToken.
    ViewSprites::ShowOnImage(
        _sprites, std::string(slotKey), std::move(address), image, [] { return true; }, DestroyToken());
}

} // namespace Quellmark::Ui
