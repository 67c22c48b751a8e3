/*
 * Shows one tab panel at a time, slides the indicator to the chosen tab's button and keeps the
 * panels as tall as their content. ShowTab switches the panels and then hands over to
 * MoveTabIndicator, which takes its target from ResolveIndicatorX. Heights take a separate path:
 * Awake prepares each panel's growth component, and FitPanels feeds it from OnEnable and Update.
 * The references are optional, so a popup that lacks one skips that part's work.
 */
#include "game/shop/special/ui/SpecialShopPopupView.h"

#include "engine/animation/Ease.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/shop/special/ui/SpecialShopPanel.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/popups/PopupGrowth.h"

namespace Quellmark::Ui {

void SpecialShopPopupView::DescribeReferences(Engine::ReferenceList<SpecialShopPopupView>& list)
{
    list.Optional("closeButton", &SpecialShopPopupView::_closeButton);
    list.Optional("specialButton", &SpecialShopPopupView::_specialButton);
    list.Optional("weeklyButton", &SpecialShopPopupView::_weeklyButton);
    list.Optional("monthlyButton", &SpecialShopPopupView::_monthlyButton);
    list.Optional("mainPanel", &SpecialShopPopupView::_mainPanel);
    list.Optional("weeklyPanel", &SpecialShopPopupView::_weeklyPanel);
    list.Optional("monthlyPanel", &SpecialShopPopupView::_monthlyPanel);
    list.Optional("tabIndicatorVisual", &SpecialShopPopupView::_tabIndicatorVisual);
    list.Optional("cellRoot", &SpecialShopPopupView::_cellRoot);
    list.Optional("emptyStateObject", &SpecialShopPopupView::_emptyStateObject);
}

Engine::Handle<Engine::Ui::Button> SpecialShopPopupView::DimBackground() const
{
    // The frame is looked up on the view's own object; without one the caller gets an empty handle
    // and has to check it.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

namespace {

// The banners' gap in the Special tab's list, and the least height of the tab: one banner, or the note
// that there is none.
constexpr float BannerGap = 24;
constexpr float LeastSpecialHeight = 480;

Engine::Handle<PopupGrowth> GrowthOf(const Engine::Handle<Engine::SceneObject>& panel)
{
    return panel ? panel->GetComponent<PopupGrowth>() : Engine::Handle<PopupGrowth>();
}

Engine::Handle<PopupGrowth> GrowthOf(const Engine::Handle<SpecialShopPanel>& panel)
{
    return panel ? panel->Owner().GetComponent<PopupGrowth>() : Engine::Handle<PopupGrowth>();
}

} // namespace

void SpecialShopPopupView::Awake()
{
    // With their tops kept, the panels change height without shifting the tabs above them.
    for (const auto& growth : {GrowthOf(_mainPanel), GrowthOf(_weeklyPanel), GrowthOf(_monthlyPanel)})
        if (growth)
            growth->SetKeepsTop(true);
}

void SpecialShopPopupView::OnEnable()
{
    // Fitted here as well, so that a popup just enabled does not wait for its first Update to get
    // its height.
    FitPanels();
}

void SpecialShopPopupView::Update()
{
    // Nothing tells the view when cells are added or removed, so the content is measured again on
    // each update.
    FitPanels();
}

void SpecialShopPopupView::FitPanels()
{
    // Without a cell root the content counts as 0 and the least height of 480 decides.
    if (auto growth = GrowthOf(_mainPanel))
        growth->SetContentHeight(_cellRoot ? PopupGrowth::StackedHeight(*_cellRoot, BannerGap) : 0, LeastSpecialHeight);
    // GrowthOf gives an empty handle for a missing panel, so the panel is dereferenced only where
    // it exists.
    for (const auto& panel : {_weeklyPanel, _monthlyPanel})
        if (auto growth = GrowthOf(panel))
            growth->SetContentHeight(panel->ContentHeight());
}

void SpecialShopPopupView::OnDestroy()
{
    // A slide still running must not go on moving an indicator that is being destroyed.
    if (_tabIndicatorVisual)
        UiAnimationUtility::KillAll(_tabIndicatorVisual.Get());
}

namespace {

void ShowIfDifferent(const Engine::Handle<Engine::SceneObject>& part, bool shown)
{
    if (part && part->IsActiveSelf() != shown)
        part->SetActive(shown);
}

} // namespace

void SpecialShopPopupView::ShowTab(SpecialShopTab tab, bool animate)
{
    ShowIfDifferent(_mainPanel, tab == SpecialShopTab::Special);
    ShowIfDifferent(_weeklyPanel ? _weeklyPanel->OwnerHandle() : nullptr, tab == SpecialShopTab::Weekly);
    ShowIfDifferent(_monthlyPanel ? _monthlyPanel->OwnerHandle() : nullptr, tab == SpecialShopTab::Monthly);
    MoveTabIndicator(tab, animate);
}

// Needs a non-empty indicator, which MoveTabIndicator checks first. If the button or its rect is
// missing, the indicator's present X comes back and the move goes nowhere.
float SpecialShopPopupView::ResolveIndicatorX(SpecialShopTab tab) const
{
    const auto& button = tab == SpecialShopTab::Weekly
                             ? _weeklyButton
                             : (tab == SpecialShopTab::Monthly ? _monthlyButton : _specialButton);
    if (!button)
        return _tabIndicatorVisual->AnchoredPosition().X;
    const auto rect = button->Owner().GetComponent<Engine::Ui::RectTransform>();
    return rect ? rect->AnchoredPosition().X : _tabIndicatorVisual->AnchoredPosition().X;
}

void SpecialShopPopupView::MoveTabIndicator(SpecialShopTab tab, bool animate)
{
    if (!_tabIndicatorVisual)
        return;
    const float targetX = ResolveIndicatorX(tab);
    // Ends the slide in progress before a new one starts; otherwise two quick taps would leave two
    // tweens pulling at the same position.
    UiAnimationUtility::KillAll(_tabIndicatorVisual.Get());
    const auto position = _tabIndicatorVisual->AnchoredPosition();
    if (!animate)
    {
        _tabIndicatorVisual->SetAnchoredPosition({targetX, position.Y});
        return;
    }
    // Starts from wherever the indicator stands and keeps its Y. Unscaled time lets it move while
    // game time is paused, and the owner set here is what KillAll is given to find it.
    Engine::Ui::TweenAnchoredPosition(_tabIndicatorVisual, {targetX, position.Y}, TabIndicatorDuration)
        .SetEase(Engine::Ease::OutCubic)
        .SetUnscaled()
        .SetOwner(_tabIndicatorVisual.Get());
}

void SpecialShopPopupView::SetEmptyState(bool isEmpty)
{
    SetPartActive(_emptyStateObject, isEmpty);
}

void SpecialShopPopupView::ClearCells()
{
    if (!_cellRoot)
        return;
    // Going from the end keeps the remaining indices valid even if a child leaves the list at
    // once: with three children, i runs 3, 2, 1 and visits 2, 1, 0. Comparing before subtracting
    // also keeps the unsigned index from wrapping.
    for (std::size_t i = _cellRoot->ChildCount(); i > 0; --i)
        if (auto child = _cellRoot->Child(i - 1))
            child->Destroy();
}

} // namespace Quellmark::Ui
