#include "support/ScreenTest.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldElements.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameScreens.h"

#include <cmath>
#include <set>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Tavrik::Services::MainInstaller;

fs::path PictureFolder()
{
    const fs::path output = QUELLMARK_TEST_OUTPUT_DIR;
    fs::create_directories(output);
    return output;
}

// How many different colours a picture holds, counted on a coarse grid: a blank or broken draw has few.
std::size_t ColourCount(const Engine::Image& image)
{
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.Height(); y += 7)
        for (int x = 0; x < image.Width(); x += 7)
        {
            const std::uint8_t* pixel = image.Data() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
            colours.insert((pixel[0] >> 3) << 10 | (pixel[1] >> 3) << 5 | (pixel[2] >> 3));
        }
    return colours.size();
}

// The gallery of every widget over the world's half (a sprite's looks, a trail, particles), drawn the way
// the game draws a frame: the world's camera, then the UI, into the window, read back before it is shown.
// Offscreen unless the environment names another video driver (run it under a virtual X server with
// SDL_VIDEODRIVER=x11 to see it in a real window); the picture's name says which.
class GalleryTest : public testing::Test
{
protected:
    GalleryTest()
    {
        Quellmark::Core::GameScreens::Register();
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        ui.Install(loop, *window, renderer, textRenderer);
        ui.SetSpriteSource({&ui, [this](std::string_view name) {
                                auto found = inlineSprites.find(std::string(name));
                                return found != inlineSprites.end() ? found->second : nullptr;
                            }});
        localization = std::make_shared<ContentLocalization>("ko", std::vector<std::string>{"common"});
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        loop.AddHook(Engine::FramePhase::Draw, Engine::Callback<void()>(&ui, [this] { ReadBack(); }),
                     Engine::SceneRenderer::PresentOrder - 1);
    }
    ~GalleryTest() override
    {
        scenes.DestroyDoomed();
        MainInstaller::Clean();
    }

    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "gallery", .Width = 540, .Height = 960, .VSync = false});
    }
    static void TearDownTestSuite() { window.reset(); }

    Engine::Handle<Engine::SceneObject> Build(const std::string& address)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        for (int i = 0; i < 5 && !load.IsCompleted(); ++i)
            loop.RunFrames(1);
        return load.Result()->Instantiate();
    }

    void ReadBack()
    {
        if (reading)
            picture = Engine::ReadPixels(nullptr, window->DrawableSize().Width, window->DrawableSize().Height);
    }

    static inline std::unique_ptr<Engine::Window> window;
    Engine::Renderer renderer;
    Engine::TextSystem text;
    Engine::TextRenderer textRenderer{text};
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Engine::AnimationSystem animation{loop};
    Engine::SceneRenderer sceneRenderer{loop, scenes, *window, renderer};
    Engine::Ui::UiSystem ui{&text};
    std::shared_ptr<Engine::AssetCatalog> catalog = Engine::AssetCatalog::Gather(GameContent());
    std::shared_ptr<ContentLocalization> localization;
    std::map<std::string, std::shared_ptr<Engine::Sprite>> inlineSprites;
    bool reading = false;
    Engine::Image picture;
};

TEST_F(GalleryTest, EveryWidgetDrawsInEveryLanguageOverTheWorldsLooksTrailAndParticles)
{
    for (const char* name : {"icon_gold", "icon_gem"})
    {
        auto sprite = catalog->LoadAsync<Engine::Sprite>(name);
        loop.RunFrames(2);
        inlineSprites[name] = sprite.Result().Get();
    }
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(4.5f);
    auto world = Build("dev/GalleryWorld");
    auto gallery = Build("dev/Gallery");
    ASSERT_TRUE(world && gallery);
    // The trail's end swings round a circle, so that it lays a curve behind it.
    auto trail = world->FindChild("Trail");
    for (int frame = 0; frame < 90; ++frame)
    {
        const float angle = static_cast<float>(frame) * 0.07f;
        trail->Transform().SetLocalPosition({1.6f + 0.6f * std::cos(angle), -3.7f + 0.45f * std::sin(angle), 0});
        reading = frame == 89;
        loop.RunFrames(1);
    }
    ASSERT_EQ(picture.Width(), window->DrawableSize().Width);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(picture.SavePng(PictureFolder() / (std::string("gallery-") + (driver ? driver : "default") + ".png")));
    EXPECT_GT(ColourCount(picture), 400u);

    // Every language finds its glyphs, and every line fits its box.
    for (const char* name : {"Korean", "English", "Japanese", "Chinese", "German"})
    {
        SCOPED_TRACE(name);
        auto label = gallery->FindChild(std::string("Languages/") + name)->GetComponent<Engine::Ui::Label>();
        const auto& layout = label->Layout();
        EXPECT_TRUE(layout.MissingCharacters.empty());
        EXPECT_FALSE(layout.Overflowing);
    }
    // The controls that the template builds inside themselves, and the world's looks.
    EXPECT_TRUE(gallery->FindChild("Controls/On")->GetComponent<Engine::Ui::Toggle>()->IsOn());
    EXPECT_FALSE(gallery->FindChild("Controls/Off")->GetComponent<Engine::Ui::Toggle>()->IsOn());
    EXPECT_FLOAT_EQ(gallery->FindChild("Controls/Volume")->GetComponent<Engine::Ui::Slider>()->Value(), 0.6f);
    EXPECT_EQ(gallery->FindChild("Controls/Nickname")->GetComponent<Engine::Ui::InputField>()->CharacterLimit(), 12u);
    EXPECT_EQ(gallery->FindChild("List/Content")->ChildCount(), 5u) << "a scroll view's children are its content";
    EXPECT_TRUE(gallery->FindChild("Images/Window")->GetComponent<Engine::Ui::Mask>());
    EXPECT_EQ(world->FindChild("Dissolving")->Child(0)->GetComponent<Engine::SpriteRenderer>()->Material(),
              Engine::MaterialKind::Dissolve);
    EXPECT_EQ(world->FindChild("Stealthy")->Child(0)->GetComponent<Engine::SpriteRenderer>()->Material(),
              Engine::MaterialKind::Stealth);
    EXPECT_GT(trail->GetComponent<Engine::TrailRenderer>()->PointCount(), 10u);

    auto rich = gallery->FindChild("RichText")->GetComponent<Engine::Ui::Label>();
    EXPECT_EQ(rich->Layout().Sprites.size(), 2u);
    EXPECT_EQ(rich->Layout().Links.size(), 1u);
}

// The reward popup of the look's sample screen, rebuilt from the kit, drawn at the default window and at
// twice its density: type and art come from sizes that the display asks for, so both are as sharp.
class PopupPictureTest : public ScreenTest
{
public:
    static void SetUpTestSuite()
    {
        OpenWindow("popup picture");
        Quellmark::Core::GameScreens::Register();
    }
};

TEST_F(PopupPictureTest, TheRewardPopupIsAsSharpAtEitherDensity)
{
    auto localization = std::make_shared<ContentLocalization>("ko", std::vector<std::string>{"common", "dev"});
    MainInstaller::Bind<Quellmark::ILocalizationService>(
        std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    auto load = catalog->LoadAsync<Engine::Template>("dev/RewardPopup");
    loop.RunFrames(3);
    auto popup = load.Result()->Instantiate();
    loop.RunFrames(60);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}})
    {
        ui.SetDrawableSize({width, height});
        loop.RunFrames(1);
        Engine::RenderTarget target(width, height);
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
        const auto shot = Engine::ReadPixels(&target, width, height);
        EXPECT_TRUE(shot.SavePng(PictureFolder() / ("reward-popup-" + std::to_string(width) + ".png")));
        EXPECT_GT(ColourCount(shot), 150u);
    }
    for (auto label : popup->GetComponentsInChildren<Engine::Ui::Label>())
    {
        SCOPED_TRACE(label->Text());
        EXPECT_EQ(label->Text().find("[MISSING:"), std::string::npos);
        EXPECT_FALSE(label->Layout().Overflowing);
    }
}

} // namespace
} // namespace Testing
