/*
 * Shows one of up to three pages and moves between them by arrows, dots or a drag. Configure fills
 * the list of available pages; the place of _currentPage in that list then decides the arrows, the
 * lit dot and the neighbours. A page change sets _currentPage at once and lets the slide catch up.
 * The view owns all its slides, so one Kill stops them and FinalizeTransition can settle the pages
 * at any moment. The swipe view on the same object turns pointer drags into BeginDrag, UpdateDrag
 * and EndDrag.
 */
#include "game/ui/lobby/units/UnitDetailPageView.h"

#include "engine/animation/Tween.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/lists/CellListView.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<UnitDetailPageView> pageRegistrar{"UnitDetailPageView"};
const Engine::TemplateClassRegistrar<UnitDetailPageSwipeView> swipeRegistrar{"UnitDetailPageSwipeView"};

// The enum's value is the slot in _pageRects and _pageRestPos. It is not the place in
// _availablePages, which CurrentIndex gives.
std::size_t IndexOf(UnitDetailPage page)
{
    return static_cast<std::size_t>(page);
}

} // namespace

void UnitDetailPageView::DescribeReferences(Engine::ReferenceList<UnitDetailPageView>& list)
{
    list.Optional("simulationPage", &UnitDetailPageView::_simulationPage);
    list.Optional("skillPage", &UnitDetailPageView::_skillPage);
    list.Optional("levelEffectPage", &UnitDetailPageView::_levelEffectPage);
    list.Optional("simulationImage", &UnitDetailPageView::_simulationImage);
    list.Optional("prevButton", &UnitDetailPageView::_prevButton);
    list.Optional("nextButton", &UnitDetailPageView::_nextButton);
    list.Optional("skillSlotList", &UnitDetailPageView::_skillSlotList);
    list.Optional("summonConditionButton", &UnitDetailPageView::_summonConditionButton);
    list.Optional("levelEffectList", &UnitDetailPageView::_levelEffectList);
    list.Optional("pageDots", &UnitDetailPageView::_pageDots);
    list.Optional("dotLooks", &UnitDetailPageView::_dotLooks);
}

void UnitDetailPageView::Awake()
{
    TakeParts();
}

// The popup configures its pages before the view first wakes, so the parts are taken on first need.
void UnitDetailPageView::TakeParts()
{
    if (_partsTaken)
        return;
    // Set before the work, so a nested call returns at once and no button is bound twice.
    _partsTaken = true;
    // Adds the swipe view where the template has none, so that pages can be dragged either way.
    if (!Owner().GetComponent<UnitDetailPageSwipeView>())
        Owner().AddComponent<UnitDetailPageSwipeView>();
    // The order has to match the enum's values, because IndexOf picks the slot.
    _pageRects = {_simulationPage, _skillPage, _levelEffectPage};
    // Read once, before any slide or drag has moved a page. Every later position is worked out
    // from these, so a value taken in mid-slide would shift the page for good.
    for (std::size_t i = 0; i < PageCount; ++i)
        _pageRestPos[i] = _pageRects[i] ? _pageRects[i]->AnchoredPosition() : Engine::Vector2{};
    // The first look is the lit dot and the second the unlit one. If one is missing, its sprite
    // stays empty and UpdateNavigation leaves the dot's image as it is.
    const auto looks = SampleSprites::Take(_dotLooks);
    if (!looks.empty())
        _dotOnSprite = looks[0];
    if (looks.size() > 1)
        _dotOffSprite = looks[1];
    if (_pageDots)
        for (std::size_t i = 0; i < _pageDots->ChildCount(); ++i)
        {
            auto child = _pageDots->Child(i);
            const int index = static_cast<int>(i);
            Engine::Callback<void()> listener{this, [this, index] { HandleDotClick(index); }};
            // The look is an image of its own: the button's face would take back its state sprite.
            auto look = child->ChildCount() > 0 ? child->Child(0)->GetComponent<Engine::Ui::Image>()
                                                : child->GetComponent<Engine::Ui::Image>();
            // The listener is kept with the dot because OnDestroy needs the same callback to
            // unbind it.
            _dots.push_back({look, child->GetComponent<Engine::Ui::Button>(), listener});
            ButtonBinding::Bind(_dots.back().Button, listener);
        }
    ButtonBinding::Bind(_prevButton, {this, &UnitDetailPageView::OnPreviousClicked});
    ButtonBinding::Bind(_nextButton, {this, &UnitDetailPageView::OnNextClicked});
}

void UnitDetailPageView::OnDisable()
{
    // Hiding the view in mid-slide or mid-drag would leave pages half way, so they jump to their
    // final places.
    FinalizeTransition();
}

void UnitDetailPageView::OnDestroy()
{
    // The slides call back into this view when they end, so they are stopped before it goes.
    Engine::Tweens::Kill(this);
    ButtonBinding::Unbind(_prevButton, {this, &UnitDetailPageView::OnPreviousClicked});
    ButtonBinding::Unbind(_nextButton, {this, &UnitDetailPageView::OnNextClicked});
    for (auto& dot : _dots)
        ButtonBinding::Unbind(dot.Button, dot.Listener);
    _pageChanged = {};
}

void UnitDetailPageView::Configure(bool simulationAvailable)
{
    TakeParts();
    _availablePages.clear();
    // Places in this list shift with the simulation. With it, Skills is at 1; without it, Skills
    // is at 0 and the first dot stands for it.
    if (simulationAvailable)
        _availablePages.push_back(UnitDetailPage::Simulation);
    _availablePages.push_back(UnitDetailPage::Skills);
    _availablePages.push_back(UnitDetailPage::LevelEffects);
    // Two pages are added in either case, so the list has a front.
    ShowPage(_availablePages.front());
}

void UnitDetailPageView::ShowPage(UnitDetailPage page)
{
    TakeParts();
    // Has to come before FinalizeTransition, which shows whatever page is current. A page outside
    // the available list is still shown, but then both arrows are hidden and no dot is lit.
    _currentPage = page;
    FinalizeTransition();
    UpdateNavigation();
    ReportPage();
}

void UnitDetailPageView::SetPageChangedListener(Engine::Callback<void(UnitDetailPage)> listener)
{
    _pageChanged = std::move(listener);
}

void UnitDetailPageView::SetSimulationTexture(std::shared_ptr<Engine::RenderTarget> texture)
{
    // Keeps a share of the render target, so it lives as long as the view shows it. A null texture
    // hides the image.
    _simulationTexture = std::move(texture);
    if (!_simulationImage)
        return;
    _simulationImage->SetTexture(_simulationTexture ? _simulationTexture->ColorTexture() : nullptr, true);
    _simulationImage->Owner().SetActive(_simulationTexture != nullptr);
}

void UnitDetailPageView::GoToNextPage()
{
    const int i = CurrentIndex();
    // CurrentIndex gives -1 for a page that isn't available; without the first test, that would
    // lead on to place 0.
    if (i >= 0 && i + 1 < static_cast<int>(_availablePages.size()))
        SlideToPage(_availablePages[static_cast<std::size_t>(i + 1)], true);
}

void UnitDetailPageView::GoToPreviousPage()
{
    const int i = CurrentIndex();
    if (i > 0)
        SlideToPage(_availablePages[static_cast<std::size_t>(i - 1)], false);
}

void UnitDetailPageView::OnPreviousClicked()
{
    GoToPreviousPage();
}

void UnitDetailPageView::OnNextClicked()
{
    GoToNextPage();
}

void UnitDetailPageView::HandleDotClick(int index)
{
    // The template may hold more dots than there are pages, so a dot's number can lie past the end
    // of the list.
    if (index < 0 || index >= static_cast<int>(_availablePages.size()))
        return;
    const auto page = _availablePages[static_cast<std::size_t>(index)];
    // A dot jumps straight to its page, without a slide, as it may lie more than one step away.
    if (page != _currentPage)
        ShowPage(page);
}

int UnitDetailPageView::CurrentIndex() const
{
    const auto found = std::find(_availablePages.begin(), _availablePages.end(), _currentPage);
    return found == _availablePages.end() ? -1 : static_cast<int>(found - _availablePages.begin());
}

float UnitDetailPageView::PageWidth() const
{
    auto rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // A width of 0 tells SlideToPage that there is no room to slide, and it then switches at once.
    return rect ? rect->Size().X : 0.0f;
}

void UnitDetailPageView::ReportPage()
{
    if (_pageChanged)
        _pageChanged(_currentPage);
}

void UnitDetailPageView::PutAtRest(std::size_t index)
{
    PlacePage(index, _pageRestPos[index]);
}

void UnitDetailPageView::PlacePage(std::size_t index, Engine::Vector2 position)
{
    if (_pageRects[index])
        _pageRects[index]->SetAnchoredPosition(position);
}

void UnitDetailPageView::SetPageShown(std::size_t index, bool shown)
{
    if (_pageRects[index])
        _pageRects[index]->Owner().SetActive(shown);
}

void UnitDetailPageView::FinalizeTransition()
{
    // Settles everything without waiting for a slide to end: all pages go back to rest, and the
    // current one alone stays active.
    Engine::Tweens::Kill(this);
    _dragging = false;
    for (std::size_t i = 0; i < PageCount; ++i)
    {
        PutAtRest(i);
        SetPageShown(i, i == IndexOf(_currentPage));
    }
}

void UnitDetailPageView::UpdateNavigation()
{
    const int i = CurrentIndex();
    const int n = static_cast<int>(_availablePages.size());
    if (_prevButton)
        _prevButton->Owner().SetActive(i > 0);
    if (_nextButton)
        _nextButton->Owner().SetActive(i >= 0 && i < n - 1);
    // With two pages and three dots, the third dot is hidden and the first two take the lit or
    // unlit sprite.
    for (std::size_t k = 0; k < _dots.size(); ++k)
    {
        const auto& image = _dots[k].Image;
        if (!image)
            continue;
        // The look may be a child of the button, so the button's object is the one to switch;
        // hiding the image alone would leave a button that still takes presses.
        const auto& button = _dots[k].Button;
        (button ? button->Owner() : image->Owner()).SetActive(static_cast<int>(k) < n);
        const auto& sprite = static_cast<int>(k) == i ? _dotOnSprite : _dotOffSprite;
        if (sprite)
            image->SetSprite(sprite);
    }
}

void UnitDetailPageView::SlideToPage(UnitDetailPage page, bool enterFromRight)
{
    if (page == _currentPage)
        return;
    // After a drag the pages stand where the finger left them, and the slide goes on from there.
    // FinalizeTransition would first throw them back to rest, so it is kept for the other case.
    const bool fromDrag = _dragging;
    if (fromDrag)
    {
        _dragging = false;
        Engine::Tweens::Kill(this);
    }
    else
        FinalizeTransition();

    const auto outgoing = IndexOf(_currentPage);
    const auto incoming = IndexOf(page);
    // Changed before the slide starts, so a second quick press counts from the new page, and the
    // arrows, dots and listener don't lag behind.
    _currentPage = page;
    UpdateNavigation();
    ReportPage();

    const float width = PageWidth();
    // With a page missing or no width there is nothing to slide, so the change is made in one
    // step.
    if (!_pageRects[incoming] || !_pageRects[outgoing] || width <= 0)
    {
        FinalizeTransition();
        return;
    }
    for (std::size_t i = 0; i < PageCount; ++i)
        if (i != incoming && i != outgoing)
        {
            PutAtRest(i);
            SetPageShown(i, false);
        }
    SetPageShown(incoming, true);
    SetPageShown(outgoing, true);

    // With a width of 400, going on to the next page starts the incoming one 400 right of its rest
    // and sends the outgoing one 400 left. Going back mirrors both.
    const float offset = enterFromRight ? width : -width;
    if (!fromDrag)
        PlacePage(incoming, _pageRestPos[incoming] + Engine::Vector2{offset, 0});
    Engine::Ui::TweenAnchoredPosition(_pageRects[incoming], _pageRestPos[incoming], _slideDuration)
        .SetEase(_slideEase)
        .SetUnscaled()
        .SetOwner(this);
    Engine::Ui::TweenAnchoredPosition(_pageRects[outgoing], _pageRestPos[outgoing] - Engine::Vector2{offset, 0},
                                      _slideDuration)
        .SetEase(_slideEase)
        .SetUnscaled()
        .SetOwner(this)
        .OnComplete({this, [this, outgoing] {
                         // Hidden before it returns to rest; the other way round it would lie over
                         // the page that has just come in.
                         SetPageShown(outgoing, false);
                         PutAtRest(outgoing);
                         // The second report for the same page, now that the slide is over, so the
                         // listener has to accept repeats.
                         ReportPage();
                     }});
}

void UnitDetailPageView::BeginDrag()
{
    // A drag begun during a slide first completes that slide. The flag is set afterwards because
    // FinalizeTransition clears it.
    FinalizeTransition();
    _dragging = true;
}

void UnitDetailPageView::UpdateDrag(float localDeltaX)
{
    if (!_dragging)
        return;
    const int i = CurrentIndex();
    const int n = static_cast<int>(_availablePages.size());
    const float width = PageWidth();
    const bool hasPrevious = i > 0;
    const bool hasNext = i >= 0 && i < n - 1;
    // The page can't be pulled towards a side without a neighbour, nor further than one width. On
    // the first of three pages, 400 wide, a pull of 150 gives 0, -150 stays, and -600 becomes
    // -400.
    const float dx = std::clamp(localDeltaX, hasNext ? -width : 0.0f, hasPrevious ? width : 0.0f);
    const auto current = IndexOf(_currentPage);
    PlacePage(current, _pageRestPos[current] + Engine::Vector2{dx, 0});
    SetPageShown(current, true);
    if (hasPrevious)
    {
        const auto previous = IndexOf(_availablePages[static_cast<std::size_t>(i - 1)]);
        // The neighbour travels one width to the side: with a width of 400 and dx at 100, it
        // stands 300 left of its rest. It shows only while the pull uncovers it.
        PlacePage(previous, _pageRestPos[previous] + Engine::Vector2{dx - width, 0});
        SetPageShown(previous, dx > 0);
    }
    if (hasNext)
    {
        const auto next = IndexOf(_availablePages[static_cast<std::size_t>(i + 1)]);
        PlacePage(next, _pageRestPos[next] + Engine::Vector2{width + dx, 0});
        SetPageShown(next, dx < 0);
    }
}

void UnitDetailPageView::EndDrag(int direction)
{
    if (!_dragging)
        return;
    const int i = CurrentIndex();
    const int n = static_cast<int>(_availablePages.size());
    // A negative direction is a pull to the left, which brings in the next page. Direction 0, or a
    // side without a neighbour, ends in SnapBack.
    if (direction < 0 && i >= 0 && i < n - 1)
    {
        // The drag flag is still set here on purpose: SlideToPage reads it to carry on from the
        // finger's position, and clears it itself.
        SlideToPage(_availablePages[static_cast<std::size_t>(i + 1)], true);
        return;
    }
    if (direction > 0 && i > 0)
    {
        SlideToPage(_availablePages[static_cast<std::size_t>(i - 1)], false);
        return;
    }
    SnapBack();
}

void UnitDetailPageView::SnapBack()
{
    _dragging = false;
    Engine::Tweens::Kill(this);
    const float width = PageWidth();
    const auto current = IndexOf(_currentPage);
    for (std::size_t index = 0; index < PageCount; ++index)
    {
        const auto& rect = _pageRects[index];
        if (!rect || !rect->Owner().IsActiveSelf())
            continue;
        auto target = _pageRestPos[index];
        // A neighbour leaves by the side it is already on. With a width of 400, a next page
        // standing at 280 from its rest goes out to 400, and a previous one at -300 goes to -400.
        if (index != current)
            target.X += rect->AnchoredPosition().X >= _pageRestPos[index].X ? width : -width;
        auto tween = Engine::Ui::TweenAnchoredPosition(rect, target, _slideDuration / 2)
                         .SetEase(_slideEase)
                         .SetUnscaled()
                         .SetOwner(this);
        // The current page needs no clean-up, since its target is its rest position; a neighbour
        // is hidden and then put back.
        if (index != current)
            tween.OnComplete({this, [this, index] {
                                  SetPageShown(index, false);
                                  PutAtRest(index);
                              }});
    }
}

bool UnitDetailPageView::IsPageShown(UnitDetailPage page) const
{
    const auto& rect = _pageRects[IndexOf(page)];
    // During a slide this is true for both the incoming and the outgoing page.
    return rect && rect->Owner().IsActiveSelf();
}

Engine::Vector2 UnitDetailPageView::PagePosition(UnitDetailPage page) const
{
    const auto& rect = _pageRects[IndexOf(page)];
    return rect ? rect->AnchoredPosition() : Engine::Vector2{};
}

Engine::Vector2 UnitDetailPageView::PageRestPosition(UnitDetailPage page) const
{
    return _pageRestPos[IndexOf(page)];
}

bool UnitDetailPageView::IsPreviousShown() const
{
    return _prevButton && _prevButton->Owner().IsActiveSelf();
}

bool UnitDetailPageView::IsNextShown() const
{
    return _nextButton && _nextButton->Owner().IsActiveSelf();
}

int UnitDetailPageView::ShownDotCount() const
{
    return static_cast<int>(std::count_if(_dots.begin(), _dots.end(), [](const Dot& dot) {
        // Looks at the same object that UpdateNavigation switches: the button's if there is one,
        // otherwise the image's.
        return dot.Button ? dot.Button->Owner().IsActiveSelf() : dot.Image && dot.Image->Owner().IsActiveSelf();
    }));
}

int UnitDetailPageView::LitDot() const
{
    // Finds the lit dot by its sprite, so without a lit look the result is -1.
    for (std::size_t k = 0; k < _dots.size(); ++k)
        if (_dots[k].Image && _dotOnSprite && _dots[k].Image->Sprite() == _dotOnSprite)
            return static_cast<int>(k);
    return -1;
}

bool UnitDetailPageView::IsSimulationImageShown() const
{
    return _simulationImage && _simulationImage->Owner().IsActiveSelf();
}

// Nothing to list: the swipe view finds what it needs on its own object.
void UnitDetailPageSwipeView::DescribeReferences(Engine::ReferenceList<UnitDetailPageSwipeView>&)
{}

UnitDetailPageView* UnitDetailPageSwipeView::Pages()
{
    auto pages = Owner().GetComponent<UnitDetailPageView>();
    return pages ? pages.TryGet() : nullptr;
}

float UnitDetailPageSwipeView::LocalX(const Engine::Ui::PointerEventData& data) const
{
    auto rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // Measured in the view's own units, as page positions are, so the page keeps up with the
    // finger on a scaled screen.
    return rect ? rect->WorldToLocal(data.Position).X : data.Position.X;
}

int UnitDetailPageSwipeView::DirectionOf(float distance) const
{
    auto rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    const float width = rect ? rect->Size().X : 0.0f;
    // The threshold grows with the page's width. A travel of exactly the threshold already counts
    // as a swipe.
    if (std::abs(distance) < width * _swipeThresholdRatio)
        return 0;
    return distance < 0 ? -1 : 1;
}

void UnitDetailPageSwipeView::OnBeginDrag(Engine::Ui::PointerEventData& data)
{
    const auto travel = data.Position - data.PressPosition;
    // The axis is settled once, at the start of the drag. Equal travel both ways counts as
    // vertical, and the rest of that drag is then ignored.
    _horizontal = std::abs(travel.X) > std::abs(travel.Y);
    if (!_horizontal)
        return;
    // Taken where the drag is recognised, not where the finger first went down, so the page
    // doesn't jump by the distance travelled in between.
    _pressLocalX = LocalX(data);
    if (auto* pages = Pages())
        pages->BeginDrag();
}

void UnitDetailPageSwipeView::OnDrag(Engine::Ui::PointerEventData& data)
{
    if (!_horizontal)
        return;
    if (auto* pages = Pages())
        pages->UpdateDrag(LocalX(data) - _pressLocalX);
}

void UnitDetailPageSwipeView::OnEndDrag(Engine::Ui::PointerEventData& data)
{
    if (!_horizontal)
        return;
    // Cleared so that later drag events do nothing until a new horizontal drag begins.
    _horizontal = false;
    if (auto* pages = Pages())
        pages->EndDrag(DirectionOf(LocalX(data) - _pressLocalX));
}

} // namespace Quellmark::Ui
