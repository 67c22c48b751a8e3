#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class SpriteHandleScope;
struct RewardItem;
} // namespace Quellmark

namespace Quellmark::Ui {

// How the previous Ark season ended for the player: the rank (a medal where the template has one for
// it), the name, the best stage, the profile icon, the ranking rewards with the frame, the stage rewards
// still to collect and their gauge, the claim and the way to the season's final board. The lobby fills
// it and hears its two buttons.
class ArkSeasonResultPanelView final : public Engine::TemplateBound<ArkSeasonResultPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkSeasonResultPanelView> Declared{"Quellmark.Ui",
                                                                                          "ArkSeasonResultPanelView"};
    static constexpr std::string_view ProfileIconSlotKey = "profile";
    static constexpr std::string_view FrameRewardSlotKey = "rewardFrame";
    static void DescribeReferences(Engine::ReferenceList<ArkSeasonResultPanelView>& list);

    const Engine::Handle<Engine::Ui::Button>& ClaimButton() const { return _claimButton; }
    const Engine::Handle<Engine::Ui::Button>& RankingButton() const { return _rankingButton; }

    void SetRank(std::int32_t rank);
    void SetUserInfo(std::string userName, std::string maxClearedStageText);
    void SetProfileIcon(std::string iconAddress);
    // No list hides every icon; the frame shows while it has an address.
    void SetRankingRewards(const std::vector<RewardItem>* rewards, std::string frameSpriteAddress);
    // A tap on the frame hands its id on while the id is 1 or more.
    void SetFrameRewardClickHandler(std::int32_t frameId, Engine::Callback<void(std::int32_t)> onClicked);
    void SetStageRewards(const std::vector<RewardItem>& rewards);
    void SetStageProgress(std::int32_t claimedCount, std::int32_t totalRewardCount);
    void SetClaimButtonState(std::string label, bool interactable);
    void SetRankingButtonVisible(bool visible);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFrameRewardClicked();
    void LoadInto(std::string_view slotKey, std::string address, const Engine::Handle<Engine::Ui::Image>& image);

    Engine::Handle<Engine::Ui::Label> _rankText;
    Engine::Handle<Engine::Ui::Image> _rankImage;
    Engine::Handle<Engine::SceneObject> _topRankSpritesRoot;
    std::vector<Engine::Handle<Engine::Ui::Image>> _topRankSprites;
    Engine::Handle<Engine::Ui::Label> _userNameText;
    Engine::Handle<Engine::Ui::Label> _maxClearedStageText;
    Engine::Handle<Engine::Ui::Image> _profileIconImage;
    Engine::Handle<Engine::SceneObject> _rankingRewardRoot;
    Engine::Handle<Engine::SceneObject> _rankingRewardIconsRoot;
    std::vector<Engine::Handle<CurrencyIconView>> _rankingRewardIcons;
    Engine::Handle<Engine::SceneObject> _frameRewardRoot;
    Engine::Handle<Engine::Ui::Image> _frameRewardImage;
    Engine::Handle<Engine::Ui::Button> _frameRewardButton;
    Engine::Handle<Engine::SceneObject> _stageRewardContainer;
    Engine::Handle<CurrencyIconView> _stageRewardTemplate;
    std::vector<Engine::Handle<CurrencyIconView>> _spawnedStageRewards;
    Engine::Handle<Engine::Ui::Image> _mainStageGaugeFill;
    float _mainStageGaugeFullWidth = 0.0f;
    bool _mainStageGaugeWidthCached = false;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::Label> _claimButtonText;
    Engine::Handle<Engine::Ui::Button> _rankingButton;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _frameRewardId = 0;
    Engine::Callback<void(std::int32_t)> _onFrameRewardClicked;
    bool _frameClickBound = false;
};

} // namespace Quellmark::Ui
