/*
 * Plays tutorial lines on a speech panel. The service binds a line to the view, makes it visible,
 * types its text frame by frame and, for a line that waits, suspends until a tap or HideCurrent
 * completes the line's completion source. The view picks the slot whose key matches the speaker
 * and resizes and moves it for the line's anchor. Bind has to come before any text call, because
 * it chooses the label those calls write to. The service's typing text and completion source
 * decide what a tap does.
 */
#include "game/ui/tutorial/TutorialDialogService.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<TutorialDialogView> registrar{"TutorialDialogView"};

// Folds only the ASCII letters A to Z; other bytes, such as those of UTF-8 letters outside ASCII,
// must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

void TutorialDialogView::DescribeReferences(Engine::ReferenceList<TutorialDialogView>& list)
{
    list.Required("rootGroup", &TutorialDialogView::_rootGroup);
    list.Required("dimBackground", &TutorialDialogView::_dimBackground);
    list.Required("clickCatcher", &TutorialDialogView::_clickCatcher);
    list.Required("slots", &TutorialDialogView::_slots);
    // Without a top place, a line anchored at the top keeps the slot's default height and
    // position.
    list.Optional("topPlace", &TutorialDialogView::_topPlace);
}

void TutorialDialogView::Awake()
{
    _clickCatcher->AddListener({this, &TutorialDialogView::OnCatcherClicked});
    // Read before SetVisible writes other alphas into the same colour; this is the value a dimmed
    // line goes back to.
    _dimAlpha = _dimBackground->Color().A;
    CollectSlots();
}

void TutorialDialogView::OnDestroy()
{
    if (_clickCatcher)
        _clickCatcher->RemoveListener({this, &TutorialDialogView::OnCatcherClicked});
}

void TutorialDialogView::OnCatcherClicked()
{
    _clicked.Invoke();
}

void TutorialDialogView::CollectSlots()
{
    // Runs once, from Awake or the first Bind. A second pass would add every slot again and take
    // places already changed by a top line for the defaults.
    if (_slotsCollected)
        return;
    _slotsCollected = true;
    for (std::size_t i = 0; i < _slots->ChildCount(); ++i)
    {
        const auto child = _slots->Child(i);
        SpeakerSlot slot;
        slot.SpeakerKey = child->Name();
        slot.Container = child->GetComponent<Engine::Ui::RectTransform>();
        if (const auto body = child->FindChild("Body"))
            slot.BodyText = body->GetComponent<Engine::Ui::Label>();
        slot.NextMark = child->FindChild("Next");
        // A child without a rect is still stored, but Bind skips it.
        slot.DefaultAnchoredY = slot.Container ? slot.Container->AnchoredPosition().Y : 0;
        slot.TopAnchoredY = slot.DefaultAnchoredY;
        if (slot.Container)
            slot.DefaultHeight = slot.Container->Size().Y;
        if (slot.BodyText)
        {
            // FitHeight computes each layout from these stored defaults and not from the current
            // values, so repeated lines at the top do not shrink the slot's contents further each
            // time.
            slot.BodyRect = slot.BodyText->Owner().GetComponent<Engine::Ui::RectTransform>();
            if (slot.BodyRect)
            {
                slot.DefaultBodyPosition = slot.BodyRect->AnchoredPosition();
                slot.DefaultBodySize = slot.BodyRect->SizeDelta();
            }
        }
        if (const auto portrait = child->FindChild("Portrait"))
        {
            slot.Portrait = portrait->GetComponent<Engine::Ui::RectTransform>();
            if (slot.Portrait)
            {
                slot.DefaultPortraitPosition = slot.Portrait->AnchoredPosition();
                slot.DefaultPortraitScale = portrait->Transform().LocalScale();
            }
        }
        if (slot.Container)
        {
            // Gives an object's lower left and upper right corners, measured from the slot's
            // bottom left. With the slot's local minimum at (-300, -100), a corner at local (-280,
            // -60) becomes (20, 40).
            const auto box = [&slot](const Engine::SceneObject* object) -> std::pair<Engine::Vector2, Engine::Vector2> {
                const auto rect = object ? object->GetComponent<Engine::Ui::RectTransform>() : nullptr;
                if (!rect)
                    return {{0, 0}, {0, 0}};
                const auto corners = rect->WorldCorners();
                const auto min = slot.Container->LocalRect().Min();
                const auto low = slot.Container->WorldToLocal({corners[0].X, corners[0].Y});
                const auto high = slot.Container->WorldToLocal({corners[2].X, corners[2].Y});
                return {{low.X - min.X, low.Y - min.Y}, {high.X - min.X, high.Y - min.Y}};
            };
            const float width = slot.Container->Size().X;
            slot.PortraitLeft = slot.Portrait ? box(&slot.Portrait->Owner()).first.X : 0;
            // Without a tap mark the text may use the slot's whole width. Likewise, without a name
            // plate the default height below stands for its lower edge, so nothing is held back at
            // the top.
            slot.NextLeft = slot.NextMark ? box(slot.NextMark.Get()).first.X : width;
            const auto plate = child->FindChild("NamePlate");
            slot.PlateBottom = plate ? box(plate.Get()).first.Y : slot.DefaultHeight;
        }
        _speakerSlots.push_back(std::move(slot));
    }
}

// Turns the top place's upper edge into an anchored Y for the slot. If the parent spans 1600 from
// -800, the place's top is at 700, the slot is 300 high and its anchors and pivot are 0, the
// result is 700 + 800 - 0 - 300 = 1200, which puts the slot's top edge at 1500.
float TutorialDialogView::TopAnchoredYOf(const SpeakerSlot& slot) const
{
    // The top place marks where a slot's top edge stands, counted from the screen's top, so the slot is
    // placed from it again on every line: the canvas grows taller from 9:16 to 9:21, and a slot anchored
    // at the bottom would otherwise stand lower on the screen the taller it is.
    const auto* parentObject = slot.Container->Owner().ParentObject();
    const auto parent = parentObject ? parentObject->GetComponent<Engine::Ui::RectTransform>() : nullptr;
    if (!_topPlace || !parent)
        return slot.TopAnchoredY;
    const auto placeCorners = _topPlace->WorldCorners();
    const float placeTop = parent->WorldToLocal({placeCorners[1].X, placeCorners[1].Y}).Y;
    const auto parentRect = parent->LocalRect();
    const float pivot = slot.Container->Pivot().Y;
    // With stretched anchors the reference point lies between them in proportion to the pivot:
    // anchors 0.2 and 0.6 with pivot 0.5 give 0.4.
    const float anchor =
        slot.Container->AnchorMin().Y + (slot.Container->AnchorMax().Y - slot.Container->AnchorMin().Y) * pivot;
    const float height = slot.Container->Size().Y;
    return placeTop - parentRect.Min().Y - parentRect.Height * anchor - (1.0f - pivot) * height;
}

void TutorialDialogView::FitHeight(SpeakerSlot& slot, bool atTop) const
{
    // At the top the slot takes the top place's height, when it has one, so that it leaves the battle's
    // ring in view beneath it: the portrait shrinks with the slot, and the text keeps its distance from
    // the slot's top edge, where the name plate stands, and gives up height only below.
    const float topHeight = _topPlace ? _topPlace->Size().Y : 0;
    // A line that is not at the top takes the default height, which makes the ratio 1 and undoes
    // the changes of an earlier top line.
    const float height = atTop && topHeight > 0 && slot.DefaultHeight > 0 ? topHeight : slot.DefaultHeight;
    if (std::abs(slot.Container->Size().Y - height) > 0.001f)
        slot.Container->SetSizeWithCurrentAnchors(1, height);
    const float ratio = slot.DefaultHeight > 0 ? height / slot.DefaultHeight : 1.0f;
    const bool shorter = ratio < 1.0f;
    // The portrait's left margin scales with the slot: 20 at ratio 0.75 becomes 15, a shift of -5.
    const float portraitShift = shorter ? slot.PortraitLeft * ratio - slot.PortraitLeft : 0;
    if (slot.Portrait)
    {
        // The portrait keeps its left edge and shrinks from it, which frees width for the text.
        const float shrink = slot.DefaultPortraitScale.X - slot.DefaultPortraitScale.X * ratio;
        // Scaling works about the pivot, so the left edge would move inwards by the pivot's share
        // of the lost width. For a portrait 200 wide with pivot 0.5, scale 1 and ratio 0.75, the
        // loss is 50 and the shift is -25.
        const float pivotShift = shorter ? -shrink * slot.Portrait->Pivot().X * slot.Portrait->Size().X : 0;
        slot.Portrait->SetAnchoredPosition(
            {slot.DefaultPortraitPosition.X + pivotShift + portraitShift, slot.DefaultPortraitPosition.Y * ratio});
        slot.Portrait->Owner().Transform().SetLocalScale(
            {slot.DefaultPortraitScale.X * ratio, slot.DefaultPortraitScale.Y * ratio});
    }
    if (slot.BodyRect)
    {
        if (!shorter)
        {
            slot.BodyRect->SetAnchoredPosition(slot.DefaultBodyPosition);
            slot.BodyRect->SetSizeDelta(slot.DefaultBodySize);
            return;
        }
        // The text fills the slot between the shrunk portrait and the tap mark, below the name plate.
        const float gap = 16;
        const float portraitRight =
            slot.Portrait ? slot.PortraitLeft + slot.Portrait->Size().X * slot.DefaultPortraitScale.X * ratio : 0;
        // The text may move left into the freed width but never starts to the right of its default
        // place.
        const float left = std::min(slot.DefaultBodyPosition.X, portraitRight + gap);
        // Never less than left, so the width cannot become negative when the portrait reaches the
        // tap mark.
        const float right = std::max(left, slot.NextLeft - gap);
        const float bottom = slot.DefaultBodyPosition.Y * ratio;
        // Keeps the plate's distance from the slot's top edge. With a default height of 300, the
        // plate's lower edge at 240 and a new height of 225, the text ends at 225 - 60 - 4 = 161.
        const float top = height - (slot.DefaultHeight - slot.PlateBottom) - gap / 4;
        // Position and size are written as a lower left corner and an extent, which fits a label
        // whose anchors and pivot are at the slot's bottom left.
        slot.BodyRect->SetAnchoredPosition({left, bottom});
        slot.BodyRect->SetSizeDelta({right - left, std::max(0.0f, top - bottom)});
    }
}

void TutorialDialogView::Bind(const TutorialDialogLine& line)
{
    // Cleared first, so a line whose speaker has no slot leaves no label selected and the text
    // calls after it do nothing.
    _activeBody = {};
    _activeNextMark = {};
    CollectSlots();
    for (auto& slot : _speakerSlots)
    {
        // An empty speaker matches no slot, not even one with an empty key, so every slot with a
        // container is hidden.
        const bool matches = !line.SpeakerId.empty() && EqualsIgnoringCase(line.SpeakerId, slot.SpeakerKey);
        if (!slot.Container)
            continue;
        slot.Container->Owner().SetActive(matches);
        if (!matches)
            continue;
        _activeBody = slot.BodyText;
        _activeNextMark = slot.NextMark;
        // Must run before TopAnchoredYOf, which reads the slot's current height to place its top
        // edge.
        FitHeight(slot, line.Anchor == TutorialDialogAnchor::Top);
        if (line.Anchor == TutorialDialogAnchor::Top)
            slot.TopAnchoredY = TopAnchoredYOf(slot);
        const float target = line.Anchor == TutorialDialogAnchor::Top ? slot.TopAnchoredY : slot.DefaultAnchoredY;
        auto position = slot.Container->AnchoredPosition();
        if (std::abs(position.Y - target) > 0.001f)
            slot.Container->SetAnchoredPosition({position.X, target});
    }
}

void TutorialDialogView::SetBodyText(const std::string& text)
{
    if (!_activeBody)
        return;
    // Hides the characters before the text changes, so the new line does not appear with the count
    // left by the previous one.
    _activeBody->SetMaxVisibleCharacters(0);
    _activeBody->SetText(text);
}

void TutorialDialogView::SetVisibleCharacters(std::int32_t count)
{
    if (_activeBody)
        _activeBody->SetMaxVisibleCharacters(std::max(0, count));
}

void TutorialDialogView::SetVisible(bool visible, bool dimBackground, bool blockTouches)
{
    // A hidden panel never blocks touches, whatever the caller passes.
    _blocksTouches = blockTouches && visible;
    _rootGroup->SetAlpha(visible ? 1.0f : 0.0f);
    _rootGroup->SetBlocksInput(_blocksTouches);
    _rootGroup->SetInteractable(_blocksTouches);
    // The dim object is active whenever touches are blocked, and dimBackground then picks its
    // alpha: a blocking line without a dim keeps the object on at alpha 0.
    _dimBackground->Owner().SetActive(_blocksTouches);
    auto color = _dimBackground->Color();
    color.A = visible && dimBackground ? _dimAlpha : 0.0f;
    _dimBackground->SetColor(color);
    if (_activeNextMark)
        _activeNextMark->SetActive(_blocksTouches);
    if (!visible)
    {
        // Once hidden, the panel ignores text calls until the next Bind selects a slot.
        _activeBody = {};
        _activeNextMark = {};
    }
    Owner().SetActive(visible);
}

// Negative times become 0: a zero interval shows each line whole at once, and a zero lock lets the
// next tap advance.
TutorialDialogService::TutorialDialogService(float typeIntervalSeconds, float advanceLockSeconds)
    : _typeInterval(std::max(0.0f, typeIntervalSeconds))
    , _advanceLock(std::max(0.0f, advanceLockSeconds))
{}

TutorialDialogService::~TutorialDialogService()
{
    _lifetime.End();
    // Takes the click listener off a view that is still alive, so that it does not call a
    // destroyed service.
    SetView(nullptr);
}

void TutorialDialogService::SetView(ITutorialDialogView* view, Engine::OwnerRef viewOwner)
{
    // Goes through View() so that a view whose owner is gone is not touched. Removing before
    // adding also leaves a single listener when the same view is set twice.
    if (auto* old = View())
        old->Clicked().Remove({this, &TutorialDialogService::OnClicked});
    _view = view;
    _viewOwner = std::move(viewOwner);
    if (auto* current = View())
        current->Clicked().Add({this, &TutorialDialogService::OnClicked});
}

Engine::Task<> TutorialDialogService::ShowLineAsync(TutorialDialogLine line)
{
    if (!View())
        co_return;
    // The local copy keeps this line's source alive and serves as its identity: once the member
    // differs from it, the line has been hidden or replaced.
    auto advance = _advance = std::make_shared<Engine::CompletionSource<>>();
    _advanceArmed = false;
    // Bind goes first because SetVisible switches the tap mark that Bind selects.
    View()->Bind(line);
    View()->SetVisible(true, line.DimBackground, true);
    co_await TypeAsync(line.Text);
    // HideCurrent ended the line while it typed.
    if (advance->IsCompleted() || _advance != advance)
        co_return;
    // Armed only after typing, since a tap during typing completes the text instead of ending the
    // line.
    _advanceArmed = true;
    co_await advance->Task();
    // A different source in the member belongs to a newer line, which now owns the panel, so this
    // one leaves it as it is.
    if (_advance != advance && _advance)
        co_return;
    _advanceArmed = false;
    _advance.reset();
    if (View())
        View()->SetVisible(false, false, false);
}

// The task ends when the text is fully typed, and the panel then stays up without blocking touches
// until HideCurrent or another line changes it.
Engine::Task<> TutorialDialogService::ShowLineNoAdvanceAsync(TutorialDialogLine line)
{
    if (!View())
        co_return;
    // An older ShowLineAsync still typing finds its source gone and returns without hiding this
    // line.
    _advance.reset();
    _advanceArmed = false;
    View()->Bind(line);
    View()->SetVisible(true, line.DimBackground, false);
    co_await TypeAsync(line.Text);
}

void TutorialDialogService::HideCurrent()
{
    // The typing loop sees the empty value at its next frame and stops.
    _typing.reset();
    _advanceArmed = false;
    // The member is emptied before the source completes, so a waiter that resumes at once no
    // longer finds this line as the current one.
    if (auto advance = std::exchange(_advance, nullptr))
        advance->TrySetResult();
    if (View())
        View()->SetVisible(false, false, false);
}

// Ending a line with HideCurrent ends that line only: the loop goes on to the next. An empty list
// finishes at once.
Engine::Task<> TutorialDialogService::ShowSequenceAsync(std::vector<TutorialDialogLine> lines)
{
    for (auto& line : lines)
        co_await ShowLineAsync(std::move(line));
}

Engine::Task<> TutorialDialogService::TypeAsync(std::string text)
{
    _typing = text;
    // A newer line fills _typing again, so the loop needs this number to tell that the text is no
    // longer its own.
    const auto session = ++_typingSession;
    View()->SetBodyText(text);
    View()->SetVisibleCharacters(0);
    // Counts characters, not bytes, because the label's visible limit is given in characters.
    const auto length = static_cast<std::int32_t>(Engine::Utf8::Length(text));
    if (_typeInterval <= 0 || length == 0)
    {
        FinishTyping();
        co_return;
    }
    View()->SetVisibleCharacters(1);
    std::int32_t shown = 1;
    float elapsed = 0;
    while (true)
    {
        co_await Engine::NextFrame();
        if (!_typing || _typingSession != session || !View())
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        // Derived from the total time, so a slow frame catches up by several characters. At an
        // interval of 0.025, 0.06 seconds give floor(2.4) + 1 = 3; the 1 is the character shown
        // before the first wait.
        const auto count = std::min(length, static_cast<std::int32_t>(std::floor(elapsed / _typeInterval)) + 1);
        if (count != shown)
        {
            shown = count;
            View()->SetVisibleCharacters(count);
        }
        if (count >= length)
        {
            FinishTyping();
            co_return;
        }
    }
}

// Shared by the typing loop and a tap. Clearing _typing marks the line as typed, so a loop still
// waiting for its next frame ends there.
void TutorialDialogService::FinishTyping()
{
    if (!_typing)
        return;
    if (View())
        View()->SetVisibleCharacters(static_cast<std::int32_t>(Engine::Utf8::Length(*_typing)));
    _typing.reset();
}

void TutorialDialogService::OnClicked()
{
    const float now = Engine::Loop::Current().UnscaledTime();
    if (_typing)
    {
        FinishTyping();
        // With a lock of 0.3, a tap at 10.0 that completes the text makes taps before 10.3 count
        // for nothing. A line that types to its end by itself sets no lock.
        _advanceUnlockTime = now + _advanceLock;
        return;
    }
    if (!_advanceArmed || now < _advanceUnlockTime)
        return;
    // The copy keeps the source alive during the call, as the resumed line may reset the member.
    if (auto advance = _advance)
        advance->TrySetResult();
}

} // namespace Quellmark
