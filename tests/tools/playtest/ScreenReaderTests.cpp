/*
 * Builds a small scene of two canvases without loading any game screen and checks what
 * ScreenReader reports about it: which elements a path finds, what a touch would hit, and which
 * layout problems it names. The fixture's constructor lays out a clean scene, and each test then
 * moves, fades, covers or adds elements and asks the same reader again. Expected positions are
 * worked out by hand from the 1440 x 2560 drawable size. The last test needs no scene and checks
 * how ParseScript splits a script into numbered commands.
 */
#include "ScreenReader.h"
#include "ScriptRunner.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Rect;
using Engine::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// Two screens on a 1440 x 2560 canvas: a menu with a button and its caption, and a panel above it.
class ScreenReaderTest : public testing::Test
{
protected:
    // Both buttons get the id startButton on purpose, so that a bare id is ambiguous and only the
    // screen's name in front tells them apart. Their rectangles do not overlap, so neither hides
    // the other.
    ScreenReaderTest()
    {
        ui.SetDrawableSize({1440, 2560});
        menu = MakeCanvas("Menu", 0);
        button = MakeElement("Start", menu, {100, 100, 400, 200});
        button->SetId("startButton");
        button->AddComponent<Engine::Ui::Image>();
        button->AddComponent<Engine::Ui::Button>();
        caption = MakeLabel("Caption", button, {0, 0, 400, 200}, "Start");
        panel = MakeCanvas("Panel", 1);
        panelButton = MakeElement("Start", panel, {1000, 2000, 300, 200});
        panelButton->SetId("startButton");
        panelButton->AddComponent<Engine::Ui::Image>();
    }

    static Handle<SceneObject> MakeCanvas(std::string name, int order)
    {
        auto object = SceneObject::Create(std::move(name));
        object->AddComponent<Engine::Ui::RectTransform>();
        object->AddComponent<Engine::Ui::Canvas>()->SetSortingOrder(order);
        return object;
    }

    // Anchors and pivot at zero make rect count from the parent's own corner, whatever the
    // parent's size. The caption at {0, 0, 400, 200} therefore covers exactly the button it sits
    // in, and moves with it.
    static Handle<SceneObject> MakeElement(std::string name, const Handle<SceneObject>& parent, Rect rect)
    {
        auto object = SceneObject::Create(std::move(name), parent);
        auto element = object->AddComponent<Engine::Ui::RectTransform>();
        element->SetAnchors({0, 0}, {0, 0});
        element->SetPivot({0, 0});
        element->SetAnchoredPosition(rect.Min());
        element->SetSizeDelta(rect.Size());
        return object;
    }

    // Wrapping is off so that a long text runs past its box in one line, and its preferred width
    // is the length of that line.
    static Handle<SceneObject> MakeLabel(std::string name, const Handle<SceneObject>& parent, Rect rect,
                                         std::string text)
    {
        auto object = MakeElement(std::move(name), parent, rect);
        auto label = object->AddComponent<Engine::Ui::Label>();
        label->SetText(std::move(text));
        label->SetWraps(false);
        return object;
    }

    // Keeps the order of the finds, so ElementsAre on the result also checks the order in which
    // the reader returns them.
    std::vector<std::string> Described(const std::vector<Playtest::ShownElement>& found) const
    {
        std::vector<std::string> names;
        for (const auto& element : found)
            names.push_back(reader.Describe(*element.Object));
        return names;
    }

    // Declaration order matters: scenes is built from loop, ui from text and reader from ui.
    // Members are destroyed in reverse, so the handles go first and each user goes before what it
    // refers to.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Engine::TextSystem text;
    Engine::Ui::UiSystem ui{&text};
    Playtest::ScreenReader reader{ui};
    Handle<SceneObject> menu, button, caption, panel, panelButton;
};

TEST_F(ScreenReaderTest, NamesReachIdsAloneOrUnderTheirScreen)
{
    // The object itself is named Start, yet its path shows the id. A canvas has no id here and is
    // reached by its object name.
    EXPECT_THAT(Described(reader.Find("startButton")), ElementsAre("Menu/startButton", "Panel/startButton"));
    EXPECT_THAT(Described(reader.Find("Panel/startButton")), ElementsAre("Panel/startButton"));
    EXPECT_THAT(Described(reader.Find("Menu")), ElementsAre("Menu"));
    EXPECT_TRUE(reader.Find("Caption").empty()) << "a name is not an id";
    EXPECT_TRUE(reader.Find("Panel/nothing").empty());
    EXPECT_EQ(reader.Find("Menu/startButton").front().Bounds, (Rect{100, 100, 400, 200}));
    EXPECT_THAT(reader.Texts(), ElementsAre("Start"));
}

TEST_F(ScreenReaderTest, OnlyWhatAPlayerCouldSeeOrTouchIsOnScreen)
{
    // A transparent graphic that takes touches is a hit area, and there.
    panelButton->GetComponent<Engine::Ui::Image>()->SetColor({1, 1, 1, 0});
    EXPECT_THAT(reader.Find("Panel/startButton"), SizeIs(1));
    // Under a faded group it is not, nor when it is switched off, off the screen or outside its mask.
    auto group = panel->AddComponent<Engine::Ui::CanvasGroup>();
    // Alpha and the active flag are set back before the next step, so each empty result has one
    // cause. The image stays transparent throughout, which alone does not hide it, as shown above.
    group->SetAlpha(0);
    EXPECT_TRUE(reader.Find("Panel/startButton").empty());
    group->SetAlpha(1);
    panelButton->SetActive(false);
    EXPECT_TRUE(reader.Find("Panel/startButton").empty());
    panelButton->SetActive(true);
    // The canvas ends at x = 1440, so an element starting at 1500 is wholly outside it.
    panelButton->GetComponent<Engine::Ui::RectTransform>()->SetAnchoredPosition({1500, 100});
    EXPECT_TRUE(reader.Find("Panel/startButton").empty());
    auto window = MakeElement("Window", menu, {0, 0, 50, 50});
    window->AddComponent<Engine::Ui::Image>();
    window->AddComponent<Engine::Ui::Mask>();
    // The window shows 0 to 50 on both axes and this element starts at 60, so no part of it is
    // left inside the mask.
    auto hidden = MakeElement("Hidden", window, {60, 60, 100, 100});
    hidden->SetId("hidden");
    hidden->AddComponent<Engine::Ui::Image>();
    EXPECT_TRUE(reader.Find("hidden").empty());

    // An opaque cover drawn over a screen hides it, as the fader does; a see-through one does not.
    auto cover = MakeCanvas("Fader", 9);
    auto space = MakeElement("Space", cover, {0, 0, 1440, 2560});
    auto image = space->AddComponent<Engine::Ui::Image>();
    image->SetColor({0.1f, 0.1f, 0.2f, 1});
    EXPECT_TRUE(reader.Find("Menu/startButton").empty());
    image->SetColor({0.1f, 0.1f, 0.2f, 0.5f});
    EXPECT_THAT(reader.Find("Menu/startButton"), SizeIs(1));
}

TEST_F(ScreenReaderTest, TheTopHitTellsWhoWouldTakeATouch)
{
    // The point is inside the button, which spans 100 to 500 by 100 to 300, and so inside the
    // caption that fills it.
    EXPECT_EQ(reader.TopHit({300, 200}), caption) << "the caption over the button, which belongs to it";
    auto cover = MakeElement("Cover", panel, {0, 0, 1440, 1000});
    cover->AddComponent<Engine::Ui::Image>()->SetColor({0, 0, 0, 0.5f});
    EXPECT_EQ(reader.TopHit({300, 200}), cover);
    // An element without an id is described by its object name in parentheses.
    EXPECT_EQ(reader.Describe(*cover), "Panel/(Cover)");
}

TEST_F(ScreenReaderTest, ProblemsNameWhatIsBrokenAndACleanScreenHasNone)
{
    EXPECT_THAT(reader.Problems(), testing::IsEmpty());

    struct Case
    {
        std::string Text;
        Rect Box;
        std::string Says;
        float Size = 48;
        float Smallest = 0; // shrinks to fit down to this, when set
        float Scale = 1;
    };
    // The size cases work against a limit of 36. "Fine print" is set at 30. "Fortgeschritten"
    // starts at 48 but may shrink to 20 to fit 200 units, and ends below 36. "Beschworen" keeps
    // 48, but its scale of 0.5 draws it at 24.
    const std::vector<Case> cases{
        {"[MISSING:menu.title]", {0, 1000, 1400, 100}, "a text key has no text"},
        {"Wave {0} of {1:N0}", {0, 1000, 1400, 100}, "an unfilled placeholder"},
        {"A caption far too long for its little box", {0, 1000, 100, 60}, "does not fit its box"},
        {"Cut", {1400, 1000, 400, 100}, "is cut"},
        {"\xEF\xBF\xBE", {0, 1000, 400, 100}, "no font has U+FFFE"},
        {"Fine print", {0, 1000, 1400, 100}, "is drawn at 30 units, below the smallest type (36)", 30},
        {"Fortgeschritten", {0, 1000, 200, 100}, "below the smallest type", 48, 20},
        {"Beschworen", {0, 1000, 1400, 100}, "is drawn at 24 units", 48, 0, 0.5f},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.Text);
        auto label = MakeLabel("Broken", menu, testCase.Box, testCase.Text);
        auto text = label->GetComponent<Engine::Ui::Label>();
        // Left alignment starts the text at the box's edge: "Cut" begins at x = 1400, with only 40
        // units before the canvas ends.
        text->SetAlignment(Engine::TextAlignX::Left, Engine::TextAlignY::Middle);
        text->SetFontSize(testCase.Size);
        if (testCase.Smallest > 0)
            text->SetAutoSize(true, testCase.Smallest, testCase.Size);
        label->Transform().SetLocalScale({testCase.Scale, testCase.Scale});
        const auto problems = reader.Problems();
        // One label may break several rules at once, so only the named problem has to be among
        // those found.
        EXPECT_THAT(problems, testing::Contains(HasSubstr(testCase.Says)));
        label->Destroy();
        // The label must be gone before the next case. Left in place, "Fine print" would still
        // report "below the smallest type" and satisfy the check for "Fortgeschritten".
        scenes.DestroyDoomed();
    }

    // At x = 1300 the 400 wide button reaches 1700, 260 past the canvas edge. Exactly one problem
    // is expected, although the caption moves along with it.
    button->GetComponent<Engine::Ui::RectTransform>()->SetAnchoredPosition({1300, 100});
    EXPECT_THAT(reader.Problems(), ElementsAre(HasSubstr("Menu/startButton: the control at")));
    EXPECT_THAT(reader.MissingKeys(), testing::IsEmpty());
}

TEST_F(ScreenReaderTest, TextThatRunsUnderAPictureOrTextDrawnAfterItIsAProblem)
{
    auto hint = MakeLabel("Hint", menu, {0, 1000, 1400, 100}, "Clear the first stage to unlock this one");
    hint->GetComponent<Engine::Ui::Label>()->SetAlignment(Engine::TextAlignX::Left, Engine::TextAlignY::Middle);
    // The hint starts at x = 0 and is aligned left, so its preferred width is also the x where its
    // text ends. The picture at end - 60 covers the last 60 units.
    const float end = hint->GetComponent<Engine::Ui::Label>()->Layout().PreferredWidth;
    auto icon = MakeElement("Chest", menu, {end - 60, 1020, 200, 200});
    auto picture = icon->AddComponent<Engine::Ui::Image>();
    picture->SetSprite(std::make_shared<Engine::Sprite>());
    EXPECT_THAT(reader.Problems(), ElementsAre(HasSubstr("Menu/(Hint): \"Clear the first stage to unlock this one\" "
                                                         "runs under Menu/(Chest)")));

    // Beside the text, see-through, or laid over all of it as a dim, the picture hides nothing.
    icon->GetComponent<Engine::Ui::RectTransform>()->SetAnchoredPosition({end + 10, 1020});
    EXPECT_THAT(reader.Problems(), testing::IsEmpty());
    icon->GetComponent<Engine::Ui::RectTransform>()->SetAnchoredPosition({end - 60, 1020});
    picture->SetColor({1, 1, 1, 0.3f});
    EXPECT_THAT(reader.Problems(), testing::IsEmpty());
    picture->SetColor({1, 1, 1, 1});
    // From 0 to 1440 and 900 to 1300, the picture now covers the hint's whole box, which spans
    // 1000 to 1100 in height.
    icon->GetComponent<Engine::Ui::RectTransform>()->SetAnchoredPosition({0, 900});
    icon->GetComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1440, 400});
    EXPECT_THAT(reader.Problems(), testing::IsEmpty());
    icon->Destroy();
    scenes.DestroyDoomed();

    // A later text over its end hides it too; one of another screen drawn over it is that screen's own.
    auto count = MakeLabel("Count", menu, {end - 100, 1000, 300, 100}, "Today 0/5");
    EXPECT_THAT(reader.Problems(), ElementsAre(HasSubstr("runs under Menu/(Count)")));
    count->SetParent(panel);
    EXPECT_THAT(reader.Problems(), testing::IsEmpty());
}

TEST(ScriptTest, CommandsKeepTheirLineNumbersAndTheRestOfTheLine)
{
    const auto script = Playtest::ParseScript(
        "# a comment\n\nwait-for  TitlePresenter 5\n  expect-text  Zum Starten tippen \r\n#x\ntap-at 1 2");
    ASSERT_THAT(script, SizeIs(3));
    EXPECT_EQ(script[0].Number, 3);
    EXPECT_EQ(script[0].Command, "wait-for");
    EXPECT_EQ(script[0].Arguments, "TitlePresenter 5");
    EXPECT_EQ(script[1].Command, "expect-text");
    // The indent, the double space after the command and the trailing space with its carriage
    // return are all stripped, while the spaces between the words stay.
    EXPECT_EQ(script[1].Arguments, "Zum Starten tippen");
    EXPECT_EQ(script[2].Number, 6);
    EXPECT_EQ(script[2].Text, "tap-at 1 2");
}

} // namespace
