#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class SkillCollectionTabView;

// A whole skill board in a panel, under a title, for the skills that a draw has just unlocked.
class SkillCollectionRevealPopupView final : public Engine::TemplateBound<SkillCollectionRevealPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillCollectionRevealPopupView> Declared{
        "Quellmark.Ui", "SkillCollectionRevealPopupView"};
    static constexpr float BackgroundFadeAlpha = 1;
    static constexpr float BackgroundFadeDuration = 0.25f;
    static constexpr float PanelBounceDuration = 0.3f;

    static void DescribeReferences(Engine::ReferenceList<SkillCollectionRevealPopupView>& list);

    const Engine::Handle<SkillCollectionTabView>& BoardView() const { return _boardView; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    void SetTitle(std::string title);
    // Fades the background and the panel in and bounces the panel, on real time.
    void Show();
    void KillTweens();

private:
    Engine::Handle<SkillCollectionTabView> _boardView;
    Engine::Handle<Engine::Ui::CanvasGroup> _backgroundCanvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _panel;
    Engine::Handle<Engine::Ui::CanvasGroup> _panelCanvasGroup;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
};

} // namespace Quellmark::Ui
