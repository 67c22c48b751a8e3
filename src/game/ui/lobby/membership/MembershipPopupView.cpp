/*
 * Binds the popup's close button and its two cards by name, each optional, so the popup presenter
 * must check a card before using it.
 */
#include "game/ui/lobby/membership/MembershipPopupView.h"

#include "engine/ui/Button.h"
#include "game/ui/lobby/membership/MembershipItemView.h"

namespace Quellmark::Ui {

void MembershipPopupView::DescribeReferences(Engine::ReferenceList<MembershipPopupView>& list)
{
    list.Optional("closeButton", &MembershipPopupView::_closeButton);
    list.Optional("vvipCard", &MembershipPopupView::_vvipCard);
    list.Optional("vipCard", &MembershipPopupView::_vipCard);
}

} // namespace Quellmark::Ui
