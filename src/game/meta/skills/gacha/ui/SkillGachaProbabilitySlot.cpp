/*
 * Shows one group by refilling three boxes with chance lines, items and separators, then sizing
 * the group and centring the shorter column. Setup can run again on the same slot: the boxes are
 * emptied first, the paddings start from values captured once, and a counter marks older frame
 * requests as outdated. The slide-in is started under this object as its key, which SnapToRest and
 * OnDestroy use to end it.
 */
#include "game/meta/skills/gacha/ui/SkillGachaProbabilitySlot.h"

#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/data/types/SkillId.h"
#include "game/meta/skills/gacha/ui/SkillGachaItemSlot.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityTxt.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillGachaProbabilitySlot> registrar{"SkillGachaProbabilitySlot"};

constexpr std::string_view FrameSlotKey = "frame";

} // namespace

void SkillGachaProbabilitySlot::DescribeReferences(Engine::ReferenceList<SkillGachaProbabilitySlot>& list)
{
    list.Optional("gradeFrameImage", &SkillGachaProbabilitySlot::_gradeFrameImage);
    list.Optional("gradeFaceImage", &SkillGachaProbabilitySlot::_gradeFaceImage);
    list.Optional("gradeNameText", &SkillGachaProbabilitySlot::_gradeNameText);
    list.Optional("probabilityBox", &SkillGachaProbabilitySlot::_probabilityBox);
    list.Optional("probabilityTxtPrefab", &SkillGachaProbabilitySlot::_probabilityTxtPrefab);
    list.Optional("itemBox", &SkillGachaProbabilitySlot::_itemBox);
    list.Optional("itemSlotPrefab", &SkillGachaProbabilitySlot::_itemSlotPrefab);
    list.Optional("lineBox", &SkillGachaProbabilitySlot::_lineBox);
    list.Optional("linePrefab", &SkillGachaProbabilitySlot::_linePrefab);
}

Engine::Handle<Engine::Ui::CanvasGroup> SkillGachaProbabilitySlot::CanvasGroup()
{
    // Looked up on first use and added when the template has none, so that the slide and
    // SnapToRest have an alpha to work on.
    if (!_cachedCanvasGroup)
    {
        _cachedCanvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
        if (!_cachedCanvasGroup)
            _cachedCanvasGroup = Owner().AddComponent<Engine::Ui::CanvasGroup>();
    }
    return _cachedCanvasGroup;
}

void SkillGachaProbabilitySlot::Setup(const SkillGachaProbabilitySlotData& data)
{
    SetPlainText(_gradeNameText, data.GroupLabel);
    ApplyFrame(data.FrameIconAddress);
    ApplyFace(data.Grade, !data.FrameIconAddress.empty());

    // Refill returns an empty list when the box or the template is missing, so the loops run over
    // the made objects and not over the data.
    const auto lines = Refill(_probabilityBox, _probabilityTxtPrefab, data.ProbabilityTexts.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto text = lines[i]->GetComponent<SkillGachaProbabilityTxt>())
            text->Setup(data.ProbabilityTexts[i]);
    const auto items = Refill(_itemBox, _itemSlotPrefab, data.Items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto item = items[i]->GetComponent<SkillGachaItemSlot>())
            item->Setup(data.Items[i].IconAddress, data.Items[i].Name);

    // The group's own rectangle is its panel, so that the list lays the groups out by their height.
    if (!_backgroundRect)
        _backgroundRect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // The taller column sets the height: 5 chances beside 3 items make 5 rows, 5 * 80 = 400. With
    // no rows the former height stays, and the width is kept either way.
    const auto rows = std::max(data.ProbabilityTexts.size(), data.Items.size());
    Refill(_lineBox, _linePrefab, rows);
    if (rows > 0 && _backgroundRect)
        _backgroundRect->SetSizeDelta({_backgroundRect->SizeDelta().X, RowHeight * static_cast<float>(rows)});
    AlignColumns(data.ProbabilityTexts.size(), data.Items.size());
}

std::vector<Engine::Handle<Engine::SceneObject>>
SkillGachaProbabilitySlot::Refill(const Engine::Handle<Engine::SceneObject>& box,
                                  const Engine::Handle<Engine::SceneObject>& prefab, std::size_t count)
{
    std::vector<Engine::Handle<Engine::SceneObject>> made;
    if (!box)
        return made;
    // Walks from the last child to the first, so taking one out cannot shift those still to come.
    // The test before the decrement keeps the unsigned index from wrapping at 0.
    for (std::size_t i = box->ChildCount(); i-- > 0;)
    {
        auto child = box->Child(i);
        child->SetActive(false);
        child->Destroy();
    }
    // Checked only after the clearing, so a box without a template still loses its old rows.
    if (!prefab)
        return made;
    // The template itself is switched off so that it does not show as an extra row; each copy is
    // then switched on.
    prefab->SetActive(false);
    for (std::size_t i = 0; i < count; ++i)
    {
        auto object = Engine::SceneObject::Clone(prefab, box);
        object->SetActive(true);
        made.push_back(object);
    }
    return made;
}

void SkillGachaProbabilitySlot::ApplyFrame(const std::string& address)
{
    // Each call takes a new number. If a request numbered 1 is still pending when another Setup
    // makes it 2, the check for the first answers false. The lifetime is tested before the
    // counter, because reading the counter of a destroyed slot would touch freed memory.
    const auto generation = ++_frameGeneration;
    ViewSprites::ShowOnImage(
        _frameHandle, std::string(FrameSlotKey), address, _gradeFrameImage,
        [life = Lifetime().Watch(), this, generation] { return !life.expired() && generation == _frameGeneration; },
        DestroyToken());
}

// The frame is a rim: the face inside it takes the grade's colour, the bonus items' group the first
// grade's, whose frame it wears.
void SkillGachaProbabilitySlot::ApplyFace(std::int32_t grade, bool framed)
{
    if (!_gradeFaceImage)
        return;
    // Without a frame address the face is hidden too, so no bare coloured area is left.
    _gradeFaceImage->Owner().SetActive(framed);
    const auto shown = std::clamp(grade, SkillId::MinGrade, SkillId::MaxGrade);
    _gradeFaceImage->SetColor(SkillId::GetGradeColor(shown));
}

void SkillGachaProbabilitySlot::AlignColumns(std::size_t lineCount, std::size_t itemCount)
{
    // The template's top paddings are read once, before the first change. Reading them on each
    // Setup would stack the new offset on the last one.
    if (!_baseTopCaptured)
    {
        _baseTopCaptured = true;
        _probabilityLayout = EnsureColumn(_probabilityBox, 0);
        _itemLayout = EnsureColumn(_itemBox, 0);
        // A gap of 80 - 4 = 76 plus the line's own 4 puts the separators exactly one row apart.
        _lineLayout = EnsureColumn(_lineBox, RowHeight - LineThickness);
        if (_probabilityLayout)
            _probabilityBaseTop = _probabilityLayout->Padding().Top;
        if (_itemLayout)
            _itemBaseTop = _itemLayout->Padding().Top;
    }
    if (_probabilityLayout && _itemLayout)
    {
        // The counts are unsigned, so the smaller is always taken from the larger; the other way
        // would wrap to a huge number.
        const auto difference =
            static_cast<float>(lineCount > itemCount ? lineCount - itemCount : itemCount - lineCount);
        // 5 chances beside 3 items differ by 2, so the items move down by 47.5 * 2 = 95 and the
        // chances stay at their base. Equal counts leave both at their base.
        const auto extra = static_cast<float>(Engine::RoundToInt(TopPaddingPerDiff * difference));
        SetTopPadding(_probabilityLayout, _probabilityBaseTop + (lineCount < itemCount ? extra : 0));
        SetTopPadding(_itemLayout, _itemBaseTop + (itemCount < lineCount ? extra : 0));
    }
    if (_lineLayout)
    {
        const auto rows = std::max(lineCount, itemCount);
        // Counts beyond the table use its last entry: 3 rows give 71, 7 rows give 79 like 5.
        const auto index = std::min(rows, LineBoxTopPaddingByCount.size() - 1);
        SetTopPadding(_lineLayout, static_cast<float>(LineBoxTopPaddingByCount[index]));
    }
}

Engine::Handle<Engine::Ui::ColumnLayout>
SkillGachaProbabilitySlot::EnsureColumn(const Engine::Handle<Engine::SceneObject>& box, float spacing)
{
    if (!box)
        return {};
    // A column from the template is returned as it is, and the spacing argument then has no
    // effect.
    if (auto column = box->GetComponent<Engine::Ui::ColumnLayout>())
        return column;
    // A box's rows hang from its top edge, one under another, each as tall as its template.
    auto column = box->AddComponent<Engine::Ui::ColumnLayout>();
    column->SetAlignment(Engine::Ui::LayoutAlignment::UpperLeft);
    column->SetSpacing(spacing);
    return column;
}

void SkillGachaProbabilitySlot::SetTopPadding(const Engine::Handle<Engine::Ui::ColumnLayout>& layout, float top)
{
    auto padding = layout->Padding();
    // An unchanged padding is not set again, which spares the column another layout.
    if (padding.Top == top)
        return;
    padding.Top = top;
    // The column places its rows again in the frame's layout.
    layout->SetPadding(padding);
}

Engine::Task<> SkillGachaProbabilitySlot::PlaySlideInFromRightAsync(float offsetX, float delay, float duration)
{
    return UiAnimationUtility::SlideInFromRightAsync(Owner().GetComponent<Engine::Ui::RectTransform>(), CanvasGroup(),
                                                     offsetX, delay, duration, this);
}

void SkillGachaProbabilitySlot::SnapToRest()
{
    // The animations end before the alpha is set, so none of them can overwrite it afterwards.
    UiAnimationUtility::KillAll(this);
    if (auto group = CanvasGroup())
        group->SetAlpha(1);
}

void SkillGachaProbabilitySlot::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    _frameHandle.reset();
}

} // namespace Quellmark::Ui
