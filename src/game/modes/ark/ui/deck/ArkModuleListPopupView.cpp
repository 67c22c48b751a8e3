/*
 * Lets the presenter reach the three sections of the module list by enum value, and shows or hides
 * each as a whole. The lists and headers are optional references, so List can return an empty
 * handle and its callers test it.
 */
#include "game/modes/ark/ui/deck/ArkModuleListPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/ark/ui/lobby/ArkListLayoutRebuilder.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/lists/CellListView.h"

namespace Quellmark::Ui {

void ArkModuleListPopupView::DescribeReferences(Engine::ReferenceList<ArkModuleListPopupView>& list)
{
    list.Optional("closeButton", &ArkModuleListPopupView::_closeButton);
    list.Optional("ownedContent", &ArkModuleListPopupView::_ownedContent);
    list.Optional("notOwnedContent", &ArkModuleListPopupView::_notOwnedContent);
    list.Optional("banContent", &ArkModuleListPopupView::_banContent);
    list.Optional("ownedHeader", &ArkModuleListPopupView::_ownedHeader);
    list.Optional("notOwnedHeader", &ArkModuleListPopupView::_notOwnedHeader);
    list.Optional("banHeader", &ArkModuleListPopupView::_banHeader);
    list.Optional("scrollContent", &ArkModuleListPopupView::_scrollContent);
}

Engine::Handle<Engine::Ui::Button> ArkModuleListPopupView::BackgroundCloseButton() const
{
    // The background belongs to the popup frame on the same object and is looked up at each call;
    // without a frame the handle is empty.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

Engine::Handle<CellListView> ArkModuleListPopupView::List(Section section) const
{
    switch (section)
    {
    case Section::Owned: return _ownedContent;
    case Section::NotOwned: return _notOwnedContent;
    case Section::Banned: return _banContent;
    }
    // Reached just for a value outside the three sections.
    return {};
}

void ArkModuleListPopupView::SetSectionShown(Section section, bool shown)
{
    // Whatever is neither Owned nor NotOwned takes the ban header, so a new section needs a branch
    // here as well as a case in List.
    const auto& header = section == Section::Owned      ? _ownedHeader
                         : section == Section::NotOwned ? _notOwnedHeader
                                                        : _banHeader;
    SetPartActive(header, shown);
    // The header has been set by now, so a section without a list still shows or hides its header.
    if (auto list = List(section))
        SetPartActive(list->OwnerHandle(), shown);
}

void ArkModuleListPopupView::RebuildLayout()
{
    if (_scrollContent)
        ArkListLayoutRebuilder::Rebuild(_scrollContent->GetComponent<Engine::Ui::RectTransform>());
}

} // namespace Quellmark::Ui
