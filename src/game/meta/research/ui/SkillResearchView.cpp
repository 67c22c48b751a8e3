/*
 * Builds the research tree's columns and cells from templates and draws the glowing pipes by
 * resizing rects, so a fill is never more than a size. Straight glows measure their fill against a
 * full size recorded the first time each image is touched; elbows keep a separate progress number,
 * because one value drives two child rects. The animations are coroutines that advance by unscaled
 * frame time and stop when their token is cancelled, leaving the pipe where it was. Resetting puts
 * the full sizes back before forgetting them, so the next flow measures from unshrunk glows.
 */
#include "game/meta/research/ui/SkillResearchView.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/research/ui/SkillResearchBranchIconView.h"
#include "game/meta/research/ui/SkillResearchNodeCellView.h"
#include "game/meta/skills/ui/SkillSubTabBarView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {

// A glow within this fraction of full counts as done: at a fill of 0.9995 no animation is started.
constexpr float FullEnough = 0.001f;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Gives an empty handle for an empty image, so callers can test one result for both a missing
// image and a missing rect.
Engine::Handle<Engine::Ui::RectTransform> RectOf(const Engine::Handle<Engine::Ui::Image>& image)
{
    return image ? image->Owner().GetComponent<Engine::Ui::RectTransform>()
                 : Engine::Handle<Engine::Ui::RectTransform>();
}

} // namespace

void SkillResearchView::DescribeReferences(Engine::ReferenceList<SkillResearchView>& list)
{
    list.Required("scrollRect", &SkillResearchView::_scrollRect);
    list.Optional("scrollContent", &SkillResearchView::_scrollContent);
    list.Required("treeArea", &SkillResearchView::_treeArea);
    list.Required("cellPrefab", &SkillResearchView::_cellPrefab);
    list.Optional("branchIconTemplate", &SkillResearchView::_branchIconTemplate);
    list.Optional("fireBranchIcon", &SkillResearchView::_fireBranchIcon);
    list.Optional("iceBranchIcon", &SkillResearchView::_iceBranchIcon);
    list.Optional("thunderBranchIcon", &SkillResearchView::_thunderBranchIcon);
    list.Optional("fireBranchIconLocked", &SkillResearchView::_fireBranchIconLocked);
    list.Optional("iceBranchIconLocked", &SkillResearchView::_iceBranchIconLocked);
    list.Optional("thunderBranchIconLocked", &SkillResearchView::_thunderBranchIconLocked);
    list.Optional("pointsText", &SkillResearchView::_pointsText);
    list.Optional("resetButton", &SkillResearchView::_resetButton);
    list.Optional("subTabBar", &SkillResearchView::_subTabBar);
    list.Optional("centerBorderGlow", &SkillResearchView::_centerBorderGlow);
    list.Optional("centerDropGlow", &SkillResearchView::_centerDropGlow);
    list.Optional("elbowLeftGlowMask", &SkillResearchView::_elbowLeftGlowMask);
    list.Optional("elbowRightGlowMask", &SkillResearchView::_elbowRightGlowMask);
}

// The columns stand side by side across the tree area, each as tall as the area.
void SkillResearchView::Awake()
{
    // An area that already has a row layout keeps that layout's own settings.
    if (_treeArea->Owner().GetComponent<Engine::Ui::RowLayout>())
        return;
    auto row = _treeArea->Owner().AddComponent<Engine::Ui::RowLayout>();
    row->SetSpacing(ColumnGap);
    row->SetAlignment(Engine::Ui::LayoutAlignment::LowerCenter);
    row->SetControlsChildSize(1, true);
    row->SetExpandsChildren(1, true);
}

std::pair<Engine::Handle<Engine::SceneObject>, Engine::Handle<SkillResearchBranchIconView>>
SkillResearchView::CreateBranchColumn(ElementType element)
{
    auto column = Engine::SceneObject::Create(std::string(Engine::EnumName(element).value_or("Branch")),
                                              _treeArea->OwnerHandle());
    // Only the width matters here; the row gives each column its height.
    column->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({ColumnWidth, 0});
    auto layout = column->AddComponent<Engine::Ui::ColumnLayout>();
    layout->SetSpacing(ColumnCellSpacing);
    layout->SetAlignment(Engine::Ui::LayoutAlignment::LowerCenter);
    Engine::Handle<SkillResearchBranchIconView> icon;
    if (_branchIconTemplate)
    {
        // The template itself stays hidden, and the clone gets its locked sprite before it is
        // switched on.
        _branchIconTemplate->Owner().SetActive(false);
        auto object = Engine::SceneObject::Clone(_branchIconTemplate->OwnerHandle(), column);
        icon = object->GetComponent<SkillResearchBranchIconView>();
        SetBranchIconUnlocked(icon, element, false);
        object->SetActive(true);
    }
    return {column, icon};
}

// The column lays its children out from the top, so each new cell goes first: the icon stays at the
// foot and the lowest tier just above it.
Engine::Handle<SkillResearchNodeCellView>
SkillResearchView::CreateCell(const Engine::Handle<Engine::SceneObject>& column)
{
    _cellPrefab->Owner().SetActive(false);
    auto object = Engine::SceneObject::Clone(_cellPrefab->OwnerHandle(), column);
    // Cells added in the order A, B, C end up as children C, B, A, icon from the top down, so
    // callers must add the lowest tier first.
    object->SetSiblingIndex(0);
    object->SetActive(true);
    return object->GetComponent<SkillResearchNodeCellView>();
}

// Any element other than Thunder or Ice takes the Fire pair. The sprite references are optional:
// when the chosen one is missing, the icon keeps the sprite it has.
void SkillResearchView::SetBranchIconUnlocked(const Engine::Handle<SkillResearchBranchIconView>& icon,
                                              ElementType element, bool unlocked)
{
    if (!icon)
        return;
    const auto& [open, locked] = element == ElementType::Thunder
                                     ? std::pair{&_thunderBranchIcon, &_thunderBranchIconLocked}
                                 : element == ElementType::Ice ? std::pair{&_iceBranchIcon, &_iceBranchIconLocked}
                                                               : std::pair{&_fireBranchIcon, &_fireBranchIconLocked};
    const auto& look = unlocked ? *open : *locked;
    if (look)
        icon->SetIcon(look->Sprite());
}

void SkillResearchView::SetPointsText(std::string text)
{
    SetPlainText(_pointsText, std::move(text));
}

// Records the image's size on first sight and returns that record from then on. The first call
// must therefore come before any resize: a 200-wide glow filled to 0.25 is 50 wide, and taking
// that as full would make a later fill of 0.5 come out at 25 instead of 100. The image must have a
// rect; the callers check that first.
Engine::Vector2 SkillResearchView::FullSize(const Engine::Handle<Engine::Ui::Image>& image)
{
    auto [entry, added] = _glowFullSizes.try_emplace(image.TryGet(), Engine::Vector2{});
    if (added)
        entry->second = RectOf(image)->SizeDelta();
    return entry->second;
}

// A pivot on an edge names the side the glow grows from, so it decides the axis; X is tested
// first, so a corner pivot counts as horizontal. With a pivot of (0.5, 0) the glow is vertical.
// Away from the edges the longer full side wins, and a square is horizontal.
bool SkillResearchView::IsHorizontal(const Engine::Ui::RectTransform& rect, Engine::Vector2 fullSize)
{
    const auto pivot = rect.Pivot();
    if (pivot.X < 0.01f || pivot.X > 0.99f)
        return true;
    if (pivot.Y < 0.01f || pivot.Y > 0.99f)
        return false;
    return fullSize.X >= fullSize.Y;
}

void SkillResearchView::SetGlowFill(const Engine::Handle<Engine::Ui::Image>& image, float fill)
{
    auto rect = RectOf(image);
    if (!rect)
        return;
    // Read before the resize below, since this may be the call that records the full size.
    const auto full = FullSize(image);
    fill = Clamp01(fill);
    rect->SetSizeDelta(IsHorizontal(*rect, full) ? Engine::Vector2{full.X * fill, full.Y}
                                                 : Engine::Vector2{full.X, full.Y * fill});
}

// A glow not seen since the last reset reads as 1, because its present size is recorded as its
// full one. A missing rect or a zero length also reads as 1, which avoids dividing by zero and
// makes the animation finish at once.
float SkillResearchView::GlowFill(const Engine::Handle<Engine::Ui::Image>& image)
{
    auto rect = RectOf(image);
    if (!rect)
        return 1;
    const auto full = FullSize(image);
    const bool horizontal = IsHorizontal(*rect, full);
    const float fullLength = horizontal ? full.X : full.Y;
    if (fullLength <= 0)
        return 1;
    return Clamp01((horizontal ? rect->SizeDelta().X : rect->SizeDelta().Y) / fullLength);
}

// Fills from the current size, so a glow must be emptied with SetGlowFill first to be seen filling
// from nothing. The handle and token are taken by value because the coroutine outlives the call
// that started it.
Engine::Task<> SkillResearchView::AnimateGlowFillAsync(Engine::Handle<Engine::Ui::Image> image, float fullDuration,
                                                       Engine::CancellationToken token)
{
    if (!image)
        co_return;
    const float start = GlowFill(image);
    if (1 - start <= FullEnough)
        co_return;
    // Scaled by what is left, so the speed is the same from any start: from 0.4 with a full
    // duration of 0.5 s, the rest takes 0.3 s.
    const float duration = (1 - start) * fullDuration;
    float elapsed = 0;
    while (elapsed < duration)
    {
        if (token.IsCancellationRequested())
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        // The cap keeps a long last frame from overshooting the full size.
        SetGlowFill(image, start + (1 - start) * std::min(elapsed / duration, 1.0f));
        co_await Engine::NextFrame(token);
    }
    SetGlowFill(image, 1);
}

// The run (the first child) uncovers from the inner edge outward over the first half; the rise (the
// second) climbs from the run's top to the column over the second half.
void SkillResearchView::ApplyElbowProgress(const Engine::Handle<Engine::Ui::RectTransform>& mask, bool openLeftward,
                                           float progress)
{
    if (!mask)
        return;
    // Kept apart from the sizes, so ElbowProgress can answer even for a mask without children.
    _elbowProgress[mask.TryGet()] = progress;
    const auto size = mask->SizeDelta();
    // Capped at the mask's height so that the rise's length below can't go negative.
    const float runThickness = std::min(_elbowRunThickness, size.Y);
    auto& owner = mask->Owner();
    if (owner.ChildCount() > 0)
        if (auto run = owner.Child(0)->GetComponent<Engine::Ui::RectTransform>())
        {
            // The pivot fixes the inner edge: the right one when opening leftward, the left one
            // otherwise, so added width extends away from the hub.
            run->SetPivot({openLeftward ? 1.0f : 0.0f, 0});
            run->SetSizeDelta({size.X * std::min(2 * progress, 1.0f), runThickness});
        }
    // For a 200 by 146 mask with a run 46 thick, progress 0.75 gives a full 200-wide run and a
    // rise of 100 * 0.5 = 50. Up to 0.5 the rise stays at zero height.
    if (owner.ChildCount() > 1)
        if (auto rise = owner.Child(1)->GetComponent<Engine::Ui::RectTransform>())
            rise->SetSizeDelta(
                {rise->SizeDelta().X, (size.Y - runThickness) * std::clamp(2 * progress - 1, 0.0f, 1.0f)});
}

// A mask with no record counts as fully open, which matches the state ResetGlowState leaves.
float SkillResearchView::ElbowProgress(const Engine::Handle<Engine::Ui::RectTransform>& mask) const
{
    auto found = _elbowProgress.find(mask.TryGet());
    return found == _elbowProgress.end() ? 1.0f : found->second;
}

void SkillResearchView::SetElbowGlowFill(const Engine::Handle<Engine::Ui::RectTransform>& mask, bool openLeftward,
                                         float fill)
{
    ApplyElbowProgress(mask, openLeftward, Clamp01(fill));
}

Engine::Task<> SkillResearchView::AnimateElbowGlowAsync(Engine::Handle<Engine::Ui::RectTransform> mask,
                                                        bool openLeftward, float stageDuration,
                                                        Engine::CancellationToken token)
{
    // Each stage takes the whole stageDuration, so the elbow takes twice that, and it starts from
    // empty whatever it showed before. If the token is cancelled during the run, the rise stage
    // sees it before its first step and changes nothing, given a positive duration.
    co_await AnimateElbowStageAsync(mask, openLeftward, 0.0f, 0.5f, stageDuration, token);
    co_await AnimateElbowStageAsync(mask, openLeftward, 0.5f, 1.0f, stageDuration, token);
}

Engine::Task<> SkillResearchView::AnimateElbowStageAsync(Engine::Handle<Engine::Ui::RectTransform> mask,
                                                         bool openLeftward, float from, float to, float duration,
                                                         Engine::CancellationToken token)
{
    if (!mask)
        co_return;
    float elapsed = 0;
    while (elapsed < duration)
    {
        if (token.IsCancellationRequested())
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        // Halfway through the second stage, from 0.5 to 1, this gives 0.75.
        ApplyElbowProgress(mask, openLeftward, from + (to - from) * std::min(elapsed / duration, 1.0f));
        co_await Engine::NextFrame(token);
    }
    // Also what sets the end state when the duration is zero and the loop never runs.
    ApplyElbowProgress(mask, openLeftward, to);
}

void SkillResearchView::ResetGlowState()
{
    // The sizes must go back before the map is cleared; otherwise a half-filled glow would be
    // recorded as full next time.
    for (const auto& [image, size] : _glowFullSizes)
        if (image)
            if (auto rect = image->Owner().GetComponent<Engine::Ui::RectTransform>())
                rect->SetSizeDelta(size);
    _glowFullSizes.clear();
    ApplyElbowProgress(_elbowLeftGlowMask, true, 1);
    ApplyElbowProgress(_elbowRightGlowMask, false, 1);
    // Cleared last, since the two calls above write entries of their own.
    _elbowProgress.clear();
}

void SkillResearchView::ForceRebuildLayout()
{
    if (!_scrollContent || !_treeArea)
        return;
    // Goes from the inside out, columns first, then the area, then the scroll's content, so each
    // parent is laid out over children already settled.
    for (std::size_t i = 0; i < _treeArea->Owner().ChildCount(); ++i)
        if (auto rect = _treeArea->Owner().Child(i)->GetComponent<Engine::Ui::RectTransform>())
            Engine::Ui::UiLayout::Rebuild(*rect);
    Engine::Ui::UiLayout::Rebuild(*_treeArea);
    Engine::Ui::UiLayout::Rebuild(*_scrollContent);
    if (auto content = _scrollRect->Content())
        Engine::Ui::UiLayout::Rebuild(*content);
}

void SkillResearchView::ScrollToBottom()
{
    // Zero is the bottom end of the scroll, where the branch icons and the lowest tiers stand.
    _scrollRect->SetVerticalPosition(0);
}

} // namespace Quellmark::Ui
