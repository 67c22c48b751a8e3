/*
 * Shows one tab with its label and one of two overlays, and passes its taps to the callback given
 * last. SetData fills the whole tab, while SetSelected alone can switch the look later without
 * touching the label or callback.
 */
#include "game/ui/kit/probability/GachaProbabilityTabView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<GachaProbabilityTabView> registrar{"GachaProbabilityTabView"};

} // namespace

void GachaProbabilityTabView::DescribeReferences(Engine::ReferenceList<GachaProbabilityTabView>& list)
{
    list.Optional("button", &GachaProbabilityTabView::_button);
    list.Optional("label", &GachaProbabilityTabView::_label);
    list.Optional("selectedOverlay", &GachaProbabilityTabView::_selectedOverlay);
    list.Optional("unselectedOverlay", &GachaProbabilityTabView::_unselectedOverlay);
}

void GachaProbabilityTabView::SetData(std::string label, bool selected, Engine::Callback<void()> onClick)
{
    SetPlainText(_label, std::move(label));
    SetSelected(selected);
    _onClick = std::move(onClick);
    ButtonBinding::Bind(_button, {this, &GachaProbabilityTabView::OnClicked});
}

void GachaProbabilityTabView::SetSelected(bool selected)
{
    // Stored even when the template has neither overlay, so IsSelected stays right.
    _selected = selected;
    if (_selectedOverlay)
        _selectedOverlay->SetActive(selected);
    if (_unselectedOverlay)
        _unselectedOverlay->SetActive(!selected);
}

void GachaProbabilityTabView::OnClicked()
{
    // The copy keeps the callback alive if it calls SetData on this tab and so replaces the
    // member.
    if (auto callback = _onClick)
        callback();
}

void GachaProbabilityTabView::OnDestroy()
{
    // Names the same object and method as the Bind in SetData.
    ButtonBinding::Unbind(_button, {this, &GachaProbabilityTabView::OnClicked});
    _onClick = {};
}

} // namespace Quellmark
