#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

class RedDotView;

// One daily quest in the popup's list: its text, its points, its count against its target with the
// bar, the look of a quest to claim or claimed, and the dot of its red-dot leaf. It slides in from the
// right as the list appears and out to the left when claimed.
class DailyQuestCellView final : public Engine::TemplateBound<DailyQuestCellView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<DailyQuestCellView>& list);

    std::int32_t QuestId() const { return _questId; }
    void SetQuestId(std::int32_t questId);
    void SetQuestInfo(const std::string& questName, std::int32_t rewardPoint, std::int32_t currentCount,
                      std::int32_t targetCount);
    void SetState(bool isClaimable, bool isClaimed);
    Engine::Task<> PlaySlideInFromRightAsync(float offsetX, float delay, float duration);
    Engine::Task<> PlaySlideOutToLeftAsync(float offsetX, float duration);
    // Stops the slides and shows the cell whole.
    void SnapToRest();

    const Engine::Handle<Engine::Ui::Button>& CellButton() const { return _cellButton; }
    Engine::Handle<Engine::Ui::RectTransform> Rect() const;
    Engine::Handle<Engine::Ui::CanvasGroup> CanvasGroup();
    float ProgressShown() const;
    std::string CountTextShown() const;
    bool IsClaimableShown() const;
    bool IsClaimedShown() const;

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Label> _questNameText;
    Engine::Handle<Engine::Ui::Label> _pointText;
    Engine::Handle<Engine::Ui::Label> _countText;
    Engine::Handle<Engine::Ui::Image> _progressFill;
    Engine::Handle<Engine::SceneObject> _claimableOverlay;
    Engine::Handle<Engine::SceneObject> _claimedOverlay;
    Engine::Handle<Engine::Ui::Button> _cellButton;
    Engine::Handle<RedDotView> _claimableRedDot;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    std::int32_t _questId = 0;
};

} // namespace Quellmark
