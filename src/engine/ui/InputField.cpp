/*
 * Edits one line of UTF-8 text, with the caret counted in characters and turned into a byte offset
 * only where the string is cut or joined. Typing and pasting go through Insert, the erasing keys
 * build a shortened string, and both end in Replace, which trims to the limit, clamps the caret,
 * redraws and notifies. An input method's composition stays outside the text and is only spliced
 * into what the label shows. Show refreshes label and placeholder and then places the caret, which
 * LateUpdate repeats while the field is focused.
 */
#include "engine/ui/InputField.h"

#include "engine/async/Loop.h"
#include "engine/core/Utf8.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine::Ui {

namespace {

constexpr float BlinkPeriod = 1.0f;

} // namespace

void InputField::SetText(std::string text)
{
    Replace(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    Replace(std::move(text), false);
}

// Runs the present text through Replace again, so a lower limit cuts it at once and tells the
// listeners.
void InputField::SetCharacterLimit(std::size_t limit)
{
    _limit = limit;
    Replace(_text, true);
}

void InputField::SetLabel(Handle<Label> label)
{
    _label = std::move(label);
    if (auto* shown = _label.TryGet())
        shown->SetRichText(false);
    Show();
}

void InputField::SetPlaceholder(Handle<Graphic> placeholder)
{
    _placeholder = std::move(placeholder);
    Show();
}

void InputField::SetCaret(Handle<Image> caret)
{
    _caretImage = std::move(caret);
    Show();
}

// Sanitizes before decoding, then drops the code points below 0x20 and 0x7f, so "a", a tab and "b"
// become "ab".
std::string InputField::Cleaned(const std::string& text) const
{
    std::string cleaned;
    for (const char32_t codePoint : Utf8::ToCodePoints(Utf8::Sanitize(text)))
        if (codePoint >= 0x20 && codePoint != 0x7f)
            Utf8::Append(cleaned, codePoint);
    return cleaned;
}

void InputField::Replace(std::string text, bool notify)
{
    text = Cleaned(text);
    if (_limit > 0)
        text = std::string(Utf8::Left(text, _limit));
    const bool changed = text != _text;
    _text = std::move(text);
    // Shorter text may end before the caret: at 5 with 3 characters left, it moves to 3. This
    // comes before Show, which turns the caret into a byte offset.
    _caret = std::min(_caret, Utf8::Length(_text));
    Show();
    // Last, so that listeners find text, caret and label already in agreement. Equal text is
    // redrawn but not reported.
    if (changed && notify)
        _valueChanged.InvokeLoggingFailures("InputField", _text);
}

void InputField::Insert(const std::string& text)
{
    std::string added = Cleaned(text);
    const std::size_t length = Utf8::Length(_text);
    // Only the room left is filled: with a limit of 5 and 3 characters present, "wxyz" goes in as
    // "wx". The comparison keeps the unsigned subtraction from wrapping round.
    if (_limit > 0)
        added = std::string(Utf8::Left(added, _limit > length ? _limit - length : 0));
    if (added.empty())
        return;
    const std::size_t at = Utf8::ByteOffset(_text, _caret);
    std::string joined = _text;
    joined.insert(at, added);
    _caret += Utf8::Length(added);
    Replace(std::move(joined), true);
}

void InputField::Focus()
{
    if (!IsInteractable())
        return;
    // Asked for even when the field is already focused, but the caret goes to the end only when an
    // edit begins.
    UiSystem::Current().SetFocus(Handle<ITextInputHandler>::FromParts(weak_from_this(), this));
    if (_focused)
        return;
    _focused = true;
    _caret = Utf8::Length(_text);
    _blink = 0;
    Show();
}

void InputField::OnPointerClick(PointerEventData&)
{
    Focus();
}

void InputField::OnTextInput(const std::string& text)
{
    _composition.clear();
    Insert(text);
}

void InputField::OnComposition(const std::string& composition, int)
{
    // The composition is kept apart from _text, so ValueChanged is not raised for it.
    const std::string cleaned = Cleaned(composition);
    if (cleaned == _composition)
        return;
    _composition = cleaned;
    Show();
}

void InputField::OnEditKey(EditKey key)
{
    // While the input method holds a composition, the keys are its own.
    if (!_composition.empty())
        return;
    const std::size_t length = Utf8::Length(_text);
    switch (key)
    {
    case EditKey::Backspace:
        if (_caret > 0)
        {
            // The caret counts characters and erase counts bytes, so a character of several bytes
            // goes whole. The caret steps back here because the clamp in Replace would not move it
            // in mid-text: "abc" at 2 becomes "ac" at 1.
            const std::size_t from = Utf8::ByteOffset(_text, _caret - 1);
            const std::size_t to = Utf8::ByteOffset(_text, _caret);
            std::string text = _text;
            text.erase(from, to - from);
            --_caret;
            Replace(std::move(text), true);
        }
        break;
    case EditKey::Delete:
        if (_caret < length)
        {
            const std::size_t from = Utf8::ByteOffset(_text, _caret);
            const std::size_t to = Utf8::ByteOffset(_text, _caret + 1);
            std::string text = _text;
            text.erase(from, to - from);
            Replace(std::move(text), true);
        }
        break;
    case EditKey::Left: _caret = _caret > 0 ? _caret - 1 : 0; break;
    case EditKey::Right: _caret = std::min(_caret + 1, length); break;
    case EditKey::Home: _caret = 0; break;
    case EditKey::End: _caret = length; break;
    case EditKey::Paste:
        if (auto* host = UiSystem::Current().TextInputHost())
        {
            // One line: the clipboard up to its first line break.
            std::string pasted = host->ClipboardText();
            // Cut here because Cleaned would only drop the break and join the lines, pasting
            // "abcd" for "ab" over "cd". Without a break, npos makes substr take everything.
            pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
            Insert(pasted);
        }
        break;
    case EditKey::Enter:
    case EditKey::Escape: UiSystem::Current().ClearFocus(this); return;
    }
    // Restarts the blink in its visible half, so the caret shows while it is being moved.
    _blink = 0;
    Show();
}

void InputField::OnFocusLost()
{
    // Lets one edit raise EditEnded once, whether or not the text changed.
    if (!_focused)
        return;
    _focused = false;
    _composition.clear();
    Show();
    _editEnded.InvokeLoggingFailures("InputField", _text);
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // TryCurrent allows for a field disabled when no UI system is current.
    if (auto* ui = UiSystem::TryCurrent())
        ui->ClearFocus(this);
}

void InputField::LateUpdate()
{
    if (!_focused)
        return;
    // Unscaled time keeps the blink independent of the game's time scale. The phase stays below
    // the period: 0.95 plus 0.1 wraps to 0.05.
    _blink = std::fmod(_blink + Loop::Current().UnscaledDeltaTime(), BlinkPeriod);
    PlaceCaret();
}

void InputField::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    // Copied handles still name the original's objects until they are mapped here, so a new handle
    // member needs its own line.
    _label = map.Remap(_label);
    _placeholder = map.Remap(_placeholder);
    _caretImage = map.Remap(_caretImage);
}

void InputField::Show()
{
    if (auto* label = _label.TryGet())
    {
        if (_composition.empty())
            label->SetText(_text);
        else
        {
            std::string shown = _text;
            // With "ad", the caret at 1 and a composition of "bc", the label shows "abcd" while
            // _text stays "ad".
            shown.insert(Utf8::ByteOffset(_text, _caret), _composition);
            label->SetText(std::move(shown));
        }
    }
    if (auto* placeholder = _placeholder.TryGet())
        placeholder->SetEnabled(_text.empty() && _composition.empty() && !_focused);
    PlaceCaret();
}

void InputField::PlaceCaret()
{
    auto* caret = _caretImage.TryGet();
    if (!caret)
        return;
    const bool visible = _focused && _blink < BlinkPeriod * 0.5f;
    caret->SetEnabled(visible);
    auto* label = _label.TryGet();
    if (!visible || !label || !UiSystem::Current().HasText())
        return;
    // After the text and the composition before the caret.
    const std::size_t index = _caret + Utf8::Length(_composition);
    const auto& layout = label->Layout();
    const auto box = label->ElementRect().LocalRect();
    float x = 0;
    if (layout.CharacterCount() > 0)
    {
        const auto count = static_cast<std::size_t>(layout.CharacterCount());
        // The caret stands at the left edge of the character it precedes, or at the right edge of
        // the last one. Of three characters, index 1 gives the second's left edge and index 3 the
        // third's right edge.
        x = index < count ? layout.Characters[index].Rect.X : layout.Characters[count - 1].Rect.XMax();
    }
    else if (!layout.Lines.empty())
        x = 0;
    const Vector2 world = label->ElementRect().LocalToWorld({box.X + x, box.Center().Y});
    auto& caretRect = caret->ElementRect();
    const auto* parent = caret->Owner().ParentObject();
    const auto parentRect = parent ? parent->GetComponent<RectTransform>() : Handle<RectTransform>();
    if (!parentRect)
        return;
    const Vector2 local = parentRect->WorldToLocal(world);
    const auto parentBox = parentRect->LocalRect();
    caretRect.SetAnchors({0, 0}, {0, 0});
    // With both anchors at the parent's minimum corner, the position counts from there: a parent
    // box starting at -100 turns a local x of -40 into 60.
    caretRect.SetAnchoredPosition(local - parentBox.Min());
}

} // namespace Engine::Ui
