#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class TabBarView;
class TabButtonView;
} // namespace Quellmark

namespace Quellmark::Ui {

// The two buttons at the top of the skill tab: the collection ("enhance") and the research, a bar of
// the kit's tabs. The bar shows which one is selected and forwards presses; the screen that owns it
// decides what they do.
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

    Engine::Handle<Engine::Ui::Button> EnhanceButton() const;
    Engine::Handle<Engine::Ui::Button> ResearchButton() const;
    const Engine::Handle<TabBarView>& Tabs() const { return _tabs; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTabClicked(int index);

    Engine::Handle<TabButtonView> _enhanceButton;
    Engine::Handle<TabButtonView> _researchButton;
    Engine::Handle<TabBarView> _tabs;
    Engine::Callback<void()> _enhanceCallback;
    Engine::Callback<void()> _researchCallback;
};

} // namespace Quellmark::Ui
