#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/records/SkinRecords.h"
#include "game/data/types/MetaTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class CurrencyIconView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

// The rank-up over a tab of the skin collection: the skin's card, the stars, bonuses and skin skill of
// this rank and the next, what a rank-up consumes (a shard of the group or a rank-up stone of the
// slot) against what is held, and the button that ranks it up. Without a skill to compare, its
// section folds away and the parts below it move up.
class SkinRankUpPanelView final : public Engine::TemplateBound<SkinRankUpPanelView>
{
public:
    static constexpr float SkillLayoutDelta = 171.8333f;

    static void DescribeReferences(Engine::ReferenceList<SkinRankUpPanelView>& list);

    void Open();
    void Close();
    bool IsOpen() const;

    void SetRankStars(std::int32_t current, std::int32_t next);
    void SetStatComparison(std::string stat1Current, std::string stat1Next, std::string stat2Current,
                           std::string stat2Next);
    void SetCost(std::string text);
    void SetCardSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetBackgroundFrame(Data::Skins::SkinRarity rarity);
    void SetShardCurrency(const std::string& iconAddress, Data::Skins::SkinRarity rarity, std::int32_t skinId);
    void SetStoneCurrency(StageRewardType stoneType);
    void SetRankUpCost(std::int32_t shardOwned, std::int32_t shardRequired, std::int32_t stoneOwned,
                       std::int32_t stoneRequired);
    void SetRankUpRedDotPath(std::string path);
    void SetSkillComparisonVisible(bool visible);
    void SetSkillIcons(std::shared_ptr<Engine::Sprite> current, std::shared_ptr<Engine::Sprite> next);
    void SetSkillLevels(std::string current, std::string next);

    Engine::Handle<Engine::Ui::RectTransform> CurrentSkillAnchor() const;
    Engine::Handle<Engine::Ui::RectTransform> NextSkillAnchor() const;
    const Engine::Handle<Engine::Ui::Button>& BackgroundCloseButton() const { return _backgroundCloseButton; }
    const Engine::Handle<Engine::Ui::Button>& RankUpButton() const { return _rankUpButton; }
    const Engine::Handle<Engine::Ui::Button>& CurrentSkillButton() const { return _currentSkillButton; }
    const Engine::Handle<Engine::Ui::Button>& NextSkillButton() const { return _nextSkillButton; }
    const Engine::Handle<Engine::Ui::Label>& ShardCountText() const { return _curShardCountText; }
    const Engine::Handle<Engine::Ui::Label>& StoneCountText() const { return _nextStoneCountText; }
    bool IsSkillLayoutExpanded() const { return _skillLayoutExpanded; }

protected:
    void Awake() override;

private:
    static void ApplyStars(const Engine::Handle<Engine::SceneObject>& row, std::int32_t rank);

    Engine::Handle<Engine::Ui::Button> _backgroundCloseButton;
    Engine::Handle<Engine::Ui::Image> _cardImage;
    Engine::Handle<Engine::SceneObject> _curStarContainer;
    Engine::Handle<Engine::SceneObject> _nextStarContainer;
    Engine::Handle<Engine::Ui::Label> _stat1CurText;
    Engine::Handle<Engine::Ui::Label> _stat1NextText;
    Engine::Handle<Engine::Ui::Label> _stat2CurText;
    Engine::Handle<Engine::Ui::Label> _stat2NextText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::SceneObject> _rarityFrames;
    Engine::Handle<CurrencyIconView> _shardIcon;
    Engine::Handle<CurrencyIconView> _stoneIcon;
    Engine::Handle<Engine::Ui::Label> _curShardCountText;
    Engine::Handle<Engine::Ui::Label> _nextStoneCountText;
    Engine::Handle<Engine::Ui::Button> _rankUpButton;
    Engine::Handle<RedDotView> _rankUpRedDot;
    Engine::Handle<Engine::SceneObject> _skillSection;
    Engine::Handle<Engine::Ui::Image> _currentSkillIcon;
    Engine::Handle<Engine::Ui::Button> _currentSkillButton;
    Engine::Handle<Engine::Ui::Label> _currentSkillLevelText;
    Engine::Handle<Engine::Ui::Image> _nextSkillIcon;
    Engine::Handle<Engine::Ui::Button> _nextSkillButton;
    Engine::Handle<Engine::Ui::Label> _nextSkillLevelText;
    // What the section's fold changes: rectangles that grow with it and rectangles below it.
    Engine::Handle<Engine::Ui::RectTransform> _skillLayoutHeightRect;
    Engine::Handle<Engine::Ui::RectTransform> _skillLayoutShiftRect0;
    Engine::Handle<Engine::Ui::RectTransform> _skillLayoutShiftRect1;
    std::vector<std::shared_ptr<Engine::Sprite>> _frames;
    bool _skillLayoutExpanded = true;
};

} // namespace Quellmark::Ui
