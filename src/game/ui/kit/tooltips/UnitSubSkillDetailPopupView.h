#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailData.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class GlossaryLinkTextView;
}

namespace Quellmark::Ui {

// The bubble of one unit skill: its name over what it does, whose glossary terms are links, beside or
// above the point it is given, kept inside the screen, sliding up in each time it is placed. Only the
// bubble takes taps, so that a tap on another skill reaches that skill.
class UnitSubSkillDetailPopupView final : public Engine::TemplateBound<UnitSubSkillDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitSubSkillDetailPopupView> Declared{
        "Quellmark.Ui", "UnitSubSkillDetailPopupView"};

    static constexpr float AnchorGapX = 20;
    static constexpr float AnchorGapY = 20;
    static constexpr float ScreenEdgePadding = 12;
    static constexpr float AppearSlideOffsetY = 40;
    static constexpr float AppearDuration = 0.18f;

    static void DescribeReferences(Engine::ReferenceList<UnitSubSkillDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // An empty name leaves the title empty; the description's glossary markers become links.
    void SetData(const std::string& name, const std::string& description);
    // `point` is in screen pixels; the bubble takes the placement's side of it, clamped into the screen,
    // and slides up in.
    void SetAnchorScreenPosition(Engine::Vector2 point, ESubSkillPopupPlacement placement);
    void Show();
    void Hide();
    void StopAnimations();

    // Moves a position (from the parent's centre) so that a box of `size` with `pivot` stays `padding`
    // inside `parent`, axis by axis; on an axis where the box is larger than the room it stays as it was.
    static Engine::Vector2 ClampInsideParent(Engine::Vector2 position, Engine::Rect parent, Engine::Vector2 size,
                                             Engine::Vector2 pivot, float padding);

    std::string TitleText() const;
    std::string DescriptionText() const;
    const Engine::Handle<Engine::Ui::RectTransform>& BoxRect() const { return _boxRect; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FitBoxToTexts();
    void PlaceTail(Engine::Vector2 point, ESubSkillPopupPlacement placement);

    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<GlossaryLinkTextView> _descriptionGlossary;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::Ui::RectTransform> _boxRect;
    Engine::Handle<Engine::Ui::CanvasGroup> _boxCanvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _bubbleTail;
    float _minDescriptionHeight = 60;
};

} // namespace Quellmark::Ui
