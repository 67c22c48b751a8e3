#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The two buttons at the top of the skill tab: the collection ("enhance") and the research. The bar
// shows which one is selected and forwards presses; the screen that owns it decides what they do.
class SkillSubTabBarView final : public Engine::TemplateBound<SkillSubTabBarView>
{
public:
    static constexpr int EnhanceIndex = 0;
    static constexpr int ResearchIndex = 1;

    static void DescribeReferences(Engine::ReferenceList<SkillSubTabBarView>& list);

    // Replaces the callbacks given before; either may be empty.
    void SetListeners(Engine::Callback<void()> onEnhance, Engine::Callback<void()> onResearch);
    void RemoveListeners();
    // Any index other than the enhance one selects the research.
    void SetActiveTab(int tabIndex);

    const Engine::Handle<Engine::Ui::Button>& EnhanceButton() const { return _enhanceButton; }
    const Engine::Handle<Engine::Ui::Button>& ResearchButton() const { return _researchButton; }

protected:
    void OnDestroy() override;

private:
    void OnEnhanceClicked();
    void OnResearchClicked();
    void ApplySelectionSprite(const Engine::Handle<Engine::Ui::Button>& button, bool selected);

    Engine::Handle<Engine::Ui::Button> _enhanceButton;
    Engine::Handle<Engine::Ui::Button> _researchButton;
    // Hidden images of the template, read for their sprites.
    Engine::Handle<Engine::Ui::Image> _selectedLook;
    Engine::Handle<Engine::Ui::Image> _deselectedLook;
    Engine::Callback<void()> _enhanceCallback;
    Engine::Callback<void()> _researchCallback;
};

} // namespace Quellmark::Ui
