#include "game/core/AudioFocusHandler.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioFocusHandlerTest, TheGameIsSilentInTheBackgroundAndWithoutFocus)
{
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    Engine::AudioMixer mixer;
    auto object = Engine::SceneObject::Create("Start-up");
    object->AddComponent<Quellmark::Core::AudioFocusHandler>(loop, mixer);

    const std::pair<void (Engine::Loop::*)(bool), bool> steps[] = {
        {&Engine::Loop::NotifyFocus, false},
        {&Engine::Loop::NotifyFocus, true},
        {&Engine::Loop::NotifyPause, true},
        {&Engine::Loop::NotifyPause, false},
    };
    const bool paused[] = {true, false, true, false};
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        (loop.*steps[i].first)(steps[i].second);
        EXPECT_EQ(mixer.IsPaused(), paused[i]) << i;
    }

    loop.NotifyPause(true);
    object->Destroy();
    scenes.DestroyDoomed();
    EXPECT_FALSE(mixer.IsPaused()) << "a destroyed handler leaves the sound on";
    loop.NotifyPause(true);
    EXPECT_FALSE(mixer.IsPaused());
}

} // namespace
