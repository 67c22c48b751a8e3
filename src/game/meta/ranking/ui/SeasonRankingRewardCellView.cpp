/*
 * Shows one reward band and passes on taps on its frame. Bind and BindEmpty both go through
 * ApplyTier for the medal or label and the background, then show or hide the reward icon. The
 * frame id they store decides whether a tap raises FrameClicked.
 */
#include "game/meta/ranking/ui/SeasonRankingRewardCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SeasonRankingRewardCellView> registrar{"SeasonRankingRewardCellView"};

constexpr std::size_t DefaultBackground = 0;
constexpr std::size_t LeaderBackground = 1;
} // namespace

void SeasonRankingRewardCellView::DescribeReferences(Engine::ReferenceList<SeasonRankingRewardCellView>& list)
{
    list.Optional("bgImage", &SeasonRankingRewardCellView::_bgImage);
    list.Optional("medalImage", &SeasonRankingRewardCellView::_medalImage);
    list.Optional("rankLabel", &SeasonRankingRewardCellView::_rankLabel);
    list.Optional("frameNameText", &SeasonRankingRewardCellView::_frameNameText);
    list.Optional("rewardIcon", &SeasonRankingRewardCellView::_rewardIcon);
    list.Optional("medalSprites", &SeasonRankingRewardCellView::_medalSamples);
    list.Optional("backgroundSprites", &SeasonRankingRewardCellView::_backgroundSamples);
}

void SeasonRankingRewardCellView::Awake()
{
    TakeSamples();
    // Added with this cell as the owner, which is what OnDestroy uses to take the handler off
    // again.
    if (_rewardIcon)
        _rewardIcon->Clicked.Add({this, [this](StageRewardType) { OnIconClicked(); }});
}

void SeasonRankingRewardCellView::OnDestroy()
{
    if (_rewardIcon)
        _rewardIcon->Clicked.RemoveOwner(this);
}

void SeasonRankingRewardCellView::TakeSamples()
{
    // Both Awake and ApplyTier call this, so a cell bound before its Awake still has its pictures;
    // the flag makes the later calls do nothing.
    if (_samplesTaken)
        return;
    _samplesTaken = true;
    _medalSprites = SampleSprites::Take(_medalSamples);
    _backgroundSprites = SampleSprites::Take(_backgroundSamples);
}

void SeasonRankingRewardCellView::Bind(int tierIndex, std::string rankLabel, std::string frameAddress,
                                       std::string frameName, RewardRarity rarity, bool isMyTier, std::int32_t frameId)
{
    ApplyTier(tierIndex, std::move(rankLabel), isMyTier);
    _frameId = frameId;
    // The name is needed again for the icon below, so it is copied here and moved only there.
    SetPlainText(_frameNameText, frameName);
    if (!_rewardIcon)
        return;
    // An earlier BindEmpty may have switched the icon off.
    _rewardIcon->Owner().SetActive(true);
    _rewardIcon->SetCustomData(std::move(frameAddress), std::move(frameName), 0);
    _rewardIcon->SetRarity(rarity);
}

void SeasonRankingRewardCellView::BindEmpty(int tierIndex, std::string rankLabel, bool isMyTier)
{
    ApplyTier(tierIndex, std::move(rankLabel), isMyTier);
    // Id 0 means no frame, and OnIconClicked raises nothing for it.
    _frameId = 0;
    SetPlainText(_frameNameText, {});
    if (_rewardIcon)
        _rewardIcon->Owner().SetActive(false);
}

bool SeasonRankingRewardCellView::IsRewardShown() const
{
    return _rewardIcon && _rewardIcon->Owner().IsActiveSelf();
}

void SeasonRankingRewardCellView::ApplyTier(int tierIndex, std::string rankLabel, bool isMyTier)
{
    TakeSamples();
    _isMine = isMyTier;
    // The index counts from 0, so 0 to 2 show a medal and 3 is the first to show its label.
    const bool labelled = tierIndex >= MedalRankCount;
    if (_rankLabel)
    {
        SetPartActive(_rankLabel->OwnerHandle(), labelled);
        SetPlainText(_rankLabel, labelled ? std::move(rankLabel) : std::string());
    }
    if (_medalImage)
    {
        // A labelled band hides the medal, and so does an empty sample. An index that is negative
        // or has no sample leaves the image as it was.
        if (labelled)
            _medalImage->SetEnabled(false);
        else if (tierIndex >= 0 && static_cast<std::size_t>(tierIndex) < _medalSprites.size())
        {
            const auto& sprite = _medalSprites[static_cast<std::size_t>(tierIndex)];
            _medalImage->SetSprite(sprite);
            _medalImage->SetEnabled(sprite != nullptr);
        }
    }
    const std::size_t background = isMyTier ? LeaderBackground : DefaultBackground;
    // Without a sample for the chosen background the image keeps its present one.
    if (_bgImage && background < _backgroundSprites.size() && _backgroundSprites[background])
        _bgImage->SetSprite(_backgroundSprites[background]);
}

void SeasonRankingRewardCellView::OnIconClicked()
{
    if (_frameId >= 1)
        FrameClicked.Invoke(_frameId);
}

} // namespace Quellmark::Ui
