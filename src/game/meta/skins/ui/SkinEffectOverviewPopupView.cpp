/*
 * Fills a popup with a title and a list of name and value lines, using clones of one pattern row.
 * SetRows keeps its clones between calls, adds more when a longer list comes and hides those it
 * has no entry for. The caller hooks up the close button itself through the accessor, as no
 * listener is added here.
 */
#include "game/meta/skins/ui/SkinEffectOverviewPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SkinStatRowView> rowRegistrar{"SkinStatRowView"};
} // namespace

void SkinStatRowView::DescribeReferences(Engine::ReferenceList<SkinStatRowView>& list)
{
    list.Optional("nameText", &SkinStatRowView::_nameText);
    list.Optional("valueText", &SkinStatRowView::_valueText);
}

void SkinStatRowView::Set(std::string name, std::string value)
{
    SetPlainText(_nameText, std::move(name));
    SetPlainText(_valueText, std::move(value));
}

void SkinEffectOverviewPopupView::DescribeReferences(Engine::ReferenceList<SkinEffectOverviewPopupView>& list)
{
    list.Optional("closeButton", &SkinEffectOverviewPopupView::_closeButton);
    list.Optional("titleText", &SkinEffectOverviewPopupView::_titleText);
    list.Optional("rowContainer", &SkinEffectOverviewPopupView::_rowContainer);
    list.Optional("rowPrefab", &SkinEffectOverviewPopupView::_rowPrefab);
}

void SkinEffectOverviewPopupView::Awake()
{
    // The pattern row is hidden so that it does not show as a line of its own. SetRows switches on
    // the clones it uses.
    if (_rowPrefab)
        SetPartActive(_rowPrefab->OwnerHandle(), false);
}

void SkinEffectOverviewPopupView::SetTitle(std::string title)
{
    // Without a label of its own the popup writes to the title of a PopupFrame on the same object.
    // With neither, the title is dropped.
    if (_titleText)
        SetPlainText(_titleText, std::move(title));
    else if (auto frame = Owner().GetComponent<PopupFrame>())
        SetPlainText(frame->Title(), std::move(title));
}

void SkinEffectOverviewPopupView::SetRows(const std::vector<std::pair<std::string, std::string>>& entries)
{
    if (!_rowPrefab || !_rowContainer)
        return;
    // Only the shortfall is cloned: with 2 rows kept and 5 entries, three are added with the ids
    // statRow2 to statRow4.
    while (_rows.size() < entries.size())
    {
        auto object = Engine::SceneObject::Clone(_rowPrefab->OwnerHandle(), _rowContainer->OwnerHandle());
        object->SetId("statRow" + std::to_string(_rows.size()));
        _rows.push_back(object->GetComponent<SkinStatRowView>());
    }
    for (std::size_t i = 0; i < _rows.size(); ++i)
    {
        // With 5 rows and 3 entries, rows 3 and 4 are hidden but stay in the list for a later
        // call. An empty list hides every row.
        SetPartActive(_rows[i]->OwnerHandle(), i < entries.size());
        if (i < entries.size())
            _rows[i]->Set(entries[i].first, entries[i].second);
    }
}

} // namespace Quellmark::Ui
