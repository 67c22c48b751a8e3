/*
 * Declares the passive side of a membership card. Data comes in through the setters as ready-made
 * strings and flags, so prices, days and amounts are worked out by the caller. The button, the red
 * dot and the countdown are handed out instead, for the presenter to drive directly.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/MembershipTier.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
class RectTransform;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CountdownView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

// One membership's card. Every element may be missing; what acts on a missing one does nothing.
class MembershipItemView final : public Engine::TemplateBound<MembershipItemView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MembershipItemView> Declared{"Quellmark.Ui",
                                                                                    "MembershipItemView"};

    // The implementation lists each handle below under its name; a new handle must be added there
    // too, or it is not bound.
    static void DescribeReferences(Engine::ReferenceList<MembershipItemView>& list);

    // The tier's badge, its name and its perk.
    void SetTier(MembershipTier tier, std::string name, std::string perk);
    // True shows the purchased panel and hides the price, the guide and the not purchased panel;
    // false does the reverse.
    void SetPurchasedState(bool purchased);
    void SetPriceText(std::string text);
    void SetRemainingDaysText(std::string text);
    // The text's object is hidden while the text is empty.
    void SetClaimStateText(std::string text);
    void SetGemAmounts(std::string immediateGem, std::string dailyGem, std::string totalGem);
    void SetActionButtonInteractable(bool interactable);
    // Independent of the overlay for the immediate reward: neither call changes the other, and
    // SetPurchasedState changes neither.
    void SetClaimedOverlayVisible(bool visible);
    void SetImmediateClaimedOverlayVisible(bool visible);

    // This and the next two getters return the handle itself, which is empty when the card lacks
    // the element, so test it before use.
    const Engine::Handle<Engine::Ui::Button>& ActionButton() const { return _actionButton; }
    const Engine::Handle<RedDotView>& ClaimRewardRedDot() const { return _claimRewardRedDot; }
    const Engine::Handle<CountdownView>& Countdown() const { return _countdown; }

private:
    Engine::Handle<Engine::Ui::RectTransform> _notPurchasedPanel;
    Engine::Handle<Engine::Ui::Label> _priceText;
    Engine::Handle<Engine::Ui::RectTransform> _purchaseGuidePanel;
    Engine::Handle<Engine::Ui::RectTransform> _purchasedPanel;
    Engine::Handle<Engine::Ui::Label> _remainingDaysText;
    Engine::Handle<Engine::Ui::Label> _claimStateText;
    Engine::Handle<Engine::Ui::RectTransform> _claimedOverlay;
    Engine::Handle<Engine::Ui::RectTransform> _immediateClaimedOverlay;
    Engine::Handle<Engine::Ui::Button> _actionButton;
    Engine::Handle<RedDotView> _claimRewardRedDot;
    Engine::Handle<Engine::Ui::Label> _immediateGemText;
    Engine::Handle<Engine::Ui::Label> _dailyGemText;
    Engine::Handle<Engine::Ui::Label> _totalGemText;
    // SetTier shows one of these two badges and hides the other.
    Engine::Handle<Engine::Ui::Image> _vipBadgeImage;
    Engine::Handle<Engine::Ui::Image> _vvipBadgeImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _perkText;
    Engine::Handle<CountdownView> _countdown;
};

} // namespace Quellmark::Ui
