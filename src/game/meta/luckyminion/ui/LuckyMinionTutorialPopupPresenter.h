#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"

namespace Engine::Ui {
class Button;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The Lucky Minion guide's face: its panel of four guides and its buttons.
class LuckyMinionTutorialPopupView final : public Engine::TemplateBound<LuckyMinionTutorialPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionTutorialPopupView> Declared{
        "Quellmark.Ui", "LuckyMinionTutorialPopupView"};
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionTutorialPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& ProbabilityButton() const { return _probabilityButton; }
    const Engine::Handle<Engine::Ui::RectTransform>& ContentRoot() const { return _contentRoot; }

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _probabilityButton;
    Engine::Handle<Engine::Ui::RectTransform> _contentRoot;
};

// The Lucky Minion guide, shown by itself the first time the event opens in a season and on request;
// its opening marks the season's guide seen. Its odds button opens the probability popup.
class LuckyMinionTutorialPopupPresenter final : public Tavrik::UiService::ViewPresenter<LuckyMinionTutorialPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionTutorialPopupPresenter> Declared{
        "Quellmark.Ui", "LuckyMinionTutorialPopupPresenter"};
    static constexpr float AppearDuration = 0.35f;

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void OnProbabilityClicked();
};

} // namespace Quellmark::Ui
