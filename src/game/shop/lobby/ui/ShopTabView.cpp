/*
 * Finds the parts of the shop's scrolled list and glides it to a section. The content and the
 * scroll element can each be worked out from the other when the template names just one, and the
 * result is kept for later calls. ScrollToSection rebuilds the layout, computes an offset and
 * hands a normalized position to the animation; a new glide, or disabling the view, ends the one
 * running.
 */
#include "game/shop/lobby/ui/ShopTabView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/shop/lobby/ui/ShopSectionBase.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark::Shop {

void ShopTabView::DescribeReferences(Engine::ReferenceList<ShopTabView>& list)
{
    list.Optional("scrollContent", &ShopTabView::_scrollContent);
    list.Optional("scroll", &ShopTabView::_scrollRect);
    list.Optional("shopSubTabButton", &ShopTabView::_shopTabButton);
    list.Optional("eventShopSubTabButton", &ShopTabView::_eventShopTabButton);
    list.Optional("subTabSelectedSprite", &ShopTabView::_subTabSelectedSprite);
    list.Optional("subTabUnselectedSprite", &ShopTabView::_subTabUnselectedSprite);
}

const Engine::Handle<Engine::Ui::RectTransform>& ShopTabView::ScrollContent()
{
    // The scroll element makes its content itself; a template may name another.
    if (!_scrollContent && _scrollRect)
        _scrollContent = _scrollRect->Content();
    return _scrollContent;
}

const std::vector<Engine::Handle<ShopSectionBase>>& ShopTabView::Sections()
{
    // The flag is set once content exists, so an earlier call returns an empty list and the next
    // tries again. Sections added after the gathering are not picked up.
    if (!_sectionsGathered && ScrollContent())
    {
        _sections = _scrollContent->Owner().GetComponentsInChildren<ShopSectionBase>(true);
        _sectionsGathered = true;
    }
    return _sections;
}

Engine::Handle<Engine::Ui::ScrollView> ShopTabView::ScrollRect()
{
    if (_scrollRect || !_scrollContent)
        return _scrollRect;
    for (auto parent = _scrollContent->Owner().Parent(); parent; parent = parent->Parent())
        if (auto scroll = parent->GetComponent<Engine::Ui::ScrollView>())
        {
            _scrollRect = scroll;
            break;
        }
    return _scrollRect;
}

void ShopTabView::RebuildScrollLayout()
{
    if (ScrollContent())
        Engine::Ui::UiLayout::Rebuild(*_scrollContent);
}

float ShopTabView::ComputeTargetScrollY(const Engine::Ui::RectTransform& viewport,
                                        const Engine::Ui::RectTransform& content,
                                        const Engine::Ui::RectTransform& target, float maxScroll)
{
    // Both top edges are put into the content's space, so their difference is how far the target
    // lies below the window's top; the present offset is added to it. With the window's top at
    // -100, the target's at -500 and an offset of 100, y is 500. A target at -1800 gives 1800, cut
    // to a maxScroll of 1400.
    const auto viewportTop = content.WorldToLocal(viewport.LocalToWorld({0, viewport.LocalRect().YMax()}));
    const auto targetTop = content.WorldToLocal(target.LocalToWorld({0, target.LocalRect().YMax()}));
    const float y = viewportTop.Y - targetTop.Y + content.AnchoredPosition().Y;
    return std::clamp(y, 0.0f, maxScroll);
}

void ShopTabView::ScrollToSection(const Engine::Handle<Engine::Ui::RectTransform>& target)
{
    auto scroll = ScrollRect();
    if (!target || !ScrollContent() || !scroll)
        return;
    RebuildScrollLayout();
    // The list's window, or the list's own rectangle where it names none.
    auto* viewport = scroll->ViewportRect();
    if (!viewport)
        return;
    const float maxScroll = _scrollContent->Size().Y - viewport->Size().Y;
    // Also keeps the clamp's bounds in order and the division below away from zero.
    if (maxScroll <= 0)
        return;
    // The offset grows downwards while the normalized position is 1 at the top: 500 of 1400
    // becomes about 0.64.
    const float y = ComputeTargetScrollY(*viewport, *_scrollContent, *target, maxScroll);
    // Leftover scroll momentum or an earlier glide would otherwise pull against the new one.
    scroll->StopMovement();
    UiAnimationUtility::KillAll(this);
    (void)UiAnimationUtility::ScrollNormalizedAsync(scroll, scroll->VerticalPosition(), 1.0f - y / maxScroll,
                                                    _scrollDuration, this);
}

void ShopTabView::OnDisable()
{
    UiAnimationUtility::KillAll(this);
}

} // namespace Quellmark::Shop
