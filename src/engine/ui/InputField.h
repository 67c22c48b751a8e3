#pragma once

#include "engine/core/Callback.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInputHandler.h"

#include <cstddef>
#include <string>

namespace Engine::Ui {

class Graphic;
class Image;
class Label;

// A one-line text entry. A tap focuses it, which brings up the keyboard; typing, pasting and the
// input method's composition (shown at the caret until it commits) go in at the caret, line breaks
// and tabs dropped, and never past the character limit. Enter, Escape or a tap elsewhere ends the
// edit. Its label shows the text as written, never as markup; the placeholder shows while it is empty.
class InputField final : public Selectable, public IPointerClickHandler, public ITextInputHandler
{
public:
    InputField() = default;
    InputField(const InputField&) = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters; 0 for none.
    std::size_t CharacterLimit() const { return _limit; }
    void SetCharacterLimit(std::size_t limit);

    void SetLabel(Handle<Label> label);
    void SetPlaceholder(Handle<Graphic> placeholder);
    // A thin image that the field moves to the caret and blinks while it is focused.
    void SetCaret(Handle<Image> caret);

    bool IsFocused() const { return _focused; }
    void Focus();
    // The caret, in characters from the start.
    std::size_t CaretPosition() const { return _caret; }

    CallbackList<void(const std::string&)>& ValueChanged() { return _valueChanged; }
    // The edit ended, with the text as it stands.
    CallbackList<void(const std::string&)>& EditEnded() { return _editEnded; }

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const std::string& text) override;
    void OnComposition(const std::string& composition, int cursor) override;
    void OnEditKey(EditKey key) override;
    void OnFocusLost() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    std::string Cleaned(const std::string& text) const;
    void Insert(const std::string& text);
    void Replace(std::string text, bool notify);
    void Show();
    void PlaceCaret();

    std::string _text;
    std::string _composition;
    std::size_t _limit = 0;
    std::size_t _caret = 0;
    bool _focused = false;
    float _blink = 0;
    Handle<Label> _label;
    Handle<Graphic> _placeholder;
    Handle<Image> _caretImage;
    CallbackList<void(const std::string&)> _valueChanged;
    CallbackList<void(const std::string&)> _editEnded;
};

} // namespace Engine::Ui
