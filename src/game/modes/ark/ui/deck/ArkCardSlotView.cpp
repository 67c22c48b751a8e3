/*
 * Draws one card cell and passes its taps on. SetCard and SetEmpty replace the content and also
 * hide the count badge and the next-equip highlight, so SetCount and SetNextEquipHighlight have to
 * be called after them. The overlays set by SetState are left alone by a change of card and need
 * their own call. Pictures arrive later than the rest, and a counter raised with each change of
 * content tells a late one that it is no longer wanted.
 */
#include "game/modes/ark/ui/deck/ArkCardSlotView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/modes/ark/ui/deck/ArkCardTextColors.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkCardSlotView> registrar{"ArkCardSlotView"};
} // namespace

void ArkCardSlotView::DescribeReferences(Engine::ReferenceList<ArkCardSlotView>& list)
{
    list.Optional("cardIconImage", &ArkCardSlotView::_cardIconImage);
    list.Optional("cardNameText", &ArkCardSlotView::_cardNameText);
    list.Optional("cardDescriptionText", &ArkCardSlotView::_cardDescriptionText);
    list.Optional("cardRankText", &ArkCardSlotView::_cardRankText);
    list.Optional("lockOverlay", &ArkCardSlotView::_lockOverlay);
    list.Optional("equippedOverlay", &ArkCardSlotView::_equippedOverlay);
    list.Optional("unavailableOverlay", &ArkCardSlotView::_unavailableOverlay);
    list.Optional("unavailableText", &ArkCardSlotView::_unavailableText);
    list.Optional("nextEquipOverlay", &ArkCardSlotView::_nextEquipOverlay);
    list.Optional("button", &ArkCardSlotView::_button);
    list.Optional("infoButton", &ArkCardSlotView::_infoButton);
    list.Optional("normalCardVisual", &ArkCardSlotView::_normalCardVisual);
    list.Optional("chainCardVisual", &ArkCardSlotView::_chainCardVisual);
    list.Optional("promotionCardVisual", &ArkCardSlotView::_promotionCardVisual);
    list.Optional("countBadge", &ArkCardSlotView::_countBadge);
    list.Optional("countText", &ArkCardSlotView::_countText);
}

void ArkCardSlotView::Awake()
{
    // Only the buttons are connected here. The callbacks are read at the moment of a tap, so Bind
    // and BindInfo may come before or after this.
    ButtonBinding::Bind(_button, {this, &ArkCardSlotView::OnClicked});
    ButtonBinding::Bind(_infoButton, {this, &ArkCardSlotView::OnInfoClicked});
}

// Cells are filled before they wake, so the description's glossary is found on first need.
GlossaryLinkTextView* ArkCardSlotView::Glossary()
{
    if (!_cardDescriptionGlossary && _cardDescriptionText)
        _cardDescriptionGlossary = _cardDescriptionText->Owner().GetComponent<GlossaryLinkTextView>();
    // Null when the description has no glossary; SetTextOrFallback is therefore always given the
    // plain label too.
    return _cardDescriptionGlossary.TryGet();
}

void ArkCardSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &ArkCardSlotView::OnClicked});
    ButtonBinding::Unbind(_infoButton, {this, &ArkCardSlotView::OnInfoClicked});
    // Emptied so that the cell no longer holds on to the functions its screen gave it.
    _onClicked = {};
    _onInfoClicked = {};
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ArkCardSlotView::Bind(std::int32_t callbackArgument, Engine::Callback<void(std::int32_t)> onClicked)
{
    // Argument and callback are replaced together, so a reused cell never reports its old argument
    // to a new listener.
    _callbackArgument = callbackArgument;
    _onClicked = std::move(onClicked);
}

void ArkCardSlotView::BindInfo(Engine::Callback<void(std::int32_t)> onInfoClicked)
{
    _onInfoClicked = std::move(onInfoClicked);
}

void ArkCardSlotView::SetCard(std::int32_t cardId, ArkCardType cardType, std::int32_t cardRank, std::string cardName,
                              std::string description, std::vector<GlossaryRuntimeTerm> contextTerms,
                              std::string iconAddress)
{
    _cardId = cardId;
    // SetEmpty hides the info button, so a cell that is filled again has to bring it back.
    if (_infoButton)
        SetPartActive(_infoButton->OwnerHandle(), true);
    SetPartActive(_countBadge, false);
    SetNextEquipHighlight(false);
    // Chain cards have no text colour of their own and take the normal one, even where they wear
    // the chain look.
    const auto colour = cardType == ArkCardType::Promotion ? ArkCardTextColors::Promotion : ArkCardTextColors::Normal;
    SetPlainText(_cardNameText, std::move(cardName));
    if (_cardNameText)
        _cardNameText->SetColor(colour);
    GlossaryLinkTextView::SetTextOrFallback(Glossary(), _cardDescriptionText.TryGet(), std::move(description),
                                            std::move(contextTerms));
    SetPlainText(_cardRankText, std::to_string(cardRank));
    if (_cardRankText)
        _cardRankText->SetColor(colour);
    ShowVisual(cardType);
    // Raised before the early returns below, so that a card without a picture also outdates a
    // running load. If card A loads as 1 and card B without an address raises the counter to 2, A
    // comes back with 1 and is dropped.
    const auto generation = ++_iconLoadGeneration;
    if (!_cardIconImage)
        return;
    if (iconAddress.empty())
    {
        _cardIconImage->SetSprite(nullptr);
        SetPartActive(_cardIconImage->OwnerHandle(), false);
        return;
    }
    (void)LoadIconAsync(std::move(iconAddress), generation);
}

// A chain card in a cell without a chain look wears the normal one.
void ArkCardSlotView::ShowVisual(ArkCardType cardType)
{
    const bool chain = cardType == ArkCardType::Chain && _chainCardVisual;
    const bool promotion = cardType == ArkCardType::Promotion;
    SetPartActive(_chainCardVisual, chain);
    SetPartActive(_promotionCardVisual, promotion);
    // The normal look is what remains after the other two, so any further card kind would wear it
    // as well.
    SetPartActive(_normalCardVisual, !chain && !promotion);
}

void ArkCardSlotView::SetEmpty()
{
    // Zero stands for no card: HasCard() tests for it, and OnInfoClicked stays silent on it.
    _cardId = 0;
    // An empty slot has nothing to tell of.
    if (_infoButton)
        SetPartActive(_infoButton->OwnerHandle(), false);
    SetPartActive(_countBadge, false);
    SetNextEquipHighlight(false);
    // A picture still loading for the removed card must not appear in the emptied cell.
    ++_iconLoadGeneration;
    if (_cardIconImage)
    {
        _cardIconImage->SetSprite(nullptr);
        SetPartActive(_cardIconImage->OwnerHandle(), false);
    }
    SetPlainText(_cardNameText, {});
    GlossaryLinkTextView::SetTextOrFallback(Glossary(), _cardDescriptionText.TryGet(), {});
    SetPlainText(_cardRankText, {});
    SetPartActive(_normalCardVisual, false);
    SetPartActive(_chainCardVisual, false);
    SetPartActive(_promotionCardVisual, false);
}

void ArkCardSlotView::SetState(bool locked, bool equipped, bool available, std::string unavailableReason)
{
    _locked = locked;
    _available = available;
    _unavailableReason = std::move(unavailableReason);
    SetPartActive(_lockOverlay, locked);
    SetPartActive(_equippedOverlay, equipped);
    // The lock goes first: a slot both locked and unavailable shows only the lock overlay. Its
    // reason is still stored, so UnavailableReason() can return a text that the cell does not
    // show.
    const bool showUnavailable = !available && !locked;
    SetPartActive(_unavailableOverlay, showUnavailable);
    SetPlainText(_unavailableText, showUnavailable ? _unavailableReason : std::string());
}

void ArkCardSlotView::SetCount(std::int32_t count)
{
    // Counts of 0 and 1 hide the badge, and 2 is the first to show. While hidden, the text keeps
    // its last number, which is rewritten before it can be seen again.
    const bool shown = count >= CountBadgeThreshold;
    SetPartActive(_countBadge, shown);
    if (shown)
        SetPlainText(_countText, std::to_string(count));
}

void ArkCardSlotView::SetNextEquipHighlight(bool show)
{
    SetPartActive(_nextEquipOverlay, show);
}

bool ArkCardSlotView::IsNextEquipHighlighted() const
{
    // Read from the overlay itself rather than from a flag, so a cell without that overlay never
    // counts as highlighted.
    return _nextEquipOverlay && _nextEquipOverlay->IsActiveSelf();
}

// A tap may refresh the popup, which binds this cell anew; the callback is copied before it runs.
void ArkCardSlotView::OnClicked()
{
    if (auto callback = _onClicked)
        callback(_callbackArgument);
}

void ArkCardSlotView::OnInfoClicked()
{
    if (_cardId == 0)
        return;
    // Copied before the call, as in OnClicked; a cell without a listener ignores the tap.
    if (auto callback = _onInfoClicked)
        callback(_cardId);
}

Engine::Task<> ArkCardSlotView::LoadIconAsync(std::string address, std::int32_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), "icon", std::move(address),
                                                      DestroyToken());
    // Compared by number and not by address, so that of two loads for the same picture only the
    // later one lands.
    if (!IsAlive() || generation != _iconLoadGeneration || !_cardIconImage)
        co_return;
    // A picture that is not found shows nothing, not the card that the cell held before.
    const bool found = static_cast<bool>(sprite);
    _cardIconImage->SetSprite(std::move(sprite));
    // SetEmpty, or a card without an address, may have switched the image's object off, so a found
    // picture has to switch it on again.
    SetPartActive(_cardIconImage->OwnerHandle(), found);
}

} // namespace Quellmark::Ui
