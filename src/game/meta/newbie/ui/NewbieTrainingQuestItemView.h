#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// Where a quest's points fly from: the point icon's place, picture and size.
struct NewbieTrainingFlySource
{
    Engine::Vector3 WorldPosition;
    Engine::Handle<Engine::Ui::Image> Icon;
    float Size = 0;
};

// One quest of the newbie training's list: its text, its count against its target on a bar, the pass
// points it gives, and the claim button and glow of a completed quest or the check of a claimed one.
//
//     <Rect view="NewbieTrainingQuestItemView"> <Label id="descriptionText"/> <Image id="progressBar"/>
//       <Label id="progressText"/> <Label id="pointText"/> <Image id="pointIcon"/> <Button id="claimButton"/>
//       <Rect id="claimableOverlay"/> <Rect id="claimedOverlay"/> </Rect>
class NewbieTrainingQuestItemView final : public Engine::TemplateBound<NewbieTrainingQuestItemView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<NewbieTrainingQuestItemView>& list);

    void Bind(const std::string& description, std::int32_t current, std::int32_t target, std::int32_t passPoint,
              bool completed, bool claimed, std::int32_t questId,
              Engine::Callback<void(NewbieTrainingQuestItemView*, std::int32_t)> onClaimClicked);
    // None without a point icon that shows a picture.
    std::optional<NewbieTrainingFlySource> TryCaptureFlySource() const;
    // The group its entrance fades, added on first use.
    Engine::Handle<Engine::Ui::CanvasGroup> EntranceCanvasGroup();
    Engine::Handle<Engine::Ui::RectTransform> Rect() const;
    void PrepareEntrance();
    void ResetEntrance();

    std::int32_t QuestId() const { return _questId; }
    const Engine::Handle<Engine::Ui::Button>& ClaimButton() const { return _claimButton; }
    bool IsClaimableShown() const;
    bool IsClaimedShown() const;
    std::string DescriptionShown() const;
    std::string ProgressTextShown() const;
    float ProgressShown() const;

protected:
    void OnDestroy() override;

private:
    void OnClaimButtonClicked();

    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Image> _progressBar;
    Engine::Handle<Engine::Ui::Label> _progressText;
    Engine::Handle<Engine::Ui::Label> _pointText;
    Engine::Handle<Engine::Ui::Image> _pointIcon;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::Button> _shortcutButton;
    Engine::Handle<Engine::SceneObject> _claimableOverlay;
    Engine::Handle<Engine::SceneObject> _claimedOverlay;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Callback<void(NewbieTrainingQuestItemView*, std::int32_t)> _onClaimClicked;
    std::int32_t _questId = 0;
    bool _claimListenerAttached = false;
};

} // namespace Quellmark
