/*
 * Turns the canvas height and safe-area insets into a growth, adds it to the base height, and
 * writes the result to the part's layout element and rectangle. Refresh reads the screen, on
 * enable and when the canvas height changes, and ends in Apply. The setters also end in Apply but
 * reuse the growth found last. Configure only stores its numbers, so they show after the next
 * Refresh. Apply fixes the height first, since placing the body's top and spreading the gaps both
 * read it.
 */
#include "game/ui/kit/popups/PopupGrowth.h"

#include "engine/render/CanvasFrame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/kit/KitElements.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

struct ScreenNow
{
    float CanvasHeight = Engine::CanvasFrame::MinHeight;
    float TopInset = 0;
    float BottomInset = 0;
};

// The canvas's height and how far the safe area stays from its top and bottom, in canvas units.
ScreenNow ReadScreen()
{
    // With no UI system the defaults stand: the canvas is at its minimum height, so GrowthFor
    // finds nothing to spare.
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui)
        return {};
    const auto& frame = ui->Frame();
    ScreenNow screen{.CanvasHeight = frame.Size.Y};
    const float scale = frame.Scale();
    // A scale of zero or less cannot divide the insets; they stay 0 and the canvas height still
    // counts.
    if (scale <= 0)
        return screen;
    const auto safe = ui->SafeArea();
    const auto& viewport = frame.Viewport;
    // Screen distances become canvas units by the scale: 120 at a scale of 1.5 is 80. A safe area
    // that reaches past the viewport's edge would give a negative inset, which counts as 0.
    screen.BottomInset = std::max(0.0f, static_cast<float>(safe.Y - viewport.Y) / scale);
    screen.TopInset =
        std::max(0.0f, static_cast<float>((viewport.Y + viewport.Height) - (safe.Y + safe.Height)) / scale);
    return screen;
}

} // namespace

void PopupGrowth::Configure(float baseHeight, float maxGrowth, float step)
{
    _baseHeight = baseHeight;
    _maxGrowth = std::max(0.0f, maxGrowth);
    _step = std::max(0.0f, step);
}

float PopupGrowth::GrowthFor(float canvasHeight, float topInset, float bottomInset, float maxGrowth, float step)
{
    // With a minimum of 2560, a canvas of 3000 and insets of 100 and 40 spare 3000 - 2560 - 200 =
    // 240. A step of 230 floors that to 230; a step of 0 leaves 240.
    const float spare = canvasHeight - Engine::CanvasFrame::MinHeight - 2 * std::max(topInset, bottomInset);
    float growth = std::clamp(spare, 0.0f, std::max(0.0f, maxGrowth));
    if (step > 0)
        growth = std::floor(growth / step) * step;
    return growth;
}

void PopupGrowth::SetContentHeight(std::optional<float> height, float leastHeight)
{
    _contentHeight = height;
    _leastHeight = leastHeight;
    Apply();
}

void PopupGrowth::SetKeepsTop(bool keeps)
{
    _keepsTop = keeps;
    Apply();
}

void PopupGrowth::SetSpreadsGaps(bool spreads)
{
    auto layout = Owner().GetComponent<Engine::Ui::LinearLayout>();
    // The spacing is taken only when spreading goes from off to on. Taken again while on, it would
    // be the widened spacing, and the growth would be added twice.
    if (spreads && !_spreadsGaps && layout)
        _baseSpacing = layout->Spacing();
    _spreadsGaps = spreads && layout;
    Apply();
}

float PopupGrowth::StackedHeight(const Engine::SceneObject& parent, float gap)
{
    float height = 0;
    int count = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    {
        auto child = parent.Child(i);
        if (!child || !child->IsActiveSelf())
            continue;
        if (auto rect = child->GetComponent<Engine::Ui::RectTransform>())
        {
            height += rect->SizeDelta().Y;
            ++count;
        }
    }
    // Gaps lie only between children: three of 100 with a gap of 10 make 320. The test for none
    // keeps an empty parent from giving minus one gap.
    return count > 0 ? height + gap * static_cast<float>(count - 1) : 0;
}

void PopupGrowth::Refresh()
{
    const auto screen = ReadScreen();
    _seenCanvasHeight = screen.CanvasHeight;
    _growth = GrowthFor(screen.CanvasHeight, screen.TopInset, screen.BottomInset, _maxGrowth, _step);
    Apply();
}

// Before the frame's layout, so that the popup opens at its size.
void PopupGrowth::OnEnable()
{
    Refresh();
}

void PopupGrowth::Update()
{
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    // An exact comparison will do, as the seen height is a plain copy of this same value.
    if (ui && ui->Frame().Size.Y != _seenCanvasHeight)
        Refresh();
}

void PopupGrowth::Apply()
{
    float height = GrownHeight();
    // The lower bound is held to the grown height because std::clamp needs its bounds in order.
    // With a grown height of 1400 and a least height of 600, content of 300 gives 600, 900 stays,
    // and 2000 gives 1400.
    if (_contentHeight)
        height = std::clamp(*_contentHeight, std::min(_leastHeight, height), height);
    auto element = Owner().GetComponent<Engine::Ui::LayoutElement>();
    if (!element)
        element = Owner().AddComponent<Engine::Ui::LayoutElement>();
    _height = height;
    element->SetPreferredSize(1, height);
    // The minimum equals the preferred height, so the layout is not told that it may squeeze the
    // part.
    element->SetMinSize(1, height);
    if (auto rect = Owner().GetComponent<Engine::Ui::RectTransform>(); rect && rect->SizeDelta().Y != height)
        rect->SetSizeWithCurrentAnchors(1, height);
    if (_keepsTop)
        KeepBodyTop();
    if (_spreadsGaps)
        SpreadGaps();
}

// Each gap between the laid-out rows takes an equal share of what the part has grown by.
void PopupGrowth::SpreadGaps()
{
    auto layout = Owner().GetComponent<Engine::Ui::LinearLayout>();
    if (!layout)
        return;
    int rows = 0;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i)
    {
        auto child = Owner().Child(i);
        if (!child || !child->IsActiveSelf())
            continue;
        if (auto element = child->GetComponent<Engine::Ui::LayoutElement>(); element && element->IgnoreLayout())
            continue;
        ++rows;
    }
    // A part shorter than its base height counts as not grown, so the gaps never fall below the
    // base spacing. Grown by 700 with 8 rows, each of the 7 gaps gains 100; a single row has no
    // gap to widen.
    const float grown = std::max(0.0f, _height - _baseHeight);
    const float spacing = rows > 1 ? _baseSpacing + grown / static_cast<float>(rows - 1) : _baseSpacing;
    if (layout->Spacing() != spacing)
        layout->SetSpacing(spacing);
}

namespace {

float PreferredHeight(const Engine::SceneObject& part)
{
    // A negative preferred height counts as unset, and the rectangle's own height is used instead.
    if (auto element = part.GetComponent<Engine::Ui::LayoutElement>(); element && element->PreferredSize(1) >= 0)
        return element->PreferredSize(1);
    auto rect = part.GetComponent<Engine::Ui::RectTransform>();
    return rect ? rect->SizeDelta().Y : 0;
}

} // namespace

// The body is the column that the part lies in; its height with its tallest panel is worked out from
// the column's own measures, so that the top is right from the first frame, before any layout. Any of
// the panels may place it, shown or not, since the place depends on all of them alike.
void PopupGrowth::KeepBodyTop()
{
    auto body = Owner().Parent();
    auto column = body ? body->GetComponent<Engine::Ui::ColumnLayout>() : Engine::Handle<Engine::Ui::ColumnLayout>();
    auto bodyRect =
        body ? body->GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>();
    auto frame = Owner().GetComponentInParent<PopupFrame>(true);
    if (!column || !bodyRect || !frame)
        return;
    const auto padding = column->Padding();
    float full = padding.Top + padding.Bottom;
    float tallestPanel = 0;
    // Starts at 1 for the place that the panels share, however many there are.
    int count = 1;
    for (std::size_t i = 0; i < body->ChildCount(); ++i)
    {
        auto child = body->Child(i);
        if (!child)
            continue;
        // Tested before the active flag, so that hidden tabs' panels count too and the top stays
        // put when the tab changes.
        if (auto panel = child->GetComponent<PopupGrowth>(); panel && panel->_keepsTop)
        {
            tallestPanel = std::max(tallestPanel, panel->_height);
            continue;
        }
        if (!child->IsActiveSelf())
            continue;
        if (auto element = child->GetComponent<Engine::Ui::LayoutElement>(); element && element->IgnoreLayout())
            continue;
        full += PreferredHeight(*child);
        ++count;
    }
    // Padding of 40 and 40, a tab row of 120, a tallest panel of 1400 and one gap of 20 make 1620,
    // so the top lies 810 above the body's place.
    full += tallestPanel + column->Spacing() * static_cast<float>(count - 1);
    const auto place = frame->BodyPlace();
    const Engine::Vector2 top{place.X, place.Y + full / 2};
    // With the pivot on the top edge, the position set below is that of the top, and a change of
    // height moves only the bottom.
    if (bodyRect->Pivot().Y != 1)
        bodyRect->SetPivot({0.5f, 1});
    if (bodyRect->AnchoredPosition().Y != top.Y)
        bodyRect->SetAnchoredPosition(top);
}

} // namespace Quellmark
