/*
 * Draws one damage ranking as a list of rows cloned from a hidden template. Build must run first:
 * it hides the template, drops the rows of an earlier build and fixes which frame new rows get.
 * Render then takes the sources in the order given, so the caller sorts them, and brings row i in
 * line with source i, creating rows on demand. A row remembers the sprites and numbers it shows,
 * so a refresh touches those widgets only where something changed.
 */
#include "game/ui/battle/dps/DpsOverlaySectionView.h"

#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/stats/DpsSourceSnapshot.h"
#include "game/ui/kit/ResourceTextFormatter.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<DpsOverlaySectionView> registrar{"DpsOverlaySectionView"};
const Engine::TemplateClassRegistrar<DpsOverlayRowView> dpsOverlayRowViewRegistrar{"DpsOverlayRowView"};

} // namespace

void DpsOverlayRowView::DescribeReferences(Engine::ReferenceList<DpsOverlayRowView>& list)
{
    list.Required("rank", &DpsOverlayRowView::Rank);
    list.Required("frame", &DpsOverlayRowView::Frame);
    list.Required("icon", &DpsOverlayRowView::Icon);
    list.Required("total", &DpsOverlayRowView::Total);
    list.Required("dps", &DpsOverlayRowView::Dps);
    list.Optional("altBackground", &DpsOverlayRowView::AltBackground);
}

void DpsOverlaySectionView::DescribeReferences(Engine::ReferenceList<DpsOverlaySectionView>& list)
{
    list.Required("rowTemplate", &DpsOverlaySectionView::_rowTemplate);
    list.Required("scroll", &DpsOverlaySectionView::_scroll);
    list.Required("emptyHint", &DpsOverlaySectionView::_emptyHint);
    list.Required("columnHead", &DpsOverlaySectionView::_columnHead);
    list.Required("totalHead", &DpsOverlaySectionView::_totalHead);
    list.Required("dpsHead", &DpsOverlaySectionView::_dpsHead);
    list.Optional("unitFrameSprite", &DpsOverlaySectionView::_unitFrameSprite);
}

// Can be called again: the old rows are destroyed so that new ones are cloned with the frame
// choice made here, which GetOrCreateRow reads only while creating a row.
void DpsOverlaySectionView::Build(bool unitFrame)
{
    _unitFrame = unitFrame;
    _rowTemplate->Owner().SetActive(false);
    for (auto& row : _rows)
        if (row)
            row->Owner().Destroy();
    _rows.clear();
    _emptyHint->Owner().SetActive(false);
}

void DpsOverlaySectionView::SetTexts(const std::string& columnLabel, const std::string& totalLabel,
                                     const std::string& dpsLabel, const std::string& emptyText)
{
    _columnHead->SetText(columnLabel);
    _totalHead->SetText(totalLabel);
    _dpsHead->SetText(dpsLabel);
    _emptyHint->SetText(emptyText);
}

// 1000 damage over 3 s gives 333. The threshold keeps a zero or tiny time from being the divisor,
// which would blow up the figure of a source that has just begun.
std::int64_t DpsOverlaySectionView::DamagePerSecond(const DpsSourceSnapshot& source)
{
    if (source.ActiveSeconds <= 0.01)
        return 0;
    return Engine::ToInt64Saturating(static_cast<double>(source.TotalDamage) / source.ActiveSeconds);
}

// The index may be at most the current row count, because a new row goes to the end of the list;
// Render counts up from 0 and so keeps to that. Rank and stripe belong to the position, not to the
// source, so they are set once here: index 0 shows rank 1, and indices 1 and 3 get the alternate
// background.
Engine::Handle<DpsOverlayRowView> DpsOverlaySectionView::GetOrCreateRow(std::size_t index)
{
    if (index < _rows.size())
        return _rows[index];
    auto copy = Engine::SceneObject::Clone(_rowTemplate->OwnerHandle(), _rowTemplate->Owner().Parent());
    auto row = copy->GetComponent<DpsOverlayRowView>();
    row->Rank->SetText(std::to_string(index + 1));
    if (row->AltBackground)
        row->AltBackground->SetActive(index % 2 == 1);
    if (_unitFrame && _unitFrameSprite && _unitFrameSprite->Sprite())
        row->Frame->SetSprite(_unitFrameSprite->Sprite());
    _rows.push_back(row);
    return row;
}

void DpsOverlaySectionView::Render(const std::vector<DpsSourceSnapshot>& sources, const SpriteResolver& iconResolver,
                                   const SpriteResolver& frameResolver)
{
    const bool empty = sources.empty();
    if (_emptyHint->Owner().IsActiveSelf() != empty)
        _emptyHint->Owner().SetActive(empty);
    if (_scroll->IsActiveSelf() == empty)
        _scroll->SetActive(!empty);

    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        const auto& source = sources[i];
        auto row = GetOrCreateRow(i);
        if (!row->Owner().IsActiveSelf())
            row->Owner().SetActive(true);
        if (auto icon = iconResolver ? iconResolver(source.ConfigId) : nullptr; icon != row->ShownIcon)
        {
            row->ShownIcon = icon;
            row->Icon->SetSprite(icon);
            // A row can pass to another source when the ranking changes, so a missing icon turns
            // the image off instead of leaving the former one visible.
            row->Icon->SetEnabled(icon != nullptr);
        }
        if (frameResolver)
            if (auto frame = frameResolver(source.ConfigId); frame != row->ShownFrame)
            {
                row->ShownFrame = frame;
                row->Frame->SetSprite(frame);
                row->Frame->SetEnabled(frame != nullptr);
            }
        // ShownTotal starts at -1, so a new row writes its first total even when that is 0.
        if (source.TotalDamage != row->ShownTotal)
        {
            row->ShownTotal = source.TotalDamage;
            row->Total->SetText(ResourceTextFormatter::FormatAmount(source.TotalDamage));
        }
        if (const auto dps = DamagePerSecond(source); dps != row->ShownDps)
        {
            row->ShownDps = dps;
            row->Dps->SetText(ResourceTextFormatter::FormatAmount(dps));
        }
    }
    // When a ranking of 5 shrinks to 3, the rows at indices 3 and 4 are hidden here; a longer
    // ranking turns them on again.
    for (std::size_t i = sources.size(); i < _rows.size(); ++i)
        if (_rows[i] && _rows[i]->Owner().IsActiveSelf())
            _rows[i]->Owner().SetActive(false);
}

std::size_t DpsOverlaySectionView::VisibleRowCount() const
{
    std::size_t count = 0;
    for (const auto& row : _rows)
        if (row && row->Owner().IsActiveSelf())
            ++count;
    return count;
}

} // namespace Quellmark::Ui
