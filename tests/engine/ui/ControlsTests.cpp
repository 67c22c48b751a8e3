/*
 * Drives a toggle, a slider and a text field with simulated taps, drags and typed input, then
 * checks their state and the notices they send. Listeners push each notice into a list, which
 * tells an announced change from one made silently or not at all. The field tests also put a fake
 * keyboard and clipboard behind the UI system; that host is set before the field takes focus and
 * withdrawn before it dies.
 */
#include "UiTestSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInputHandler.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::EditKey;
using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::RectTransform;

// Stands in for the window's keyboard and clipboard.
class FakeTextHost final : public Engine::Ui::ITextInputHost
{
public:
    void StartTextInput() override { Shown = true; }
    void StopTextInput() override { Shown = false; }
    std::string ClipboardText() override { return Clipboard; }
    void SetClipboardText(const std::string& text) override { Clipboard = text; }

    bool Shown = false;
    std::string Clipboard;
};

class ControlsTest : public Testing::UiTest
{
protected:
    ControlsTest() { canvas = MakeCanvas("Screen"); }

    // Text, keys and composition travel in one snapshot, so they reach the UI together. No field
    // is named: the focused one takes them, and without focus they are dropped.
    void Type(const std::string& text, std::vector<EditKey> keys = {}, std::string composition = {})
    {
        Engine::InputSnapshot input;
        input.Text = text;
        input.Keys = std::move(keys);
        input.Composition = std::move(composition);
        Input(input);
    }

    Handle<SceneObject> canvas;
};

TEST_F(ControlsTest, ToggleFlipsOnTapAndSetsSilently)
{
    auto object = MakeImage("Sound", canvas, {100, 100, 200, 120});
    auto toggle = object->AddComponent<Engine::Ui::Toggle>();
    auto check = MakeImage("Check", object, {0, 0, 50, 50})->GetComponent<Engine::Ui::Image>();
    toggle->SetCheckGraphic(check);
    std::vector<bool> heard;
    toggle->ValueChanged().Add(
        Engine::Callback<void(bool)>(toggle.ToOwnerRef(), [&heard](bool on) { heard.push_back(on); }));
    // Handing over the check graphic already hid it, since a new toggle is off.
    EXPECT_FALSE(check->IsEnabled());
    Tap({150, 150});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->IsEnabled());
    toggle->SetIsOnWithoutNotify(false);
    // The silent set leaves out only the notice; the graphic still follows the state.
    EXPECT_FALSE(check->IsEnabled());
    toggle->SetIsOn(false); // no change, no notice
    Tap({150, 150});
    // Both entries are taps from off to on. Had the silent set not switched the toggle off, the
    // second tap would have reported false.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(ControlsTest, SliderFollowsThePointerAndSetsSilently)
{
    auto object = MakeImage("Volume", canvas, {100, 100, 1000, 60});
    auto slider = object->AddComponent<Engine::Ui::Slider>();
    auto fill = MakeImage("Fill", object, {0, 0, 10, 60});
    slider->SetFill(fill->GetComponent<RectTransform>());
    slider->SetRange(0, 10);
    std::vector<float> heard;
    slider->ValueChanged().Add(
        Engine::Callback<void(float)>(slider.ToOwnerRef(), [&heard](float value) { heard.push_back(value); }));
    Down({350, 130});
    // The slider starts at x 100 and is 1000 wide, so 350 lies a quarter along it: 0.25 of the
    // range 0 to 10. The press alone sets the value, before any drag.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    MoveTo({850, 130}); // a drag from here on
    MoveTo({2000, 130});
    Up({2000, 130});
    // The pointer is far past the right end at 1100, and the value stops at the maximum.
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->Size().X, 1000.0f);

    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(3.6f);
    // 3.6 rounds to 4, and the fill takes 4/10 of the 1000 units.
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->Size().X, 400.0f);
    // The 7.5 is the drag to 850. Neither the release nor the silent 4 adds an entry.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(ControlsTest, ClonesPointAtTheirOwnParts)
{
    auto original = MakeImage("Cell", canvas, {100, 100, 200, 120});
    auto toggle = original->AddComponent<Engine::Ui::Toggle>();
    toggle->SetCheckGraphic(MakeImage("Check", original, {0, 0, 50, 50})->GetComponent<Engine::Ui::Image>());
    auto copy = SceneObject::Clone(original, canvas);
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({500, 100});
    // The copy covers x 500 to 700 and the original 100 to 300, so only the copy is hit. A copy
    // still holding the original's check graphic would switch on the wrong image.
    Tap({550, 150});
    EXPECT_TRUE(copy->GetComponent<Engine::Ui::Toggle>()->IsOn());
    EXPECT_TRUE(copy->FindChild("Check")->GetComponent<Engine::Ui::Image>()->IsEnabled());
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(original->FindChild("Check")->GetComponent<Engine::Ui::Image>()->IsEnabled());
}

class InputFieldTest : public ControlsTest
{
protected:
    InputFieldTest()
    {
        Ui().SetTextInputHost(&host);
        auto object = MakeImage("Nickname", canvas, {100, 100, 800, 120});
        field = object->AddComponent<Engine::Ui::InputField>();
        field->SetCharacterLimit(8);
        field->ValueChanged().Add(Engine::Callback<void(const std::string&)>(
            field.ToOwnerRef(), [this](const std::string& text) { changes.push_back(text); }));
        field->EditEnded().Add(Engine::Callback<void(const std::string&)>(
            field.ToOwnerRef(), [this](const std::string& text) { ended.push_back(text); }));
    }

    // The host is a member of this class and is destroyed before the base fixture, so the UI
    // system has to let go of it here.
    ~InputFieldTest() override { Ui().SetTextInputHost(nullptr); }

    FakeTextHost host;
    Handle<Engine::Ui::InputField> field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypingGoesInAtTheCaret)
{
    Type("ignored"); // not focused yet
    Tap({200, 150});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(host.Shown);
    Type("용감한");
    // The caret stands at 4 after the insertion, and the two Left keys bring it to 2.
    Type("곰", {EditKey::Left, EditKey::Left});
    EXPECT_EQ(field->Text(), "용감한곰");
    // Text of a frame goes in before its keys move the caret.
    Type("", {EditKey::Left});
    Type("!", {});
    EXPECT_EQ(field->Text(), "용!감한곰");
    // The caret is at 2, behind the "!". Backspace removes that, End and Backspace take the last
    // letter, Home and Delete the first, which leaves two letters and the caret at 0.
    Type("", {EditKey::Backspace, EditKey::End, EditKey::Backspace, EditKey::Home, EditKey::Delete});
    EXPECT_EQ(field->Text(), "감한");
    EXPECT_EQ(field->CaretPosition(), 0u);
    EXPECT_EQ(changes.back(), "감한");
}

TEST_F(InputFieldTest, LimitPasteAndCleaningKeepOneLine)
{
    field->Focus();
    host.Clipboard = "line one\nline two";
    Type("", {EditKey::Paste});
    // The paste ends at the line feed, and what is left is exactly the 8 characters allowed.
    EXPECT_EQ(field->Text(), "line one");
    Type("xyz"); // the limit of 8 is reached
    EXPECT_EQ(field->Text(), "line one");
    field->SetText("a\tb\x01");
    EXPECT_EQ(field->Text(), "ab");
    field->SetText("0123456789");
    EXPECT_EQ(field->Text(), "01234567");
    field->SetTextWithoutNotify("quiet");
    // Listeners hear the cleaned and shortened text. The refused "xyz" changed nothing and so sent
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"line one", "ab", "01234567"}));
}

TEST_F(InputFieldTest, CompositionShowsUntilItCommitsAndTheEditEnds)
{
    field->Focus();
    Type("", {}, "ㅎ");
    EXPECT_EQ(field->Text(), "");
    // While the input method composes, its keys are its own.
    Type("", {EditKey::Backspace}, "하");
    // The commit delivers the finished syllable as text while the composition goes empty in the
    // same snapshot.
    Type("한", {}, "");
    EXPECT_EQ(field->Text(), "한");
    Type("", {EditKey::Enter});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(host.Shown);
    EXPECT_EQ(ended, (std::vector<std::string>{"한"}));

    // A tap elsewhere ends the edit too.
    Tap({200, 150});
    EXPECT_TRUE(field->IsFocused());
    Tap({1200, 2000});
    EXPECT_FALSE(field->IsFocused());
    // The end of an edit is reported even though nothing was typed in this one.
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
