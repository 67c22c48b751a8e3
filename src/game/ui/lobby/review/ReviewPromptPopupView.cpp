/*
 * Ties the layout's named parts to the view's handles, lists the stars and switches the two action
 * buttons. Each reference is optional, so a handle is tested before it is used.
 */
#include "game/ui/lobby/review/ReviewPromptPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/lobby/review/ReviewStarButton.h"

namespace Quellmark::Ui {

void ReviewPromptPopupView::DescribeReferences(Engine::ReferenceList<ReviewPromptPopupView>& list)
{
    list.Optional("closeButton", &ReviewPromptPopupView::_closeButton);
    list.Optional("star0", &ReviewPromptPopupView::_star0);
    list.Optional("star1", &ReviewPromptPopupView::_star1);
    list.Optional("star2", &ReviewPromptPopupView::_star2);
    list.Optional("star3", &ReviewPromptPopupView::_star3);
    list.Optional("star4", &ReviewPromptPopupView::_star4);
    list.Optional("inquiryButton", &ReviewPromptPopupView::_inquiryButton);
    list.Optional("storeButton", &ReviewPromptPopupView::_storeButton);
}

// Builds a new list on each call and leaves out empty handles, so entries close up: without star1,
// star2 becomes entry 1.
std::vector<Engine::Handle<ReviewStarButton>> ReviewPromptPopupView::Stars() const
{
    std::vector<Engine::Handle<ReviewStarButton>> stars;
    for (const auto* star : {&_star0, &_star1, &_star2, &_star3, &_star4})
        if (*star)
            stars.push_back(*star);
    return stars;
}

// The flags are independent: two false values hide both buttons. The whole object is switched, not
// just whether it can be tapped.
void ReviewPromptPopupView::SetActionButtons(bool showInquiry, bool showStore)
{
    if (_inquiryButton)
        _inquiryButton->Owner().SetActive(showInquiry);
    if (_storeButton)
        _storeButton->Owner().SetActive(showStore);
}

} // namespace Quellmark::Ui
