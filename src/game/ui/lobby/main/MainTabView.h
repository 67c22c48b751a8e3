#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class DailyQuestOpenButton;
class NewbieTrainingOpenButton;
class LaunchingEventOpenButton;
class PassOpenButton;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

class AdRemovalIconView;
class ArkLobbyOpenButton;
class MembershipOpenButton;
class RankingOpenButton;
class WaveMilestoneSectionPresenter;

// The main tab's face: the selected stage's name and best wave, its wave-milestone track and the
// battle button with its stamina cost. The side columns beside the track hold the entries to the
// features around the battle as they come.
class MainTabView final : public Engine::TemplateBound<MainTabView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MainTabView> Declared{"Quellmark.Ui", "MainTabView"};
    static void DescribeReferences(Engine::ReferenceList<MainTabView>& list);

    const Engine::Handle<Engine::Ui::Button>& BattleButton() const { return _battleButton; }
    // Absent in a layout without the skill gacha.
    const Engine::Handle<Engine::Ui::Button>& SkillGachaButton() const { return _skillGachaButton; }
    // Absent in a layout without the stage list.
    const Engine::Handle<Engine::Ui::Button>& StageSelectButton() const { return _stageSelectButton; }
    const Engine::Handle<WaveMilestoneSectionPresenter>& MilestoneSection() const { return _milestoneSection; }
    // Absent in a layout without the dungeon gate.
    const Engine::Handle<Engine::Ui::Button>& DungeonButton() const { return _dungeonButton; }
    // Locked, the gate wears its lock and the condition text in place of its badge; an empty text
    // shows no condition.
    void SetDungeonLocked(bool locked, const std::string& conditionText);
    // The badge follows the node of the modes that are open; an empty path lights it for nothing.
    void SetDungeonRedDotPath(const std::string& path);
    // Absent in a layout without the ad speed boost.
    const Engine::Handle<Engine::Ui::Button>& AdSpeedBoostButton() const { return _adSpeedBoostButton; }

    void SetHighestWave(std::int32_t wave);
    void SetStageName(const std::string& name);
    void SetBattleCost(std::int32_t cost);
    void SetBattleCaption(const std::string& text);
    void SetAdSpeedBoostVisible(bool visible);
    // Absent in a layout without the launching event.
    void SetLaunchingEventVisible(bool visible);
    // An empty text hides the countdown.
    void SetAdSpeedBoostTimer(const std::string& text);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _battleButton;
    Engine::Handle<Engine::Ui::Button> _skillGachaButton;
    Engine::Handle<Engine::Ui::Button> _stageSelectButton;
    Engine::Handle<Engine::Ui::Button> _adSpeedBoostButton;
    Engine::Handle<Engine::Ui::Button> _dungeonButton;
    Engine::Handle<Engine::SceneObject> _dungeonLockOverlay;
    // The object that carries the gate's badge, and the badge found on it.
    Engine::Handle<Engine::SceneObject> _dungeonRedDot;
    Engine::Handle<RedDotView> _dungeonRedDotView;
    Engine::Handle<Engine::Ui::Label> _dungeonUnlockLevelText;
    // The included open buttons and the ad icon beside the boost, which act on their own.
    Engine::Handle<MembershipOpenButton> _membershipButton;
    Engine::Handle<RankingOpenButton> _rankingButton;
    Engine::Handle<PassOpenButton> _passButton;
    Engine::Handle<DailyQuestOpenButton> _dailyQuestButton;
    Engine::Handle<ArkLobbyOpenButton> _arkLobbyButton;
    Engine::Handle<NewbieTrainingOpenButton> _newbieTrainingButton;
    Engine::Handle<LaunchingEventOpenButton> _launchingEventButton;
    Engine::Handle<AdRemovalIconView> _adIcon;
    Engine::Handle<Engine::Ui::Label> _adSpeedBoostTimerText;
    Engine::Handle<Engine::Ui::Label> _battleCostText;
    Engine::Handle<Engine::Ui::Label> _battleCaptionText;
    Engine::Handle<Engine::Ui::Label> _highestWaveText;
    Engine::Handle<Engine::Ui::Label> _stageNameText;
    Engine::Handle<WaveMilestoneSectionPresenter> _milestoneSection;
};

} // namespace Quellmark::Ui
