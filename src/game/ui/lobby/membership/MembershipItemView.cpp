/*
 * Writes the presenter's decisions into the scene elements of one membership card.
 * DescribeReferences ties names to the handles, and the setters then show, hide or fill what those
 * handles point to. The view keeps no state of its own about the membership: each setter touches
 * only its own elements, so a caller that changes state must call every setter the new state
 * affects.
 */
#include "game/ui/lobby/membership/MembershipItemView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/time/CountdownView.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<MembershipItemView> registrar{"MembershipItemView"};

// Switches the scene object that carries the element rather than the element itself. An empty
// handle is skipped, which lets the setters pass optional references without testing them first.
template <typename T>
void ShowObject(const Engine::Handle<T>& element, bool shown)
{
    if (element)
        element->Owner().SetActive(shown);
}

} // namespace

// Each reference is optional, so a card may leave out elements it does not use; the setters and
// the users of the getters must expect empty handles.
void MembershipItemView::DescribeReferences(Engine::ReferenceList<MembershipItemView>& list)
{
    list.Optional("notPurchasedPanel", &MembershipItemView::_notPurchasedPanel);
    list.Optional("priceText", &MembershipItemView::_priceText);
    list.Optional("purchaseGuidePanel", &MembershipItemView::_purchaseGuidePanel);
    list.Optional("purchasedPanel", &MembershipItemView::_purchasedPanel);
    list.Optional("remainingDaysText", &MembershipItemView::_remainingDaysText);
    list.Optional("claimStateText", &MembershipItemView::_claimStateText);
    list.Optional("claimedOverlay", &MembershipItemView::_claimedOverlay);
    list.Optional("immediateClaimedOverlay", &MembershipItemView::_immediateClaimedOverlay);
    list.Optional("actionButton", &MembershipItemView::_actionButton);
    list.Optional("claimRewardRedDot", &MembershipItemView::_claimRewardRedDot);
    list.Optional("immediateGemText", &MembershipItemView::_immediateGemText);
    list.Optional("dailyGemText", &MembershipItemView::_dailyGemText);
    list.Optional("totalGemText", &MembershipItemView::_totalGemText);
    list.Optional("vipBadgeImage", &MembershipItemView::_vipBadgeImage);
    list.Optional("vvipBadgeImage", &MembershipItemView::_vvipBadgeImage);
    list.Optional("nameText", &MembershipItemView::_nameText);
    list.Optional("perkText", &MembershipItemView::_perkText);
    list.Optional("countdown", &MembershipItemView::_countdown);
}

void MembershipItemView::SetTier(MembershipTier tier, std::string name, std::string perk)
{
    // The two conditions are opposites, so one badge at most is shown. Any tier other than Vvip
    // gets the VIP badge.
    ShowObject(_vipBadgeImage, tier != MembershipTier::Vvip);
    ShowObject(_vvipBadgeImage, tier == MembershipTier::Vvip);
    SetPlainText(_nameText, std::move(name));
    SetPlainText(_perkText, std::move(perk));
}

// Swaps the two halves of the card in one call. The price label is switched along with the panel,
// so it is hidden after a purchase even where it is not placed inside that panel. The claim
// overlays and the action button are left as they were.
void MembershipItemView::SetPurchasedState(bool purchased)
{
    ShowObject(_notPurchasedPanel, !purchased);
    ShowObject(_purchaseGuidePanel, !purchased);
    ShowObject(_priceText, !purchased);
    ShowObject(_purchasedPanel, purchased);
}

void MembershipItemView::SetPriceText(std::string text)
{
    SetPlainText(_priceText, std::move(text));
}

void MembershipItemView::SetRemainingDaysText(std::string text)
{
    SetPlainText(_remainingDaysText, std::move(text));
}

void MembershipItemView::SetClaimStateText(std::string text)
{
    // The emptiness test has to come before the text is moved from on the next line.
    ShowObject(_claimStateText, !text.empty());
    SetPlainText(_claimStateText, std::move(text));
}

// The amounts arrive as finished strings. The first two go through SetPlainText, while the total
// goes straight to the label's SetText because of its sprite markup.
void MembershipItemView::SetGemAmounts(std::string immediateGem, std::string dailyGem, std::string totalGem)
{
    SetPlainText(_immediateGemText, std::move(immediateGem));
    SetPlainText(_dailyGemText, std::move(dailyGem));
    // The total carries the gem's inline sprite.
    if (_totalGemText)
        _totalGemText->SetText(std::move(totalGem));
}

// Changes only whether the button reacts; its object stays shown or hidden as it was.
void MembershipItemView::SetActionButtonInteractable(bool interactable)
{
    if (_actionButton)
        _actionButton->SetInteractable(interactable);
}

void MembershipItemView::SetClaimedOverlayVisible(bool visible)
{
    ShowObject(_claimedOverlay, visible);
}

void MembershipItemView::SetImmediateClaimedOverlayVisible(bool visible)
{
    ShowObject(_immediateClaimedOverlay, visible);
}

} // namespace Quellmark::Ui
