#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class RewardRowView;
} // namespace Quellmark

namespace Quellmark::Ui {

// One rank range of the Ark ranking's rewards: the range (a medal for the ranges that start at 1 to 3),
// the least stage it asks, its rewards, the profile frame it gives, and the tag on the player's range.
class ArkRankingRewardRowView final : public Engine::TemplateBound<ArkRankingRewardRowView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkRankingRewardRowView> Declared{"Quellmark.Ui",
                                                                                         "ArkRankingRewardRowView"};
    static constexpr std::int32_t TopMedalRank = 3;

    static void DescribeReferences(Engine::ReferenceList<ArkRankingRewardRowView>& list);

    void Bind(std::int32_t startRanking, std::string rangeText, std::string conditionText,
              const std::vector<RewardItem>& rewards, bool isMyRankRange, std::string frameSpriteAddress,
              RewardRarity frameRarity, std::int32_t frameRewardId,
              Engine::Callback<void(std::int32_t)> onFrameRewardClicked);

    const Engine::Handle<Engine::SceneObject>& MyRankTag() const { return _myRankTag; }
    const Engine::Handle<Engine::Ui::Label>& RangeText() const { return _rangeText; }
    const Engine::Handle<Engine::Ui::Image>& RankIconImage() const { return _rankIconImage; }
    const Engine::Handle<RewardRowView>& RewardIcons() const { return _rewardIcons; }
    const Engine::Handle<Engine::Ui::Button>& RewardFrameButton() const { return _rewardFrameButton; }

protected:
    void OnDestroy() override;

private:
    void OnFrameClicked();

    Engine::Handle<Engine::Ui::Label> _rangeText;
    Engine::Handle<Engine::Ui::Label> _conditionText;
    Engine::Handle<RewardRowView> _rewardIcons;
    Engine::Handle<Engine::Ui::Image> _rankIconImage;
    // Medals of the ranges that start at 1, 2 and 3, in order.
    Engine::Handle<Engine::SceneObject> _rankIconSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _rankIconSprites;
    bool _rankIconSpritesRead = false;
    Engine::Handle<Engine::SceneObject> _myRankTag;
    Engine::Handle<CurrencyIconView> _rewardFrameIcon;
    Engine::Handle<Engine::Ui::Button> _rewardFrameButton;
    std::int32_t _frameRewardId = 0;
    Engine::Callback<void(std::int32_t)> _onFrameRewardClicked;
    bool _frameClickBound = false;
};

} // namespace Quellmark::Ui
