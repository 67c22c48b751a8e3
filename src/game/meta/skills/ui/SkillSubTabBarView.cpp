#include "game/meta/skills/ui/SkillSubTabBarView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillSubTabBarView> registrar{"SkillSubTabBarView"};

} // namespace

void SkillSubTabBarView::DescribeReferences(Engine::ReferenceList<SkillSubTabBarView>& list)
{
    list.Optional("enhanceButton", &SkillSubTabBarView::_enhanceButton);
    list.Optional("researchButton", &SkillSubTabBarView::_researchButton);
    list.Optional("selectedLook", &SkillSubTabBarView::_selectedLook);
    list.Optional("deselectedLook", &SkillSubTabBarView::_deselectedLook);
}

void SkillSubTabBarView::SetListeners(Engine::Callback<void()> onEnhance, Engine::Callback<void()> onResearch)
{
    RemoveListeners();
    _enhanceCallback = std::move(onEnhance);
    _researchCallback = std::move(onResearch);
    if (_enhanceButton)
        _enhanceButton->AddListener({this, &SkillSubTabBarView::OnEnhanceClicked});
    if (_researchButton)
        _researchButton->AddListener({this, &SkillSubTabBarView::OnResearchClicked});
}

void SkillSubTabBarView::RemoveListeners()
{
    if (_enhanceButton)
        _enhanceButton->RemoveListener({this, &SkillSubTabBarView::OnEnhanceClicked});
    if (_researchButton)
        _researchButton->RemoveListener({this, &SkillSubTabBarView::OnResearchClicked});
    _enhanceCallback = {};
    _researchCallback = {};
}

void SkillSubTabBarView::SetActiveTab(int tabIndex)
{
    ApplySelectionSprite(_enhanceButton, tabIndex == EnhanceIndex);
    ApplySelectionSprite(_researchButton, tabIndex != EnhanceIndex);
}

void SkillSubTabBarView::OnDestroy()
{
    RemoveListeners();
}

void SkillSubTabBarView::OnEnhanceClicked()
{
    if (_enhanceCallback)
        _enhanceCallback();
}

void SkillSubTabBarView::OnResearchClicked()
{
    if (_researchCallback)
        _researchCallback();
}

void SkillSubTabBarView::ApplySelectionSprite(const Engine::Handle<Engine::Ui::Button>& button, bool selected)
{
    if (!button)
        return;
    auto image = button->Owner().GetComponent<Engine::Ui::Image>();
    const auto& look = selected ? _selectedLook : _deselectedLook;
    if (!image || !look || !look->Sprite())
        return;
    image->SetSprite(look->Sprite());
}

} // namespace Quellmark::Ui
