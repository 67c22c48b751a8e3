/*
 * Paints one reward row from values already worked out by the caller and passes clicks on its
 * profile frame back. Bind may run many times on the same row: the medal sprites are read and the
 * button is wired once, while the texts, icons, frame id and callback are replaced each time.
 * OnFrameClicked uses whatever the last Bind stored, and OnDestroy undoes the wiring.
 */
#include "game/modes/ark/ui/ranking/ArkRankingRewardRowView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardRowView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkRankingRewardRowView> registrar{"ArkRankingRewardRowView"};
} // namespace

void ArkRankingRewardRowView::DescribeReferences(Engine::ReferenceList<ArkRankingRewardRowView>& list)
{
    list.Optional("rangeText", &ArkRankingRewardRowView::_rangeText);
    list.Optional("conditionText", &ArkRankingRewardRowView::_conditionText);
    list.Optional("rewardIcons", &ArkRankingRewardRowView::_rewardIcons);
    list.Optional("rankIconImage", &ArkRankingRewardRowView::_rankIconImage);
    list.Optional("rankIconSprites", &ArkRankingRewardRowView::_rankIconSamples);
    list.Optional("myRankTag", &ArkRankingRewardRowView::_myRankTag);
    list.Optional("rewardFrameIcon", &ArkRankingRewardRowView::_rewardFrameIcon);
    list.Optional("rewardFrameButton", &ArkRankingRewardRowView::_rewardFrameButton);
}

void ArkRankingRewardRowView::Bind(std::int32_t startRanking, std::string rangeText, std::string conditionText,
                                   const std::vector<RewardItem>& rewards, bool isMyRankRange,
                                   std::string frameSpriteAddress, RewardRarity frameRarity, std::int32_t frameRewardId,
                                   Engine::Callback<void(std::int32_t)> onFrameRewardClicked)
{
    // The flag is set whatever the samples yield, so an empty result is kept and not read again at
    // later binds.
    if (!_rankIconSpritesRead)
    {
        _rankIconSpritesRead = true;
        _rankIconSprites = SampleSprites::Take(_rankIconSamples);
    }
    // The medal needs its image and a sprite at index start - 1. Start 2 with three sprites shows
    // index 1; start 4, or start 2 with only one sprite, shows the range text instead.
    const bool medal = startRanking >= 1 && startRanking <= TopMedalRank && _rankIconImage &&
                       _rankIconSprites.size() >= static_cast<std::size_t>(startRanking);
    if (_rankIconImage)
    {
        _rankIconImage->Owner().SetActive(medal);
        if (medal)
            _rankIconImage->SetSprite(_rankIconSprites[static_cast<std::size_t>(startRanking - 1)]);
    }
    if (_rangeText)
    {
        // Medal and range text are exclusive, and both are set at each bind, so a row reused for
        // another range keeps nothing of the former one.
        _rangeText->Owner().SetActive(!medal);
        _rangeText->SetText(std::move(rangeText));
    }

    _frameRewardId = frameRewardId;
    _onFrameRewardClicked = std::move(onFrameRewardClicked);
    // The button is bound once to a member that reads the stored id and callback; binding at each
    // call could add the handler again.
    if (!_frameClickBound && _rewardFrameButton)
    {
        _frameClickBound = true;
        ButtonBinding::Bind(_rewardFrameButton, {this, &ArkRankingRewardRowView::OnFrameClicked});
    }
    if (_rewardFrameIcon)
    {
        // An empty address means the range gives no frame, and the icon is hidden. The test must
        // precede the move of the address below.
        const bool shown = !frameSpriteAddress.empty();
        _rewardFrameIcon->Owner().SetActive(shown);
        if (shown)
        {
            _rewardFrameIcon->SetCustomData(std::move(frameSpriteAddress), "", 0);
            _rewardFrameIcon->SetRarity(frameRarity);
        }
    }
    if (_conditionText)
    {
        _conditionText->Owner().SetActive(!conditionText.empty());
        _conditionText->SetText(std::move(conditionText));
    }
    SetPartActive(_myRankTag, isMyRankRange);
    if (_rewardIcons)
        _rewardIcons->SetRewards(rewards);
}

void ArkRankingRewardRowView::OnFrameClicked()
{
    // Ids below 1 mean no frame to describe. The callback is copied before the call, so it stays
    // alive even if the handler binds this row again or clears the member.
    if (_frameRewardId >= 1)
        if (auto callback = _onFrameRewardClicked)
            callback(_frameRewardId);
}

void ArkRankingRewardRowView::OnDestroy()
{
    // Only a binding that Bind made is undone; a row never bound has none.
    if (_frameClickBound)
        ButtonBinding::Unbind(_rewardFrameButton, {this, &ArkRankingRewardRowView::OnFrameClicked});
    _onFrameRewardClicked = {};
}

} // namespace Quellmark::Ui
