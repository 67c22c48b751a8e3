/*
 * Builds a two-button tab bar on its owner object and turns the bar's click event into one of two
 * stored callbacks. Awake creates the bar from the template's buttons, SetListeners subscribes to
 * it, and a click then runs the callback picked by tab index. Teardown removes the subscription
 * along with the callbacks.
 */
#include "game/meta/skills/ui/SkillSubTabBarView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <string>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillSubTabBarView> registrar{"SkillSubTabBarView"};

} // namespace

void SkillSubTabBarView::DescribeReferences(Engine::ReferenceList<SkillSubTabBarView>& list)
{
    list.Optional("enhanceButton", &SkillSubTabBarView::_enhanceButton);
    list.Optional("researchButton", &SkillSubTabBarView::_researchButton);
}

void SkillSubTabBarView::Awake()
{
    _tabs = Owner().AddComponent<TabBarView>();
    // The order has to match EnhanceIndex 0 and ResearchIndex 1, because red dots, selection and
    // clicks all go by position.
    _tabs->SetTabs({_enhanceButton, _researchButton}, {});
    _tabs->SetRedDotPath(EnhanceIndex, std::string(Contracts::RedDotPaths::Lobby_SkillTab_Enhance));
    _tabs->SetRedDotPath(ResearchIndex, std::string(Contracts::RedDotPaths::Lobby_SkillTab_Research));
}

void SkillSubTabBarView::SetListeners(Engine::Callback<void()> onEnhance, Engine::Callback<void()> onResearch)
{
    // Drops the earlier subscription first, so that a second call does not leave two handlers on
    // one click.
    RemoveListeners();
    _enhanceCallback = std::move(onEnhance);
    _researchCallback = std::move(onResearch);
    // The subscription needs the bar that Awake creates, so listeners are given after Awake.
    if (_tabs)
        _tabs->TabClicked.Add({this, &SkillSubTabBarView::OnTabClicked});
}

void SkillSubTabBarView::RemoveListeners()
{
    if (_tabs)
        _tabs->TabClicked.Remove({this, &SkillSubTabBarView::OnTabClicked});
    _enhanceCallback = {};
    _researchCallback = {};
}

void SkillSubTabBarView::SetActiveTab(int tabIndex)
{
    if (_tabs)
        _tabs->Select(tabIndex == EnhanceIndex ? EnhanceIndex : ResearchIndex);
}

Engine::Handle<Engine::Ui::Button> SkillSubTabBarView::EnhanceButton() const
{
    // The button reference is optional in the template; unbound, it gives an empty handle.
    return _enhanceButton ? _enhanceButton->Button() : Engine::Handle<Engine::Ui::Button>{};
}

Engine::Handle<Engine::Ui::Button> SkillSubTabBarView::ResearchButton() const
{
    return _researchButton ? _researchButton->Button() : Engine::Handle<Engine::Ui::Button>{};
}

void SkillSubTabBarView::OnDestroy()
{
    RemoveListeners();
}

void SkillSubTabBarView::OnTabClicked(int index)
{
    // A copy, since the callback may replace the bar's listeners.
    const auto callback = index == EnhanceIndex ? _enhanceCallback : _researchCallback;
    if (callback)
        callback();
}

} // namespace Quellmark::Ui
