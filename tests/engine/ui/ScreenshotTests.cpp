/*
 * Builds scenes out of real widgets, runs frames of the loop to lay them out, draws them with the
 * real renderer and checks a handful of pixels or positions. Where a picture is taken, it is also
 * saved as a PNG to look at, since the pixel checks cover only a few points. The window, renderer
 * and text objects are shared by the whole suite, while each test gets its own loop, scene
 * manager, UI system and sprites. Control runs from the fixture's helpers, which make elements
 * from plain rectangles, to RunFrame, then to a draw into a render target, and last to ReadPixels.
 * Positions that come from a layout group hold only once a frame has run.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/JsonValue.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using Engine::Color;
using Engine::Handle;
using Engine::Rect;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::Label;
using Engine::Ui::RectTransform;

// The shot is 9:16, so the canvas over it is 1440 x 2560 units and one unit is 0.75 of a pixel.
// PixelAt relies on this ratio.
constexpr int ShotWidth = 1080;
constexpr int ShotHeight = 1920;

// The baked UI art by name, packed as the game packs it.
std::map<std::string, std::shared_ptr<Engine::Sprite>> LoadSprites(std::initializer_list<const char*> names)
{
    // The directory comes from the build. The catalog maps a sprite's name to its file, pivot,
    // scale and, for some, the slice borders.
    const std::filesystem::path root = QUELLMARK_BAKED_CONTENT_DIR;
    std::ifstream file(root / "art" / "sprites.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto catalog = Engine::JsonValue::Parse(text.str());
    Engine::AtlasBuilder atlas;
    // Find's result is used unchecked here, so this is only for members that an entry must have:
    // its scale and, where there is a slice, all four sides of it.
    auto number = [](const Engine::JsonValue& object, const char* member) {
        return static_cast<float>(object.Find(member)->AsDouble());
    };
    for (const char* name : names)
    {
        const auto* entry = catalog.Find(name);
        // A name that the catalog lacks is left out without an error; it shows up later as a null
        // from the fixture's Find.
        if (!entry)
            continue;
        const auto& pivot = entry->Find("pivot")->AsArray();
        // Stays at its default for sprites without a slice.
        Engine::SpriteBorder border;
        if (const auto* slice = entry->Find("slice"))
            border = {number(*slice, "left"), number(*slice, "bottom"), number(*slice, "right"), number(*slice, "top")};
        atlas.AddPng(name, root / entry->Find("file")->AsString(),
                     {static_cast<float>(pivot[0].AsDouble()), static_cast<float>(pivot[1].AsDouble())},
                     number(*entry, "scale"), border);
    }
    std::map<std::string, std::shared_ptr<Engine::Sprite>> sprites;
    // Keyed by the name that the sprite itself carries, which has to be the one given to AddPng
    // for lookups to succeed.
    for (auto& sprite : atlas.Build())
        sprites[sprite->Name] = sprite;
    return sprites;
}

// Tests that draw share one window and renderer, made once for the suite. The members that are not
// static are made anew for each test, so no elements, hooks or settings of a loop or UI system
// pass from one test to the next through them.
class ScreenshotTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before the window opens, because SDL picks its video driver when it starts up. The
        // last argument of 0 keeps a driver that the environment already names, so the tests can
        // be run on a visible window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Half the shot's size each way. The pictures do not depend on it, as they are drawn into
        // render targets of their own.
        window = Engine::Window::Open({.Title = "ui tests", .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
        text = std::make_unique<Engine::TextSystem>();
        // Built on the text system, which therefore has to exist first and to outlive it.
        textRenderer = std::make_unique<Engine::TextRenderer>(*text);
    }
    static void TearDownTestSuite()
    {
        // The reverse of the order in which they were made: the text renderer goes before the text
        // system under it, and the window goes last.
        textRenderer.reset();
        text.reset();
        renderer.reset();
        window.reset();
    }

    ScreenshotTest()
    {
        // Stands in for a window of the shot's size, so the canvases measure 1440 x 2560 before
        // any frame has run.
        ui.SetDrawableSize({ShotWidth, ShotHeight});
        // Makes RunFrame lay out the UI in its layout phase. Without the hook, children of rows,
        // columns and grids would keep the rectangles they were made with in a test that does not
        // call Install.
        loop.AddHook(Engine::FramePhase::Layout, Engine::Callback<void()>(&ui, &Engine::Ui::UiSystem::RebuildLayouts));
        // Lets the UI ask for art by name. The map is filled by then, since members are
        // initialised before the constructor's body runs.
        ui.SetSpriteSource(Engine::Callback<std::shared_ptr<Engine::Sprite>(std::string_view)>(
            &ui, [this](std::string_view name) { return Find(std::string(name)); }));
    }

    // Gives null for a name that was not loaded. Picture and MakeButton hand that null on as it
    // is.
    std::shared_ptr<Engine::Sprite> Find(const std::string& name) const
    {
        auto found = sprites.find(name);
        return found == sprites.end() ? nullptr : found->second;
    }

    // Puts an element at a rectangle measured from its parent's bottom left. With both anchors and
    // the pivot in that corner, the anchored position is the rectangle's lower corner and the size
    // delta is its size: {40, 2180, 1360, 180} reaches from (40, 2180) to (1400, 2360). A parent
    // with a layout group may place it elsewhere at the next frame.
    Handle<SceneObject> Element(const char* name, const Handle<SceneObject>& parent, Rect rect)
    {
        auto object = SceneObject::Create(name, parent);
        auto element = object->AddComponent<RectTransform>();
        element->SetAnchors({0, 0}, {0, 0});
        element->SetPivot({0, 0});
        element->SetAnchoredPosition(rect.Min());
        element->SetSizeDelta(rect.Size());
        return object;
    }

    // Returns the image rather than its object, so callers that put children on it go through
    // OwnerHandle. Pass sliced for art with slice borders that is drawn at another size than its
    // own, so that its corners keep their shape.
    Handle<Engine::Ui::Image> Picture(const char* name, const Handle<SceneObject>& parent, Rect rect,
                                      const char* sprite, bool sliced = false)
    {
        auto image = Element(name, parent, rect)->AddComponent<Engine::Ui::Image>();
        image->SetSprite(Find(sprite));
        if (sliced)
            image->SetType(Engine::Ui::Image::Kind::Sliced);
        return image;
    }

    Handle<Label> Text(const char* name, const Handle<SceneObject>& parent, Rect rect, std::string text, float size)
    {
        auto label = Element(name, parent, rect)->AddComponent<Label>();
        label->SetText(std::move(text));
        label->SetFontSize(size);
        // Large type gets the heavier outline: the title at 68 has 6, a caption at 48 has 4.
        label->SetOutline(size >= 60 ? 6 : 4);
        label->SetAlignment(Engine::TextAlignX::Center, Engine::TextAlignY::Middle);
        return label;
    }

    // The colour is part of the sprite's name: "gold" gives button_gold and button_gold_pressed.
    // Grey has no pressed sprite among those loaded, so Find gives null for it; the one grey
    // button is made non-interactable by its test.
    Handle<Engine::Ui::Button> MakeButton(const Handle<SceneObject>& parent, const char* colour, std::string caption)
    {
        const std::string sprite = std::string("button_") + colour;
        auto face = Picture("Button", parent, {0, 0, 240, 170}, sprite.c_str(), true);
        auto button = face->Owner().AddComponent<Engine::Ui::Button>();
        button->SetTargetImage(face);
        button->SetStateSprites(Find(sprite), Find(sprite + "_pressed"), Find("button_grey"));
        // The caption's box starts 20 above the foot of the face and ends at its top, 20 + 150 =
        // 170, so the text sits above the middle of the whole sprite.
        auto caption_ = Text("Caption", face->OwnerHandle(), {0, 20, 240, 150}, std::move(caption), 48);
        button->SetContent(caption_->Owner().GetComponent<RectTransform>());
        return button;
    }

    // Draws the UI at once, outside the loop. It does not lay anything out, so run a frame first.
    // BeginFrame has to come before any drawing.
    void Draw(const Engine::RenderTarget& target)
    {
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
    }

    // Static because they are opened once for the suite; SetUpTestSuite fills them before the
    // first fixture is constructed.
    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;
    static inline std::unique_ptr<Engine::TextSystem> text;
    static inline std::unique_ptr<Engine::TextRenderer> textRenderer;

    // Declared before the scene manager, which is built on it: members are constructed in this
    // order and destroyed in reverse.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    // Reads the suite's text system, which exists by the time a fixture is made.
    Engine::Ui::UiSystem ui{text.get()};
    // Read from disk and packed again for every test. A sprite that a test asks for has to be
    // listed here, or Find returns null.
    std::map<std::string, std::shared_ptr<Engine::Sprite>> sprites = LoadSprites({"button_gold",
                                                                                  "button_gold_pressed",
                                                                                  "button_green",
                                                                                  "button_green_pressed",
                                                                                  "button_blue",
                                                                                  "button_blue_pressed",
                                                                                  "button_violet",
                                                                                  "button_violet_pressed",
                                                                                  "button_grey",
                                                                                  "panel",
                                                                                  "well",
                                                                                  "popup_title_plate",
                                                                                  "toggle_on",
                                                                                  "toggle_off",
                                                                                  "slider_track",
                                                                                  "slider_fill",
                                                                                  "slider_knob",
                                                                                  "progress_back",
                                                                                  "progress_fill_gold",
                                                                                  "list_cell_back",
                                                                                  "tooltip_bubble",
                                                                                  "reward_gold",
                                                                                  "reward_gem",
                                                                                  "reward_stamina",
                                                                                  "icon_gold",
                                                                                  "icon_gem",
                                                                                  "icon_stamina",
                                                                                  "icon_fire",
                                                                                  "icon_ice",
                                                                                  "icon_volt",
                                                                                  "red_dot",
                                                                                  "particle_glow",
                                                                                  "particle_spark"});
};

// Takes a point in canvas units from the bottom left. For (20, 20) the scale of 0.75 gives 15, so
// the pixel is column 15, row 1920 - 1 - 15 = 1904. The point has to lie inside 1440 x 2560, or
// the pixel falls outside the image.
Color PixelAt(const Engine::Image& image, float canvasX, float canvasY)
{
    // Canvas units to the shot's pixels, rows from the top.
    const float scale = static_cast<float>(ShotWidth) / 1440.0f;
    return image.Pixel(static_cast<int>(canvasX * scale), ShotHeight - 1 - static_cast<int>(canvasY * scale));
}

TEST_F(ScreenshotTest, EveryWidgetOnOneScreen)
{
    // Stops here when nothing was loaded. It does not notice a single missing sprite, only an
    // empty map.
    ASSERT_FALSE(sprites.empty()) << "the baked art is missing";
    auto canvasObject = SceneObject::Create("Screen");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Engine::Ui::Canvas>();
    auto background = Element("Background", canvasObject, {0, 0, 1440, 2560})->AddComponent<Engine::Ui::Image>();
    // This colour is what the checks at the end compare with: its blue is 0x4d, and a point where
    // nothing else is drawn has to show it.
    background->SetColor(Color::FromBytes(0x1b, 0x1e, 0x4d));

    Text("Title", canvasObject, {0, 2400, 1440, 120}, "UI 위젯", 68);

    // Buttons in a row: the main action in gold, one held down, one that cannot be used.
    auto buttons = Element("Buttons", canvasObject, {40, 2180, 1360, 180});
    // The row leaves the children's sizes alone, so each button stays 240 x 170. Five of them with
    // four gaps of 20 make 1280, centred in 1360: the first starts 40 into the row, at 80 on the
    // canvas, and each next one 260 further.
    auto row = buttons->AddComponent<Engine::Ui::RowLayout>();
    row->SetSpacing(20);
    row->SetAlignment(Engine::Ui::LayoutAlignment::MiddleCenter);
    MakeButton(buttons, "gold", "전투 시작");
    // Kept in a variable because the test presses it later.
    auto held = MakeButton(buttons, "green", "확인");
    MakeButton(buttons, "blue", "강화");
    MakeButton(buttons, "violet", "상점");
    MakeButton(buttons, "grey", "잠김")->SetInteractable(false);

    // A panel with a titled well of rewards and a body of rich text.
    auto panel = Picture("Panel", canvasObject, {40, 1180, 1360, 960}, "panel", true)->OwnerHandle();
    // Centred on the panel, (1360 - 600) / 2 = 380, and standing out over its top edge by 30: 840
    // + 150 against a height of 960.
    auto plate = Picture("TitlePlate", panel, {380, 840, 600, 150}, "popup_title_plate", true)->OwnerHandle();
    Text("TitleText", plate, {0, 20, 600, 120}, "보상 획득", 60);
    auto well = Element("Well", panel, {60, 380, 1240, 440});
    auto wellImage = well->AddComponent<Engine::Ui::Image>();
    wellImage->SetColor(Color::FromBytes(0x18, 0x1a, 0x42));
    wellImage->SetCornerRadius(40);
    // Three cells of 260 with two gaps of 60 take 900 of the well's 1240, which leaves 170 on
    // either side; the one row of 260 in 440 leaves 90 above and below.
    auto grid = well->AddComponent<Engine::Ui::GridLayout>();
    grid->SetCellSize({260, 260});
    grid->SetSpacing({60, 60});
    grid->SetColumns(3);
    grid->SetAlignment(Engine::Ui::LayoutAlignment::MiddleCenter);
    const char* rewards[] = {"reward_gold", "reward_gem", "reward_stamina"};
    const char* amounts[] = {"1,200", "50", "2"};
    for (int i = 0; i < 3; ++i)
    {
        // The grid replaces this position and size at the first frame; the cell's size here only
        // matches the grid's.
        auto cell = Picture("Reward", well, {0, 0, 260, 260}, rewards[i])->OwnerHandle();
        auto amount = Text("Amount", cell, {0, 0, 240, 70}, amounts[i], 44);
        // Replaces the centring that Text sets. The box is 240 wide in a cell of 260, so the
        // amount ends 20 short of the cell's right edge.
        amount->SetAlignment(Engine::TextAlignX::Right, Engine::TextAlignY::Bottom);
    }
    // One string with a colour, an inline sprite, bold type and a link, so that the picture shows
    // each kind of tag within wrapped text.
    auto body = Text("Body", panel, {80, 60, 1200, 300},
                     "웨이브 <color=#ffe14d>10</color> 돌파 보상을 받았습니다. <sprite name=\"icon_gold\"> "
                     "<b>1,200</b> 골드와 <link=\"gems\"><color=#6fe0ff>보석</color></link>을 확인하세요.",
                     48);
    body->SetColor(Color::FromBytes(0xc9, 0xcf, 0xf7));

    // Controls: toggles, a slider, bars filled from the left and round, and a masked, scrolled list.
    auto controls = Element("Controls", canvasObject, {40, 640, 640, 500});
    for (int i = 0; i < 2; ++i)
    {
        auto face = Picture("Toggle", controls, {static_cast<float>(i * 240), 380, 208, 120}, "toggle_off");
        auto toggle = face->Owner().AddComponent<Engine::Ui::Toggle>();
        toggle->SetTargetImage(face);
        toggle->SetOnOffSprites(Find("toggle_on"), Find("toggle_off"));
        // Only the first is on. Both faces start with the off sprite, so the picture also shows
        // whether the toggle puts its own sprite on.
        toggle->SetIsOnWithoutNotify(i == 0);
    }
    auto track = Picture("Slider", controls, {0, 280, 600, 52}, "slider_track", true);
    auto slider = track->Owner().AddComponent<Engine::Ui::Slider>();
    // Inset by 10 on every side of the track: 10 + 580 + 10 = 600 across and 10 + 32 + 10 = 52 up.
    auto fillArea = Element("FillArea", track->OwnerHandle(), {10, 10, 580, 32});
    auto fill = Picture("Fill", fillArea, {0, 0, 10, 32}, "slider_fill", true);
    // Inset by 40 at either end, 40 + 520 + 40 = 600, so the knob has a shorter way to go than the
    // track is long.
    auto knobArea = Element("KnobArea", track->OwnerHandle(), {40, 0, 520, 52});
    auto knob = Picture("Knob", knobArea, {0, 0, 104, 112}, "slider_knob");
    // With the pivot in the middle, the knob's position is that of its centre and not of its
    // corner.
    knob->ElementRect().SetPivot({0.5f, 0.5f});
    // The slider is given a handle to the rectangle, so it is fetched again from the owner instead
    // of being passed as ElementRect gives it.
    slider->SetFill(fill->ElementRect().OwnerHandle()->GetComponent<RectTransform>());
    slider->SetKnob(knob->OwnerHandle()->GetComponent<RectTransform>());
    slider->SetValueWithoutNotify(0.65f);

    Picture("BarBack", controls, {0, 180, 600, 64}, "progress_back", true);
    auto bar = Picture("BarFill", controls, {10, 190, 580, 44}, "progress_fill_gold");
    bar->SetType(Engine::Ui::Image::Kind::Filled);
    // Half the bar's height of 44, which makes its ends round. The plain bar below does the same
    // with 24 of 48.
    bar->SetCornerRadius(22);
    bar->SetFillAmount(0.7f);
    // On the canvas this lies from 40 to 640 across and from 740 to 788 up. The last checks read
    // it along its middle, at 764.
    auto plain = Element("PlainBar", controls, {0, 100, 600, 48})->AddComponent<Engine::Ui::Image>();
    plain->SetColor(Color::FromBytes(0x6f, 0xe0, 0xff));
    plain->SetType(Engine::Ui::Image::Kind::Filled);
    plain->SetCornerRadius(24);
    plain->SetFillAmount(0.4f);
    Picture("SkillIcon", controls, {0, -20, 112, 112}, "icon_fire");
    // The same rectangle as the icon and added after it, so the dark, partly transparent sector
    // lies over the icon.
    auto cooldown = Element("Cooldown", controls, {0, -20, 112, 112})->AddComponent<Engine::Ui::Image>();
    cooldown->SetColor(Color{0, 0, 0, 0.6f});
    cooldown->SetType(Engine::Ui::Image::Kind::Filled);
    cooldown->SetFill({Engine::FillMethod::Radial360, Engine::FillOrigin::Top, 0.35f, true});
    // The box is far wider than it is high, so an icon that did not keep its aspect would be
    // plainly stretched.
    auto wide = Picture("KeepsAspect", controls, {160, -20, 300, 112}, "icon_gem");
    wide->SetKeepsAspect(true);

    auto list = Element("List", canvasObject, {740, 660, 660, 480});
    list->AddComponent<Engine::Ui::Image>()->SetColor(Color::FromBytes(0x18, 0x1a, 0x42));
    // Clips the content to the list's rectangle. The content comes to 1040 high in a list of 480,
    // so more than half of it has to be cut off.
    list->AddComponent<Engine::Ui::Mask>();
    auto content = Element("Content", list, {0, 0, 660, 10});
    auto contentRect = content->GetComponent<RectTransform>();
    // Replaces the corner anchoring that Element gave it. Hung from the list's top edge with its
    // pivot at the top, the content grows downwards when the fitter changes its height, and the
    // size delta of 0 across keeps it as wide as the list.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 10});
    auto column = content->AddComponent<Engine::Ui::ColumnLayout>();
    column->SetPadding({20, 20, 20, 20});
    column->SetSpacing(20);
    // Width only: each cell becomes 660 - 20 - 20 = 620 wide and keeps its own height of 150.
    column->SetControlsChildSize(0, true);
    column->SetExpandsChildren(0, true);
    // The width belongs to the anchors, so the fitter is kept off it. The height follows the
    // cells: six of 150, five gaps of 20 and a padding of 40 make 1040.
    content->AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::None);
    for (int i = 0; i < 6; ++i)
    {
        auto cell = Picture("Cell", content, {0, 0, 100, 150}, "list_cell_back", true)->OwnerHandle();
        auto caption = Text("CellText", cell, {0, 0, 620, 150}, "항목 " + std::to_string(i + 1), 48);
        // Drops the fixed box for one that follows the cell, whose width the column sets only when
        // it lays out.
        caption->ElementRect().Stretch();
    }
    auto scroll = list->AddComponent<Engine::Ui::ScrollView>();
    // The scroll view sits on the masked list itself, so the rectangle that clips is also the one
    // that the content scrolls in.
    scroll->SetContent(contentRect);

    // A text field with its caret, German squeezed to fit, a half-faded group and a raw texture.
    auto fieldBack = Picture("Field", canvasObject, {40, 420, 820, 130}, "well", true);
    auto field = fieldBack->Owner().AddComponent<Engine::Ui::InputField>();
    auto fieldText = Text("FieldText", fieldBack->OwnerHandle(), {30, 0, 760, 130}, "", 48);
    // Left-aligned, unlike the default of Text, so the typed text starts where the field's box
    // does. The placeholder takes the same box but stays centred.
    fieldText->SetAlignment(Engine::TextAlignX::Left, Engine::TextAlignY::Middle);
    auto placeholder = Text("Placeholder", fieldBack->OwnerHandle(), {30, 0, 760, 130}, "닉네임을 입력하세요", 48);
    placeholder->SetColor(Color::FromBytes(0x80, 0x86, 0xb8));
    auto caret = Element("Caret", fieldBack->OwnerHandle(), {0, 0, 6, 70})->AddComponent<Engine::Ui::Image>();
    // Pivot at the left edge, half way up: the caret's position is then the point in the line
    // where it stands.
    caret->ElementRect().SetPivot({0, 0.5f});
    field->SetLabel(fieldText);
    field->SetPlaceholder(placeholder);
    field->SetCaret(caret);
    field->SetCharacterLimit(12);
    // Seven characters, within the limit of 12. The last three spell a tag, so the picture shows
    // what the field makes of markup in typed text.
    field->SetTextWithoutNotify("용감한곰<b>");

    auto squeezed = Text("Squeezed", canvasObject, {900, 420, 500, 130}, "Belohnungen abholen und weitermachen", 48);
    squeezed->SetWraps(false);
    // The text has to fit on one line in a box 500 wide, so only its size can give way, between 24
    // and 48.
    squeezed->SetAutoSize(true, 24, 48);

    auto faded = Element("Faded", canvasObject, {40, 240, 700, 140});
    // Set on the parent alone; the four icons below are given no alpha of their own.
    faded->AddComponent<Engine::Ui::CanvasGroup>()->SetAlpha(0.4f);
    auto icons = faded->AddComponent<Engine::Ui::RowLayout>();
    icons->SetSpacing(20);
    for (const char* icon : {"icon_fire", "icon_ice", "icon_volt", "icon_gold"})
        Picture("Icon", faded, {0, 0, 112, 112}, icon);

    // Red rises to the right, from 0 to 63 * 4 = 252, and blue falls with the row, from 255 to 3.
    // Both stay within a byte, and a flipped or turned texture would be seen at once.
    Engine::Image gradient(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.SetPixel(x, y, static_cast<std::uint8_t>(x * 4), 80, static_cast<std::uint8_t>(255 - y * 4), 255);
    auto raw = Element("Raw", canvasObject, {900, 220, 180, 180})->AddComponent<Engine::Ui::RawImage>();
    raw->SetTexture(Engine::Texture::FromImage(gradient));

    // A tooltip on a canvas above, over the panel's corner.
    auto tipCanvas = SceneObject::Create("Tooltip");
    tipCanvas->AddComponent<RectTransform>();
    // Higher than the screen's canvas, which keeps its default order, so the bubble is drawn over
    // it. It spans 1060 to 1220 up and so covers the foot of the panel, which starts at 1180.
    tipCanvas->AddComponent<Engine::Ui::Canvas>()->SetSortingOrder(10);
    auto tip = Picture("Bubble", tipCanvas, {960, 1060, 440, 160}, "tooltip_bubble", true)->OwnerHandle();
    Text("TipText", tip, {0, 10, 440, 150}, "툴팁", 48);

    // Lay out, scroll half way, focus the field and hold the green button down.
    loop.RunFrame();
    // Only after a frame, since until then the content still has its first height of 10 and there
    // is nothing to scroll. Now 1040 - 480 = 560 can scroll, and half of that is 280.
    scroll->SetVerticalPosition(0.5f);
    Engine::InputSnapshot input;
    // The middle of the 240 x 170 face, counted from its pivot at the bottom left. This too needs
    // the frame above, which moved the button to its place in the row.
    const Vector2 heldAt = held->Owner().GetComponent<RectTransform>()->LocalToScreen({120, 85});
    // No Up follows, so the button is still held when the picture is taken.
    input.Pointers.push_back({Engine::PointerPhase::Down, 1, heldAt});
    ui.ProcessInput(input);
    // Focused after the press, which would take the focus away.
    field->Focus();
    // Lays out again after the scroll, the press and the focus, so that the picture shows their
    // outcome.
    loop.RunFrame();
    EXPECT_TRUE(held->IsPressed());
    EXPECT_TRUE(field->IsFocused());

    // The same size as the drawable set in the constructor, so screen positions and the picture's
    // pixels agree.
    Engine::RenderTarget target(ShotWidth, ShotHeight);
    Draw(target);
    const auto shot = Engine::ReadPixels(&target, ShotWidth, ShotHeight);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "ui-widgets.png"));

    // Left of and below every other element, so only the background is drawn here.
    const Color backdrop = PixelAt(shot, 20, 20);
    EXPECT_NEAR(backdrop.B, 0x4d / 255.0f, 0.02f);
    // The gold button's face, well inside it.
    const Color gold = PixelAt(shot, 40 + 60 + 120, 2180 + 50);
    // The point (220, 2230) is 140 into the first button and 45 above its foot, which is under the
    // caption: that is centred 95 up. Gold shows as strong red with clearly less blue.
    EXPECT_GT(gold.R, 0.8f);
    EXPECT_GT(gold.R, gold.B + 0.3f);
    // The list is clipped to its viewport: just below it lies the backdrop, not a cell.
    const Color belowList = PixelAt(shot, 1000, 650);
    // The list ends at 660, so this is 10 below it. Scrolled by 280, the fifth cell would cover
    // the point if the mask did not cut it off.
    EXPECT_NEAR(belowList.B, backdrop.B, 0.02f);
    // The plain bar is filled to 40% of its 600: blue at 200, none at 400.
    EXPECT_GT(PixelAt(shot, 240, 764).B, 0.9f);
    // This is 400 into the bar, past the 0.4 * 600 = 240 where the fill ends.
    EXPECT_NEAR(PixelAt(shot, 440, 764).B, backdrop.B, 0.02f);
}

} // namespace

namespace {

// Checks that a frame of the loop by itself brings the UI to the window's size and lays it out.
// The constructor had set 1080 x 1920, so the drawable size read below has to have come from the
// window.
TEST_F(ScreenshotTest, InstalledItRunsWithTheFrame)
{
    // The fixture lays out by hand; here the installed hooks do it all, drawing into the window.
    Engine::Ui::UiSystem::Current().Install(loop, *window, *renderer, *textRenderer);
    auto canvasObject = SceneObject::Create("Screen");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Engine::Ui::Canvas>();
    auto row = Element("Row", canvasObject, {0, 0, 1000, 200});
    row->AddComponent<Engine::Ui::RowLayout>()->SetSpacing(10);
    auto second = Element("Second", row, {0, 0, 100, 100});
    // Made second but moved to the front, so the row has to go by sibling order and not by the
    // order of creation.
    Element("First", row, {0, 0, 100, 100})->SetSiblingIndex(0);
    Text("Label", canvasObject, {0, 400, 600, 100}, "설정", 48);
    loop.RunFrame();
    const auto drawable = window->DrawableSize();
    EXPECT_EQ(ui.DisplaySize(), drawable);
    EXPECT_EQ(ui.Frame().Viewport, Engine::CanvasFrame::ForDrawable(drawable).Viewport);
    // The first child's width of 100 and the gap of 10. Had the order of creation counted, it
    // would be 0.
    EXPECT_EQ(second->Transform().Position().X, 110.0f);
}

} // namespace

namespace {

// Checks a canvas that belongs to an object in the world: it has to follow the object and be drawn
// by the camera into the camera's texture. Everything is drawn by the one RunFrame, so the scene
// renderer, though not called by name, has to live until then.
TEST_F(ScreenshotTest, CanvasesInTheWorldDrawWithItsCameras)
{
    // The main camera shows 10 units high into a texture of 540 x 960: 96 pixels a unit.
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetTargetTexture(target);
    // A black background lets the checks tell the red fill and the white name from what is behind
    // them.
    camera->SetClearColor(Color::Black());
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    ui.Install(loop, *window, *renderer, *textRenderer);

    // A health bar over a character at (1, 2): 2 units wide, filled to a quarter, with its name.
    auto character = SceneObject::Create("Character");
    character->Transform().SetLocalPosition({1, 2, 0});
    auto bar = SceneObject::Create("HpBar", character);
    bar->AddComponent<Engine::Ui::WorldCanvas>();
    // No rectangle was added by hand: adding the world canvas brings one, as adding the image and
    // the label does below.
    auto barRect = bar->GetComponent<RectTransform>();
    // Sizes are in world units here. Centred on the character at (1, 2), the bar covers 0 to 2
    // across and 1.8 to 2.2 up.
    barRect->SetSizeDelta({2, 0.4f});
    auto fill = SceneObject::Create("Fill", bar)->AddComponent<Engine::Ui::Image>();
    fill->ElementRect().Stretch();
    fill->SetColor(Color{1, 0, 0, 1});
    fill->SetType(Engine::Ui::Image::Kind::Filled);
    fill->SetFillAmount(0.25f);
    auto name = SceneObject::Create("Name", bar)->AddComponent<Label>();
    name->ElementRect().SetSizeDelta({3, 0.5f});
    // Half a unit above the bar's centre with a box 0.5 high, so the name lies between 2.25 and
    // 2.75, clear of the bar.
    name->ElementRect().SetAnchoredPosition({0, 0.5f});
    name->SetText("토치");
    // Also in world units: 0.35 * 96 is about 34 pixels.
    name->SetFontSize(0.35f);
    name->SetAlignment(Engine::TextAlignX::Center, Engine::TextAlignY::Middle);
    loop.RunFrame();

    const auto shot = Engine::ReadPixels(target.get(), 0, 0);
    auto at = [&](float worldX, float worldY) {
        // The camera counts the texture's rows from the bottom and the image from the top, so the
        // row is turned over within the 960.
        const Vector2 screen = camera->WorldToScreen({worldX, worldY});
        return shot.Pixel(static_cast<int>(screen.X), 959 - static_cast<int>(screen.Y));
    };
    EXPECT_GT(at(0.2f, 2).R, 0.9f); // inside the filled quarter (0 to 0.5)
    EXPECT_LT(at(1.5f, 2).R, 0.1f); // past it
    // The name above the bar: white type somewhere in its box.
    bool white = false;
    // Steps of 0.02 units are just under 2 pixels, close enough to meet the strokes of the
    // letters. Asking for blue as well as red rules out the bar's fill.
    for (float x = 0.5f; x < 1.5f; x += 0.02f)
        for (float y = 2.3f; y < 2.7f; y += 0.02f)
            white = white || (at(x, y).R > 0.9f && at(x, y).B > 0.9f);
    EXPECT_TRUE(white);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "ui-world.png"));
}

} // namespace

namespace {

// Effects in the look's colours: a fire burst falling under gravity, an ice ring, thunder sparks and a
// looping glow, inside the UI over a panel, and a fire fountain in the world drawn by a camera's pass.
TEST_F(ScreenshotTest, ParticlesInTheUiAndInTheWorld)
{
    // Both sprites are needed, as an effect given a null sprite would leave the checks on colour
    // without meaning.
    ASSERT_TRUE(Find("particle_glow") && Find("particle_spark")) << "the baked art is missing";
    Engine::AnimationSystem animation{loop};
    // A fixed seed, set before any particle system is made, so that the random speeds, sizes and
    // colours are the same at every run.
    Engine::ParticleSystem::SeedAll(11);
    auto canvasObject = SceneObject::Create("Screen");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Engine::Ui::Canvas>();
    Picture("Panel", canvasObject, {120, 1500, 1200, 900}, "panel", true);

    // Makes an effect at a point of the canvas: the element has no size, and the particles spread
    // from it. The settings come by value, so the named ones passed in are left as they were.
    auto effect = [&](const char* name, Vector2 at, const char* sprite, Engine::ParticleSettings settings) {
        auto object = Element(name, canvasObject, {at.X, at.Y, 0, 0});
        auto system = object->AddComponent<Engine::ParticleSystem>(std::move(settings));
        system->SetSprite(Find(sprite));
        object->AddComponent<Engine::Ui::UiParticles>();
        return system;
    };
    Engine::ParticleSettings fire;
    fire.Loop = false;
    fire.Duration = 0.2f;
    // No steady stream: all 60 particles come from the single burst at time 0.
    fire.EmissionRate = 0;
    fire.Bursts = {{0, 60}};
    fire.StartLifetime = {0.7f, 1.1f};
    fire.StartSpeed = {300, 700};
    fire.StartSize = {40, 90};
    fire.StartColor = {Color::FromBytes(0xff, 0x8a, 0x2b), Color::FromBytes(0xff, 0xc8, 0x3d)};
    // In canvas units, as are the speeds and sizes. The fountain further down is in world units,
    // where 6 is enough.
    fire.Gravity = {0, -900};
    fire.EndSize = 0.3f;
    fire.EndColor = {1, 1, 1, 0.2f};
    effect("Fire", {420, 1950}, "particle_glow", fire);

    Engine::ParticleSettings ice;
    ice.Loop = false;
    ice.EmissionRate = 0;
    ice.Bursts = {{0, 36}};
    // Both ends of the range are equal, here and for speed and size, so all 36 particles move
    // alike and stay on one circle: a ring that reaches 260 * 1.2 = 312 units before it goes out.
    ice.StartLifetime = {1.2f, 1.2f};
    ice.StartSpeed = {260, 260};
    ice.StartSize = {50, 50};
    ice.StartColor = {Color::FromBytes(0x6f, 0xe0, 0xff), Color::FromBytes(0xc8, 0xf4, 0xff)};
    effect("Ice", {1020, 1950}, "particle_glow", ice);

    Engine::ParticleSettings thunder;
    thunder.EmissionRate = 40;
    thunder.StartLifetime = {0.3f, 0.6f};
    thunder.StartSpeed = {100, 400};
    thunder.StartSize = {50, 110};
    thunder.StartRotation = {0, 90};
    thunder.AngularSpeed = {-180, 180};
    thunder.ShapeRadius = 60;
    thunder.StartColor = {Color::FromBytes(0xff, 0xe1, 0x4d), Color::FromBytes(0xff, 0xb8, 0x2e)};
    thunder.EndColor = {1, 1, 1, 0.3f};
    thunder.EndSize = 0.2f;
    effect("Thunder", {720, 1700}, "particle_spark", thunder);

    Engine::ParticleSettings glow;
    glow.EmissionRate = 6;
    glow.StartLifetime = {1.5f, 1.5f};
    // Without speed the particles lie on top of each other at one spot, so their alpha is kept
    // low.
    glow.StartSpeed = {0, 0};
    glow.StartSize = {420, 420};
    glow.StartColor = {Color{1, 1, 1, 0.25f}, Color{1, 1, 1, 0.25f}};
    glow.EndSize = 1.3f;
    glow.EndColor = {1, 1, 1, 0};
    effect("Glow", {720, 1950}, "particle_glow", glow);

    // A world object: one unit is 100 pixels of the 1080-wide shot.
    auto fountainObject = SceneObject::Create("Fountain");
    // 4 units below the middle of the shot, which puts it under the panel and clear of the UI's
    // effects.
    fountainObject->Transform().SetLocalPosition({0, -4, 0});
    fountainObject->Transform().SetLocalScale({1.5f, 1.5f});
    Engine::ParticleSettings fountain;
    fountain.EmissionRate = 120;
    fountain.StartLifetime = {0.8f, 1.4f};
    fountain.StartSpeed = {4, 7};
    fountain.StartSize = {0.3f, 0.6f};
    fountain.Direction = 90;
    fountain.Spread = 40;
    fountain.Gravity = {0, -6};
    fountain.StartColor = {Color::FromBytes(0xff, 0x8a, 0x2b), Color::FromBytes(0xff, 0xe1, 0x4d)};
    fountain.EndSize = 0.4f;
    fountain.EndColor = {1, 0.4f, 0.2f, 0};
    auto fountainSystem = fountainObject->AddComponent<Engine::ParticleSystem>(std::move(fountain));
    fountainSystem->SetSprite(Find("particle_glow"));

    // The game stands paused: the UI's effects run on real time, the world's stand still.
    loop.RunFrames(12);
    // Taken once the fountain has started, to compare with after the pause.
    const auto worldCount = fountainSystem->ParticleCount();
    loop.SetTimeScale(0);
    loop.RunFrames(12);
    // At a time scale of 0 the fountain neither emits nor loses particles over 12 frames, so the
    // count has to be exactly the same.
    EXPECT_EQ(fountainSystem->ParticleCount(), worldCount);
    loop.SetTimeScale(1);
    // Time for the fountain to fill up again after the pause, before its glow is checked.
    loop.RunFrames(30);

    Engine::RenderTarget target(ShotWidth, ShotHeight);
    // One frame holds both the world's pass and the UI. The fixture's Draw would begin a frame of
    // its own, so ui.Draw is called directly at the end.
    renderer->BeginFrame(0);
    Engine::PassSetup world;
    world.Target = &target;
    world.Viewport = {0, 0, ShotWidth, ShotHeight};
    // Half the view is 5.4 units wide and 9.6 high, and these map to 1 at the edge. The view is
    // centred on the world's origin, so 10.8 units fill the 1080 pixels.
    world.ViewToClip = Engine::Affine2D{.A = 1 / 5.4f, .D = 1 / 9.6f};
    world.Clear = Color::FromBytes(0x1b, 0x1e, 0x4d);
    renderer->BeginPass(world);
    const Engine::Affine2D fountainWorld = fountainObject->Transform().LocalToWorld();
    // Carries the object's position and its scale of 1.5 into the draw. The rectangle is the whole
    // view, 5.4 to either side and 9.6 up and down.
    fountainSystem->Draw({*renderer, {}, fountainWorld, Rect{-5.4f, -9.6f, 10.8f, 19.2f}});
    renderer->EndPass();
    // Goes into the same target after the world's pass has ended, so the UI lies over the world
    // and keeps what was drawn there.
    ui.Draw(*renderer, textRenderer.get(), &target);

    const auto shot = Engine::ReadPixels(&target, ShotWidth, ShotHeight);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "particles.png"));

    // The fountain glows orange above its source, the sky beside it stays backdrop blue.
    const Color fountainGlow = PixelAt(shot, 720, 1280 - 600 + 200);
    // The point (720, 880) is pixel 540 across and 660 up, which is (0, -3) in the world: one unit
    // straight above the source at -4.
    EXPECT_GT(fountainGlow.R, 0.6f);
    const Color corner = PixelAt(shot, 20, 20);
    // This scene has no background image, so the blue here comes from the clear colour of the
    // world's pass and shows that drawing the UI did not wipe it.
    EXPECT_NEAR(corner.B, 0x4d / 255.0f, 0.02f);
}

} // namespace
