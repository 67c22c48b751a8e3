#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
class LayoutGroup;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {

class DailyQuestCellView;
class MilestoneBoxView;
class ScrollDragSkipNotifier;

// The daily quests: the day's points on a bar of the milestone boxes, the countdown to the next UTC day,
// and the list of quest cells made from the cell template, with a notifier of the list's drags.
class DailyQuestPopupView final : public Engine::TemplateBound<DailyQuestPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestPopupView> Declared{"Quellmark.Ui",
                                                                                     "DailyQuestPopupView"};
    static constexpr float PointAnimationDuration = 0.5f;

    static void DescribeReferences(Engine::ReferenceList<DailyQuestPopupView>& list);

    // The bar at current ÷ max, within 0 and 1 (none below a max of 1), and the points as a number.
    void SetPoint(std::int32_t currentPoint, std::int32_t maxPoint);
    // Glides the bar and counts the points from what they show now to the new value.
    Engine::Task<> SetPointAnimatedAsync(std::int32_t currentPoint, std::int32_t maxPoint);
    void SetQuestListLayoutEnabled(bool enabled);
    void RebuildQuestListLayoutImmediate();
    // The localized "reset in {0}" with the time.
    void SetTimer(const std::string& timerString, const std::string& format);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const std::vector<Engine::Handle<MilestoneBoxView>>& MilestoneBoxes();
    const Engine::Handle<Engine::SceneObject>& QuestListContent() const { return _questListContent; }
    const Engine::Handle<DailyQuestCellView>& QuestCellPrefab() const { return _questCellPrefab; }
    ScrollDragSkipNotifier* QuestScrollDragNotifier();
    float PointShown() const;
    std::string PointTextShown() const;

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Image> _pointFill;
    Engine::Handle<Engine::Ui::Label> _pointText;
    Engine::Handle<Engine::SceneObject> _milestoneBoxRow;
    Engine::Handle<Engine::Ui::Label> _timerText;
    Engine::Handle<Engine::SceneObject> _questListContent;
    Engine::Handle<DailyQuestCellView> _questCellPrefab;
    Engine::Handle<Engine::Ui::ScrollView> _questScroll;
    Engine::Handle<ScrollDragSkipNotifier> _questScrollDragNotifier;
    std::vector<Engine::Handle<MilestoneBoxView>> _milestoneBoxes;
    bool _boxesFound = false;
};

} // namespace Quellmark
