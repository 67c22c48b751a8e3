/*
 * Takes one two-sided candidate cell through its cycle. Bind stores the tap callback and puts the
 * cell in a hidden, face-down pose, the content setters fill its texts, frames and icon, and
 * PlayAppearAsync and FlipOpenAsync then show it and turn it over. PlaySelectToTargetAsync shrinks
 * it away to a target, and RestoreFromSelect brings it back to the stored rest position. The
 * tweens are owned by the cell, so one KillAll stops them before a pose is written. The animations
 * check a lifetime watch after their waits, as the cell may be destroyed meanwhile.
 */
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/modes/ark/ui/deck/ArkCardTextColors.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

#include <cmath>
#include <numbers>

namespace Quellmark::Ui {

using Engine::Ease;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector2;

namespace {

const Engine::TemplateClassRegistrar<ArkGachaSlotView> registrar{"ArkGachaSlotView"};

// Card and module icons load under this same key, as the cell has a single icon image.
constexpr std::string_view IconSlotKey = "icon";

void Show(const Engine::Handle<Engine::SceneObject>& part, bool shown)
{
    if (part)
        part->SetActive(shown);
}

} // namespace

void ArkGachaSlotView::DescribeReferences(Engine::ReferenceList<ArkGachaSlotView>& list)
{
    // Parts are optional, so a template may leave some out; the methods below test a handle before
    // they use it.
    list.Optional("iconImage", &ArkGachaSlotView::_iconImage);
    list.Optional("nameText", &ArkGachaSlotView::_nameText);
    list.Optional("descText", &ArkGachaSlotView::_descText);
    list.Optional("descGlossary", &ArkGachaSlotView::_descGlossary);
    list.Optional("rankText", &ArkGachaSlotView::_rankText);
    list.Optional("backSide", &ArkGachaSlotView::_backSide);
    list.Optional("frontSide", &ArkGachaSlotView::_frontSide);
    list.Optional("button", &ArkGachaSlotView::_button);
    list.Optional("infoButton", &ArkGachaSlotView::_infoButton);
    list.Optional("canvasGroup", &ArkGachaSlotView::_canvasGroup);
    list.Optional("moduleFrame", &ArkGachaSlotView::_moduleFrame);
    list.Optional("cardFrame", &ArkGachaSlotView::_cardFrame);
    list.Optional("normalCardFrame", &ArkGachaSlotView::_normalCardFrame);
    list.Optional("chainCardFrame", &ArkGachaSlotView::_chainCardFrame);
    list.Optional("promotionCardFrame", &ArkGachaSlotView::_promotionCardFrame);
}

// Only the two durations are carried over. The members not named here start from their header
// defaults, so a copy has index -1, no callbacks and no sprite scope of its own until it is bound
// and filled.
ArkGachaSlotView::ArkGachaSlotView(const ArkGachaSlotView& other)
    : TemplateBound(other)
    , _fadeInDuration(other._fadeInDuration)
    , _scaleInDuration(other._scaleInDuration)
{}

void ArkGachaSlotView::RemapReferences(const Engine::CloneMap& map)
{
    TemplateBound::RemapReferences(map);
    // The rect is not among the described references, so it is emptied here and looked up again on
    // the clone's own object.
    _rect = {};
}

void ArkGachaSlotView::Awake()
{
    if (!_canvasGroup)
        _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    // A label that links its glossary terms carries the glossary view itself.
    if (!_descGlossary && _descText)
        _descGlossary = _descText->Owner().GetComponent<GlossaryLinkTextView>();
    if (!_rect)
        _rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // A cell placed before it woke has already had its rect moved, so this reads back the placed
    // position, not the authored one.
    if (_rect)
        _restAnchoredPosition = _rect->AnchoredPosition();
    ButtonBinding::Bind(_button, {this, &ArkGachaSlotView::OnPickClicked});
    ButtonBinding::Bind(_infoButton, {this, &ArkGachaSlotView::OnInfoClicked});
}

void ArkGachaSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &ArkGachaSlotView::OnPickClicked});
    ButtonBinding::Unbind(_infoButton, {this, &ArkGachaSlotView::OnInfoClicked});
    UiAnimationUtility::KillAll(this);
    _sprites.reset();
}

void ArkGachaSlotView::OnPickClicked()
{
    // The callback is copied first because its handler may bind this cell again, which would
    // replace the member while it is still running.
    if (auto callback = _onClicked)
        callback(_slotIndex);
}

void ArkGachaSlotView::OnInfoClicked()
{
    if (auto callback = _onInfoClicked)
        callback(_slotIndex);
}

void ArkGachaSlotView::Bind(std::int32_t slotIndex, Engine::Callback<void(std::int32_t)> onClicked)
{
    // Bind ends in the face-down reset, so it must come before the cell is made interactable or
    // animated; called later, it would undo both.
    _slotIndex = slotIndex;
    _onClicked = std::move(onClicked);
    ResetToFaceDown();
}

// The detail button shows only while something hears it.
void ArkGachaSlotView::BindInfo(Engine::Callback<void(std::int32_t)> onInfoClicked)
{
    _onInfoClicked = std::move(onInfoClicked);
    if (_infoButton)
        _infoButton->Owner().SetActive(static_cast<bool>(_onInfoClicked));
}

void ArkGachaSlotView::ResetToFaceDown()
{
    // Running tweens go first, or their next step would overwrite the pose set below.
    UiAnimationUtility::KillAll(this);
    SetYAngle(_backSide, 0);
    Show(_backSide, true);
    // At 90 degrees the front has zero width, ready for the second half of a flip.
    SetYAngle(_frontSide, BackFlipYAngle);
    Show(_frontSide, false);
    if (_canvasGroup)
    {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetBlocksInput(false);
    }
    Owner().Transform().SetLocalScale({HiddenScale, HiddenScale});
    if (_rect)
        _rect->SetAnchoredPosition(_restAnchoredPosition);
    // PlayAppearAsync lets input through again but leaves the button alone, so the owner must call
    // SetInteractable(true) before a pick can be tapped.
    SetInteractable(false);
}

void ArkGachaSlotView::SetCardContent(std::string iconAddress, std::string displayName, std::string description,
                                      const std::vector<GlossaryRuntimeTerm>* contextTerms, ArkCardType cardType,
                                      std::int32_t rank)
{
    const bool promotion = cardType == ArkCardType::Promotion;
    const auto colour = promotion ? ArkCardTextColors::Promotion : ArkCardTextColors::Normal;
    if (_nameText)
    {
        _nameText->SetText(std::move(displayName));
        _nameText->SetColor(colour);
    }
    SetDescription(std::move(description), contextTerms);
    if (_rankText)
    {
        // A module shown earlier in this cell has hidden the rank, so a card turns it on again.
        _rankText->Owner().SetActive(true);
        _rankText->SetText(std::to_string(rank));
        _rankText->SetColor(colour);
    }
    Show(_cardFrame, true);
    Show(_moduleFrame, false);
    Show(_promotionCardFrame, promotion);
    // A chain card without a chain frame falls back to the normal one: chain is then false,
    // promotion is false too, and the normal frame shows.
    const bool chain = cardType == ArkCardType::Chain && _chainCardFrame;
    Show(_chainCardFrame, chain);
    Show(_normalCardFrame, !promotion && !chain);
    LoadIcon(std::move(iconAddress));
}

void ArkGachaSlotView::SetModuleContent(std::string iconAddress, std::string displayName, std::string description)
{
    if (_nameText)
    {
        _nameText->SetText(std::move(displayName));
        _nameText->SetColor(ArkCardTextColors::Module);
    }
    SetDescription(std::move(description), nullptr);
    if (_rankText)
        _rankText->Owner().SetActive(false);
    Show(_moduleFrame, true);
    // The cell may have shown a card before, so every card frame is switched off, not just the
    // last one used.
    for (const auto* frame : {&_cardFrame, &_normalCardFrame, &_chainCardFrame, &_promotionCardFrame})
        Show(*frame, false);
    LoadIcon(std::move(iconAddress));
}

void ArkGachaSlotView::SetDescription(std::string description, const std::vector<GlossaryRuntimeTerm>* contextTerms)
{
    GlossaryLinkTextView::SetTextOrFallback(_descGlossary.TryGet(), _descText.TryGet(), std::move(description),
                                            contextTerms ? *contextTerms : std::vector<GlossaryRuntimeTerm>{});
}

// A later content overtakes a load still under way.
void ArkGachaSlotView::LoadIcon(std::string address)
{
    // The number goes up even for an empty address, so clearing the icon also cancels the effect
    // of a load that is still running.
    const auto generation = ++_iconLoadGeneration;
    // The old picture is hidden at once, so it never stands beside the new name while the new one
    // loads.
    if (_iconImage)
        _iconImage->Owner().SetActive(false);
    if (address.empty())
        return;
    // The condition tests the lifetime before it reads the member, as the cell may be gone when
    // the sprite arrives. If a first load took generation 1 and a second took 2, the first finds 1
    // against 2 and is dropped.
    ViewSprites::ShowOnImage(
        _sprites, std::string(IconSlotKey), std::move(address), _iconImage,
        [life = Lifetime().Watch(), this, generation] { return !life.expired() && generation == _iconLoadGeneration; },
        DestroyToken());
}

// The engine draws in the plane: a turn about the vertical axis shows as the side's width.
void ArkGachaSlotView::SetYAngle(const Engine::Handle<Engine::SceneObject>& side, float degrees)
{
    if (!side)
        return;
    // The cosine gives the width: 0 degrees gives 1, 60 gives 0.5, and 90 or -90 gives a tiny
    // remainder that is rounded to exactly 0.
    const auto width = static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0));
    side->Transform().SetLocalScale({std::fabs(width) < 1e-4f ? 0.0f : width, 1});
}

Engine::Task<> ArkGachaSlotView::TurnAsync(Engine::Handle<Engine::SceneObject> side, float from, float to, bool easeIn)
{
    // The first half eases in and the second eases out, so the two read as one turn that is
    // fastest at the edge.
    auto tween = Tweens::Value(from, to, FlipHalfDuration, {this, [side](float angle) { SetYAngle(side, angle); }})
                     .SetEase(easeIn ? Ease::InQuad : Ease::OutQuad)
                     .SetUnscaled()
                     .SetOwner(this);
    co_await tween.Done();
}

Engine::Task<> ArkGachaSlotView::PlayAppearAsync(float delay)
{
    if (!_canvasGroup || !_rect)
        co_return;
    // The watch is taken before the first wait; after it, members may be touched only if the watch
    // has not expired.
    auto life = Lifetime().Watch();
    if (delay > 0)
        co_await Engine::RealDelay(delay);
    if (life.expired())
        co_return;
    auto fade = Engine::Ui::TweenAlpha(_canvasGroup, 1, _fadeInDuration).SetUnscaled().SetOwner(this);
    auto scale =
        Tweens::Scale(OwnerHandle(), {1, 1}, _scaleInDuration).SetEase(Ease::OutBack).SetUnscaled().SetOwner(this);
    // Both tweens are already running, so waiting for them in turn takes as long as the longer
    // one, 0.25 seconds by default, not the sum.
    co_await fade.Done();
    co_await scale.Done();
    if (life.expired())
        co_return;
    // The end values are written outright, and the cell takes input only from here on.
    _canvasGroup->SetAlpha(1);
    _canvasGroup->SetBlocksInput(true);
    Owner().Transform().SetLocalScale({1, 1});
}

Engine::Task<> ArkGachaSlotView::FlipOpenAsync(float delay)
{
    if (!_backSide || !_frontSide)
        co_return;
    auto life = Lifetime().Watch();
    if (delay > 0)
        co_await Engine::RealDelay(delay);
    // The sides are tested again because either may have been destroyed during the delay.
    if (life.expired() || !_backSide || !_frontSide)
        co_return;
    co_await TurnAsync(_backSide, 0, BackFlipYAngle, true);
    if (life.expired() || !_backSide || !_frontSide)
        co_return;
    // The sides are swapped while both are edge-on with zero width, so the change is not seen.
    _backSide->SetActive(false);
    _frontSide->SetActive(true);
    SetYAngle(_frontSide, FrontFlipStartYAngle);
    co_await TurnAsync(_frontSide, FrontFlipStartYAngle, 0, false);
    if (!life.expired())
        SetYAngle(_frontSide, 0);
}

Engine::Task<> ArkGachaSlotView::PlaySelectToTargetAsync(Engine::Handle<Engine::Ui::RectTransform> target,
                                                         float duration)
{
    if (!_rect || !target)
        co_return;
    auto life = Lifetime().Watch();
    // The start is remembered before the flight moves the rect, so RestoreFromSelect can put the
    // cell back.
    _restAnchoredPosition = _rect->AnchoredPosition();
    // The flight ends where the target stands, told in the cell's anchored terms.
    Vector2 end = _restAnchoredPosition;
    if (const auto parent = Owner().Parent())
    {
        // Local positions give the distance, which is then added to the anchored start. With the
        // target at (300, -400), the cell at (100, 50) and a rest position of (20, 10), the flight
        // ends at (220, -440). Without a parent the cell shrinks and fades where it is.
        const auto local = parent->Transform().InverseTransformPoint(target->Owner().Transform().Position());
        const auto from = Owner().Transform().LocalPosition();
        end = _restAnchoredPosition + Vector2{local.X - from.X, local.Y - from.Y};
    }
    auto scale = Tweens::Scale(OwnerHandle(), {SelectedScale, SelectedScale}, duration)
                     .SetEase(Ease::InQuad)
                     .SetUnscaled()
                     .SetOwner(this);
    auto move =
        Engine::Ui::TweenAnchoredPosition(_rect, end, duration).SetEase(Ease::InQuad).SetUnscaled().SetOwner(this);
    std::optional<Tween> fade;
    if (_canvasGroup)
        fade = Engine::Ui::TweenAlpha(_canvasGroup, 0, duration).SetEase(Ease::InQuad).SetUnscaled().SetOwner(this);
    co_await scale.Done();
    co_await move.Done();
    if (fade)
        co_await fade->Done();
    if (life.expired())
        co_return;
    Owner().Transform().SetLocalScale({SelectedScale, SelectedScale});
    if (_canvasGroup)
    {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetBlocksInput(false);
    }
}

// Undoes the scale, position, alpha and input of a pick, but leaves the sides and the button's
// interactable state as they are.
void ArkGachaSlotView::RestoreFromSelect()
{
    UiAnimationUtility::KillAll(this);
    Owner().Transform().SetLocalScale({1, 1});
    if (_rect)
        _rect->SetAnchoredPosition(_restAnchoredPosition);
    if (_canvasGroup)
    {
        _canvasGroup->SetAlpha(1);
        _canvasGroup->SetBlocksInput(true);
    }
}

void ArkGachaSlotView::SetInteractable(bool interactable)
{
    if (_button)
        _button->SetInteractable(interactable);
}

void ArkGachaSlotView::SetAnchoredPosition(Vector2 anchoredPosition)
{
    // The screen may place its cells before they have woken.
    if (!_rect)
        _rect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // The rest position moves along with the rect, or the next reset would send the cell back to
    // its former place.
    _restAnchoredPosition = anchoredPosition;
    if (_rect)
        _rect->SetAnchoredPosition(anchoredPosition);
}

bool ArkGachaSlotView::IsFaceUp() const
{
    // During a flip this turns true at the halfway swap, before the front has reached full width.
    return _frontSide && _frontSide->IsActiveSelf() && (!_backSide || !_backSide->IsActiveSelf());
}

bool ArkGachaSlotView::IsInteractable() const
{
    return _button && _button->IsInteractable();
}

} // namespace Quellmark::Ui
