/*
 * Checks which presses play the UI click sound and that a press stops allocating once the first
 * has been made. The fixture builds a canvas with three controls and, apart from it, an object
 * whose UiClickSoundPlayer reports to a counting audio service. Tests feed pointer phases to the
 * UI system, run one frame of the loop after each, and compare the click count before and after.
 * Positions are given in screen pixels, which match canvas units only until a test changes the
 * drawable size.
 */
#include "game/platform/audio/IAudioService.h"
#include "game/platform/audio/UiClickSoundPlayer.h"

#include "AllocationCounter.h"

#include "engine/async/Loop.h"
#include "engine/render/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Engine::Handle;
using Engine::SceneObject;

class CountingAudioService final : public IAudioService
{
public:
    void PlayBgm(std::string, float) override {}
    Engine::Task<> PreloadAsync(std::string) override { co_return; }
    void StopBgm(float) override {}
    // The comparison adds 1 for the click sound and 0 for any other, so a wrong id shows up as a
    // missing click.
    void PlaySfx(std::string_view audioId) override { Clicks += audioId == "Ui_Click"; }
    std::int32_t PlaySfxLoop(std::string_view) override { return 0; }
    void StopSfxLoop(std::int32_t) override {}
    void PlaySfx2D(std::string_view, Engine::Vector3) override {}
    void SetMasterVolume(float) override {}
    void SetBgmVolume(float) override {}
    void SetSfxVolume(float) override {}

    int Clicks = 0;
};

// A screen of 1440 x 2560 pixels, one canvas unit each at first, with a button, a disabled button and a slider.
class UiClickSoundPlayerTest : public ::testing::Test
{
protected:
    UiClickSoundPlayerTest()
    {
        _ui.SetDrawableSize({1440, 2560});
        // Layout is rebuilt only as part of a frame here, so a changed screen size or control
        // needs a frame to take effect.
        _loop.AddHook(Engine::FramePhase::Layout,
                      Engine::Callback<void()>(&_ui, &Engine::Ui::UiSystem::RebuildLayouts));
        _canvas = SceneObject::Create("Screen");
        _canvas->AddComponent<Engine::Ui::RectTransform>();
        _canvas->AddComponent<Engine::Ui::Canvas>();
        MakeControl("Button", {100, 100}).AddComponent<Engine::Ui::Button>();
        MakeControl("Disabled", {100, 600}).AddComponent<Engine::Ui::Button>()->SetInteractable(false);
        MakeControl("Slider", {100, 1100}).AddComponent<Engine::Ui::Slider>();
        auto player = SceneObject::Create("Boot")->AddComponent<UiClickSoundPlayer>();
        player->Initialize(&_audio);
        // Lays the controls out before the first pointer arrives, so that a press can find them.
        _loop.RunFrames(1);
    }

    // With anchors and pivot at the corner, a control covers 400 by 200 units from its position:
    // the one at {100, 100} spans 100 to 500 across and 100 to 300 along the other axis.
    SceneObject& MakeControl(std::string name, Engine::Vector2 at)
    {
        auto object = SceneObject::Create(std::move(name), _canvas);
        auto rect = object->AddComponent<Engine::Ui::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({400, 200});
        object->AddComponent<Engine::Ui::Image>();
        return *object;
    }

    // One phase for each snapshot and frame, so a press and its release are not handled together.
    void Send(Engine::PointerPhase phase, Engine::Vector2 at)
    {
        Engine::InputSnapshot input;
        input.Pointers.push_back({phase, 1, at});
        _ui.ProcessInput(input);
        _loop.RunFrames(1);
    }

    int ClicksOf(Engine::Vector2 down, Engine::Vector2 up)
    {
        const int before = _audio.Clicks;
        Send(Engine::PointerPhase::Down, down);
        // A press that stays in place sends no Move, only Down and Up.
        if (up.X != down.X || up.Y != down.Y)
            Send(Engine::PointerPhase::Move, up);
        Send(Engine::PointerPhase::Up, up);
        return _audio.Clicks - before;
    }

    // A press and its release on one spot, through snapshots made beforehand; answers the allocations.
    std::uint64_t AllocationsOfAPress(Engine::Vector2 at)
    {
        Engine::InputSnapshot down;
        down.Pointers.push_back({Engine::PointerPhase::Down, 1, at});
        Engine::InputSnapshot up;
        up.Pointers.push_back({Engine::PointerPhase::Up, 1, at});
        // Read after both snapshots are filled, so the growth of their vectors is left out while
        // everything in the two frames counts.
        const auto before = Bench::AllocationCount();
        _ui.ProcessInput(down);
        _loop.RunFrames(1);
        _ui.ProcessInput(up);
        _loop.RunFrames(1);
        return Bench::AllocationCount() - before;
    }

    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
    Engine::Ui::UiSystem _ui;
    Handle<SceneObject> _canvas;
    CountingAudioService _audio;
};

TEST_F(UiClickSoundPlayerTest, ClicksOnlyForAPressOnAnEnabledButtonReleasedNearby)
{
    EXPECT_EQ(ClicksOf({200, 200}, {200, 200}), 1);
    EXPECT_EQ(ClicksOf({200, 200}, {212, 200}), 1) << "exactly 12 pixels along one axis";
    // {213, 200} is still well inside the button, so it is the distance of 13 pixels that silences
    // the click, not leaving the control.
    EXPECT_EQ(ClicksOf({200, 200}, {213, 200}), 0);
    EXPECT_EQ(ClicksOf({200, 700}, {200, 700}), 0) << "a disabled button";
    EXPECT_EQ(ClicksOf({200, 1200}, {200, 1200}), 0) << "a slider";
    EXPECT_EQ(ClicksOf({1000, 2000}, {1000, 2000}), 0) << "nothing under the press";

    // On a screen of half the pixels a canvas unit is half a pixel: the allowance stays 12 pixels.
    _ui.SetDrawableSize({720, 1280});
    // Pixel {100, 100} is now canvas unit {200, 200}, the same spot on the button as before. An
    // allowance measured in canvas units would refuse this move of 24.
    EXPECT_EQ(ClicksOf({100, 100}, {112, 100}), 1) << "12 pixels, 24 canvas units";
    EXPECT_EQ(ClicksOf({100, 100}, {100, 113}), 0) << "13 pixels";
}

TEST_F(UiClickSoundPlayerTest, APressAllocatesNothingAfterTheFirst)
{
    // The first press may allocate, for instance to grow buffers that later ones reuse, so its
    // count is dropped.
    AllocationsOfAPress({200, 200});
    const int before = _audio.Clicks;
    EXPECT_EQ(AllocationsOfAPress({200, 200}), 0u);
    // Shows that the measured press really clicked, since a press that did nothing would allocate
    // nothing either.
    EXPECT_EQ(_audio.Clicks - before, 1);
}

} // namespace
