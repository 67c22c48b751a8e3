/*
 * Checks labels running on a real text system: clicks on links, the sizes glyphs are rendered at,
 * allocations, markup, gradients and sizing to or within a box. The text system is shared by the
 * whole suite, while each test gets its own UI system and canvas. Frames run the layout rebuild
 * through a hook on the layout phase, so a size that depends on a layout component is right only
 * after a frame. A label's own text layout is read directly from the label.
 */
#include "AllocationCounter.h"
#include "engine/render/Input.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::Label;
using Engine::Ui::RectTransform;

// The UI of these tests lays text out.
class TextUiTest : public Testing::SceneTest
{
protected:
    // Runs before the first fixture is built, which matters because each fixture hands this
    // pointer to its UI system. The matching teardown runs after the last fixture is gone, so no
    // UI system outlives the text system.
    static void SetUpTestSuite() { text = std::make_unique<Engine::TextSystem>(); }
    static void TearDownTestSuite() { text.reset(); }

    TextUiTest()
    {
        // The drawable has the size of the canvas, so the points given to Tap can be read as
        // canvas units.
        ui.SetDrawableSize({1440, 2560});
        Loop().AddHook(Engine::FramePhase::Layout,
                       Engine::Callback<void()>(&ui, &Engine::Ui::UiSystem::RebuildLayouts));
        canvas = SceneObject::Create("Screen");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Ui::Canvas>();
    }

    // Anchors and pivot all sit at the same corner, so the rectangle's minimum serves directly as
    // the position and its size as the size delta. A layout component on the parent may still
    // replace that size later.
    Handle<Label> MakeLabel(const Handle<SceneObject>& parent, Engine::Rect rect, std::string content)
    {
        auto object = SceneObject::Create("Label", parent);
        auto element = object->AddComponent<RectTransform>();
        element->SetAnchors({0, 0}, {0, 0});
        element->SetPivot({0, 0});
        element->SetAnchoredPosition(rect.Min());
        element->SetSizeDelta(rect.Size());
        auto label = object->AddComponent<Label>();
        label->SetText(std::move(content));
        return label;
    }

    // Press and release go in as separate snapshots with a frame after each. Both use pointer id
    // 1, which ties the release to its press.
    void Tap(Engine::Vector2 at)
    {
        for (auto phase : {Engine::PointerPhase::Down, Engine::PointerPhase::Up})
        {
            Engine::InputSnapshot input;
            input.Pointers.push_back({phase, 1, at});
            ui.ProcessInput(input);
            Frames(1);
        }
    }

    // Glyphs rendered by one test stay in the atlas for the next, so tests compare atlas places
    // with each other and not with fixed values.
    static inline std::unique_ptr<Engine::TextSystem> text;
    Engine::Ui::UiSystem ui{text.get()};
    Handle<SceneObject> canvas;
};

TEST_F(TextUiTest, LinksTakeTheirClicksAndOtherClicksGoUp)
{
    auto face = SceneObject::Create("Face", canvas);
    auto faceRect = face->AddComponent<RectTransform>();
    faceRect->SetAnchors({0, 0}, {0, 0});
    faceRect->SetPivot({0, 0});
    faceRect->SetSizeDelta({1200, 200});
    auto button = face->AddComponent<Engine::Ui::Button>();
    int clicks = 0;
    button->AddListener(Engine::Callback<void()>(button.ToOwnerRef(), [&clicks] { ++clicks; }));
    // The face has no image of its own, so it is the label that the touch hits; the button hears a
    // click only when the label hands it up.
    auto label = MakeLabel(face, {0, 0, 1200, 200}, "약관은 <link=\"terms\">여기</link>에서 보세요");
    std::vector<std::string> links;
    label->LinkClicked().Add(Engine::Callback<void(const std::string&)>(
        label.ToOwnerRef(), [&links](const std::string& id) { links.push_back(id); }));

    const auto& layout = label->Layout();
    ASSERT_EQ(layout.Links.size(), 1u);
    // Layout boxes are relative to the label. They serve as tap points here only because label and
    // face both sit unscaled at the canvas origin.
    const Engine::Vector2 onLink = layout.Links[0].Boxes[0].Center();
    Tap(onLink);
    EXPECT_EQ(links, (std::vector<std::string>{"terms"}));
    EXPECT_EQ(clicks, 0);
    // The first character lies before the link, so this click passes the label by and reaches the
    // button.
    Tap(layout.Characters[0].Rect.Center());
    EXPECT_EQ(links.size(), 1u);
    EXPECT_EQ(clicks, 1);
}

// A label that pops in by scale renders its glyphs at a few sizes on the way, and at its own size once
// it stands still.
TEST_F(TextUiTest, AScaleInMotionRendersGlyphsAtFewSizes)
{
    auto popping = MakeLabel(canvas, {0, 0, 600, 120}, "A");
    popping->SetFontSize(60);
    // A glyph's page and corner in the atlas identify its rendered image: the same letter at
    // another pixel size has another place. The at() call throws on an empty layout, since the
    // EXPECT before it does not stop the lambda.
    auto glyphAt = [](const Engine::TextLayout& layout) {
        EXPECT_EQ(layout.Glyphs.size(), 1u);
        const auto& glyph = layout.Glyphs.at(0);
        return std::tuple{glyph.Page, glyph.U0, glyph.V0};
    };
    std::set<std::tuple<int, float, float>> rendered;
    for (int step = 0; step <= 30; ++step)
    {
        popping->Owner().Transform().SetLocalScale(Engine::Vector2::One() * (0.45f + 0.015f * step));
        Frames(1);
        rendered.insert(glyphAt(popping->Layout()));
    }
    // From 0.45 to 0.9 is an octave: where it appeared and nine steps at the most, where each pixel size
    // from 27 to 54 would be one.
    EXPECT_LE(rendered.size(), 10u);

    // The scale no longer changes during this frame, which lets the label move from its last
    // coarse step to its own size.
    Frames(1);
    auto still = MakeLabel(canvas, {0, 0, 600, 120}, "A");
    still->SetFontSize(60);
    still->Owner().Transform().SetLocalScale(Engine::Vector2::One() * 0.9f);
    Frames(2);
    // The same atlas place means that both labels use one rendered image, so the label that moved
    // kept no leftover size from its animation.
    EXPECT_EQ(glyphAt(popping->Layout()), glyphAt(still->Layout()));
    EXPECT_FLOAT_EQ(popping->Layout().FontSize, still->Layout().FontSize);
}

// A damage number pops in by scale and a bar writes its hit points at every hit: once both have been
// through their sizes and texts, laying them out again allocates nothing.
TEST_F(TextUiTest, ALabelLaidOutAgainAllocatesNothingOnceWarm)
{
    auto number = MakeLabel(canvas, {0, 0, 300, 120}, "28");
    number->SetFontSize(60);
    number->SetOutline(4);
    auto bar = MakeLabel(canvas, {0, 200, 600, 80}, "1000000000/1060");
    bar->SetFontSize(40);
    std::uint64_t allocations = 0;
    float lastSize = 0;
    // One round takes the scale from 0.5 to 1 in 21 steps and swaps the bar's text at each. Only
    // the two Layout calls stand between the counts, so what SetText and the frame allocate is
    // left out.
    auto pop = [&] {
        for (int step = 0; step <= 20; ++step)
        {
            number->Owner().Transform().SetLocalScale(Engine::Vector2::One() * (0.5f + 0.025f * step));
            bar->SetText(step % 2 == 0 ? "1000000000/1060" : "999999990/1060");
            Frames(1);
            const auto before = Bench::AllocationCount();
            lastSize = number->Layout().FontSize;
            bar->Layout();
            allocations += Bench::AllocationCount() - before;
        }
    };
    // The first round starts from new labels. The second starts where a round ends, at full scale
    // with the longer text, just as the measured third does, so the jump back to half size is
    // warmed up too.
    pop();
    pop();
    allocations = 0;
    pop();
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(lastSize, 0.0f);
    // The last step is even and writes the 15-character text; the other one has 14, so a stale
    // layout would show here.
    EXPECT_EQ(bar->Layout().Characters.size(), 15u) << "the last text written";
}

TEST_F(TextUiTest, WhatOtherPlayersWroteShowsAsWritten)
{
    auto label = MakeLabel(canvas, {0, 0, 1000, 200}, "<b>용감한곰</b>");
    // With rich text on, the tags are markup and only the four letters count. With it off, the 3
    // characters of the opening tag and the 4 of the closing one are shown as well: 3 + 4 + 4 =
    // 11.
    EXPECT_EQ(label->Layout().CharacterCount(), 4);
    label->SetRichText(false);
    EXPECT_EQ(label->Layout().CharacterCount(), 11);
}

TEST_F(TextUiTest, AGradientShadesEveryCharacterThroughLaterLayouts)
{
    const Engine::Color gold{1, 0.84f, 0, 1};
    const Engine::Color white = Engine::Color::White();
    auto label = MakeLabel(canvas, {0, 0, 1000, 200}, "Kim <color=red>Ace</color>");
    label->SetOutline(4);
    label->SetColor(white.WithAlpha(0.5f));
    label->SetGradient(Label::VerticalGradient{gold, white});
    // Outline glyphs carry no bottom colour and are skipped; only fills are counted. The gradient
    // gives the colours, even over the red of the tag, while the alpha comes from the label's own
    // colour.
    auto expectShaded = [&](std::size_t characters) {
        const auto& layout = label->Layout();
        std::size_t fills = 0;
        for (const auto& glyph : layout.Glyphs)
        {
            if (glyph.Outline)
            {
                EXPECT_FALSE(glyph.BottomColor);
                continue;
            }
            ++fills;
            EXPECT_EQ(glyph.Color, gold.WithAlpha(0.5f));
            ASSERT_TRUE(glyph.BottomColor);
            EXPECT_EQ(*glyph.BottomColor, white.WithAlpha(0.5f));
        }
        EXPECT_EQ(fills, characters);
    };
    // The text without its tags has seven characters, but the space draws no glyph, so six fills
    // remain.
    expectShaded(6);
    label->SetText("Park Jun");
    expectShaded(7);

    label->SetGradient(std::nullopt);
    for (const auto& glyph : label->Layout().Glyphs)
        EXPECT_FALSE(glyph.BottomColor);
}

TEST_F(TextUiTest, LayoutSizesLabelsToTheirText)
{
    auto row = SceneObject::Create("Row", canvas);
    auto rowRect = row->AddComponent<RectTransform>();
    rowRect->SetAnchors({0, 0}, {0, 0});
    rowRect->SetPivot({0, 0});
    auto layout = row->AddComponent<Engine::Ui::RowLayout>();
    // The row takes over both axes of its children, so the 10 by 10 given to the labels below does
    // not last past the first layout.
    layout->SetControlsChildSize(0, true);
    layout->SetControlsChildSize(1, true);
    layout->SetSpacing(20);
    row->AddComponent<Engine::Ui::SizeToContent>();
    auto shortLabel = MakeLabel(row, {0, 0, 10, 10}, "골드");
    auto longLabel = MakeLabel(row, {0, 0, 10, 10}, "골드와 보석");
    Frames(1);
    const float shortWidth = shortLabel->ElementRect().Size().X;
    const float longWidth = longLabel->ElementRect().Size().X;
    EXPECT_GT(shortWidth, 40.0f);
    EXPECT_GT(longWidth, shortWidth * 2);
    // The row wraps its children: both widths plus the one gap of 20 between them.
    EXPECT_NEAR(rowRect->Size().X, shortWidth + 20 + longWidth, 1e-3f);
    EXPECT_NEAR(rowRect->Size().Y, shortLabel->ElementRect().Size().Y, 1e-3f);

    // A longer text widens the row at the next layout.
    shortLabel->SetText("골드 골드 골드");
    Frames(1);
    EXPECT_GT(shortLabel->ElementRect().Size().X, shortWidth * 2);
}

TEST_F(TextUiTest, ShrinkToFitKeepsTheTextInItsBox)
{
    auto label = MakeLabel(canvas, {0, 0, 400, 70}, "Belohnungen abholen");
    // With wrapping off the text has to fit on one line. The overflow at a fixed 48 shows that the
    // box really is too small, so the shrinking below has work to do.
    label->SetWraps(false);
    label->SetFontSize(48);
    EXPECT_TRUE(label->Layout().Overflowing);
    label->SetAutoSize(true, 24, 48);
    const auto& shrunk = label->Layout();
    EXPECT_FALSE(shrunk.Overflowing);
    EXPECT_LT(shrunk.FontSize, 48.0f);
    EXPECT_GE(shrunk.FontSize, 24.0f);
}

} // namespace
