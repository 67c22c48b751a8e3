#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class NewbieTrainingDayTab;
class NewbieTrainingMilestoneView;
class NewbieTrainingQuestItemView;

// The newbie training: a tab a day over the chosen day's quests, the newbie pass's milestones on a
// track that scrolls sideways, and the button that unlocks the premium track. Quest items and
// milestones are made from their templates on first need and kept. The milestones stand in their
// container in reverse order of their tiers, so the first tier stands at the track's right end, where
// the track opens.
//
//     <Popup view="NewbieTrainingPopupView"> <Row id="dayTabs"> a NewbieTrainingDayTab a day </Row>
//       <Scroll id="missionScroll"> <Column id="missionContent"/> </Scroll>
//       <ScrollView id="milestoneScroll" horizontal="true"> <Row id="milestoneContainer"/> </ScrollView>
//       <Include id="questItemTemplate"/> <Include id="milestoneTemplate"/> <Button id="premiumButton"/> ...
class NewbieTrainingPopupView final : public Engine::TemplateBound<NewbieTrainingPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NewbieTrainingPopupView> Declared{"Quellmark.Ui",
                                                                                         "NewbieTrainingPopupView"};
    static constexpr float AppearSeconds = 0.2f;
    static constexpr float EntranceOffset = 700.0f;
    static constexpr float EntranceStagger = 0.07f;
    static constexpr float EntranceSlideSeconds = 0.35f;
    static constexpr int PointFlyIcons = 8;
    static constexpr float PointFlyStartScale = 0.4f;
    static constexpr float PointFlyArriveScale = 0.5f;
    static constexpr float MilestoneIntroHoldSeconds = 0.45f;
    static constexpr float MilestoneIntroScrollSeconds = 0.75f;

    static void DescribeReferences(Engine::ReferenceList<NewbieTrainingPopupView>& list);

    // The horizontal position of a scroll view that centres `target` in its viewport, within 0 and 1.
    static float CenteredScrollPosition(const Engine::Ui::ScrollView& scroll, const Engine::Ui::RectTransform& target);

    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    void SetPremiumTitle(const std::string& text);
    void SetupDayTab(std::size_t index, const std::string& label, bool unlocked, Engine::Callback<void()> onClick);
    void SetDayTabSelected(std::size_t index);
    void ClearDayTabListeners();
    void ShowMissions(std::size_t count,
                      const std::function<void(NewbieTrainingQuestItemView&, std::size_t)>& bindItem);
    // Made only while none exist; later calls give the ones made then.
    const std::vector<Engine::Handle<NewbieTrainingMilestoneView>>& BuildMilestones(std::size_t count);
    const std::vector<Engine::Handle<NewbieTrainingMilestoneView>>& MilestoneViews() const { return _milestones; }
    void SetPremiumState(bool unlocked, const std::string& priceLabel);
    void PlayAppear();
    void PlayMissionEntrance();
    void PlayMilestoneScrollIntro(int focusIndex);
    // Ends at once without a picture, a size or a target.
    Engine::Task<> PlayPointFlyAsync(Engine::Vector3 start, Engine::Handle<Engine::Ui::Image> sprite, float size,
                                     Engine::Handle<Engine::Ui::RectTransform> fallbackTarget);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& PremiumButton() const { return _premiumButton; }
    std::size_t DayTabCount();
    bool IsDayTabUnlocked(std::size_t index);
    Engine::Handle<NewbieTrainingDayTab> DayTab(std::size_t index);
    const std::vector<Engine::Handle<NewbieTrainingQuestItemView>>& MissionItems() const { return _missionItems; }
    std::string PremiumPriceShown() const;
    bool IsPremiumCompletedShown() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    const std::vector<Engine::Handle<NewbieTrainingDayTab>>& DayTabs();
    void StopMissionEntrance();
    void StopMilestoneScroll();
    void SetMissionLayoutEnabled(bool enabled);
    Engine::Task<> RunMissionEntranceAsync(Engine::CancellationToken token);
    Engine::Task<> RunMilestoneScrollIntroAsync(int focusIndex, Engine::CancellationToken token);

    Engine::Handle<Engine::SceneObject> _dayTabRow;
    Engine::Handle<Engine::Ui::ScrollView> _missionScroll;
    Engine::Handle<Engine::SceneObject> _missionContent;
    Engine::Handle<NewbieTrainingQuestItemView> _questItemTemplate;
    Engine::Handle<Engine::Ui::ScrollView> _milestoneScroll;
    Engine::Handle<Engine::SceneObject> _milestoneContainer;
    Engine::Handle<NewbieTrainingMilestoneView> _milestoneTemplate;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _premiumButton;
    Engine::Handle<Engine::Ui::Label> _premiumPriceText;
    Engine::Handle<Engine::SceneObject> _premiumCompleted;
    Engine::Handle<Engine::Ui::Label> _premiumTitleText;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::RectTransform> _pointFlyTarget;
    Engine::Handle<Engine::Ui::CanvasGroup> _alphaGroup;

    std::vector<Engine::Handle<NewbieTrainingDayTab>> _dayTabs;
    std::vector<Engine::Handle<NewbieTrainingQuestItemView>> _missionItems;
    std::vector<Engine::Handle<NewbieTrainingMilestoneView>> _milestones;
    bool _dayTabsFound = false;
    // Each run of the entrance and of the intro has a source of its own; starting one cancels the last.
    std::shared_ptr<Engine::CancellationSource> _entrance;
    std::shared_ptr<Engine::CancellationSource> _milestoneScrollIntro;
};

} // namespace Quellmark
