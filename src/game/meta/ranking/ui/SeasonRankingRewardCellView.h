#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One place band of a stage's season rewards: the medal of places 1 to 3 or the label of places 4 to
// 10, the frame it awards on its rarity's tile, and the leader's background on the player's own band.
// A tap on the frame raises `FrameClicked` with its id. The hidden `medalSprites` hold the three medals,
// `backgroundSprites` the plain and the leader's background.
class SeasonRankingRewardCellView final : public Engine::TemplateBound<SeasonRankingRewardCellView>
{
public:
    static constexpr int MedalRankCount = 3;

    static void DescribeReferences(Engine::ReferenceList<SeasonRankingRewardCellView>& list);

    void Bind(int tierIndex, std::string rankLabel, std::string frameAddress, std::string frameName,
              RewardRarity rarity, bool isMyTier, std::int32_t frameId);
    void BindEmpty(int tierIndex, std::string rankLabel, bool isMyTier);

    std::int32_t FrameId() const { return _frameId; }
    bool IsRewardShown() const;
    bool IsMarkedMine() const { return _isMine; }
    const Engine::Handle<CurrencyIconView>& RewardIcon() const { return _rewardIcon; }

    Engine::CallbackList<void(std::int32_t)> FrameClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyTier(int tierIndex, std::string rankLabel, bool isMyTier);
    void TakeSamples();
    void OnIconClicked();

    Engine::Handle<Engine::Ui::Image> _bgImage;
    Engine::Handle<Engine::Ui::Image> _medalImage;
    Engine::Handle<Engine::Ui::Label> _rankLabel;
    Engine::Handle<Engine::Ui::Label> _frameNameText;
    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::SceneObject> _medalSamples;
    Engine::Handle<Engine::SceneObject> _backgroundSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _medalSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> _backgroundSprites;
    bool _samplesTaken = false;
    bool _isMine = false;
    std::int32_t _frameId = 0;
};

} // namespace Quellmark::Ui
