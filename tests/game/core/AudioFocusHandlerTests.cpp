/*
 * Checks that the handler pauses the mixer when the loop reports lost focus or a pause, and
 * resumes it afterwards. One test reads the mixer's paused flag directly; the other records the
 * mixed output to files and measures how loud it is. In both, the handler is a component on a
 * scene object and is driven through the loop's notifications.
 */
#include "game/core/AudioFocusHandler.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/Signal.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

TEST(AudioFocusHandlerTest, TheGameIsSilentInTheBackgroundAndWithoutFocus)
{
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    Engine::AudioMixer mixer;
    auto object = Engine::SceneObject::Create("Start-up");
    object->AddComponent<Quellmark::Core::AudioFocusHandler>(loop, mixer);

    // Pairs a notification with its argument, matched by index with the expected state below. The
    // two have opposite senses: focus false silences, and so does pause true.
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

    // The handler is destroyed while the mixer is paused, so the check shows that its removal
    // lifts the pause.
    loop.NotifyPause(true);
    object->Destroy();
    scenes.DestroyDoomed();
    EXPECT_FALSE(mixer.IsPaused()) << "a destroyed handler leaves the sound on";
    // A handler still listening to the loop would pause the mixer again here.
    loop.NotifyPause(true);
    EXPECT_FALSE(mixer.IsPaused());
}

// Takes the peak over the whole file, so a single loud sample is enough to fail the silence check.
float PeakOf(const std::filesystem::path& file)
{
    return Testing::Peak(Engine::AudioClip::LoadWav(file)->Samples());
}

// What the player hears, written to files: a tone that the lost focus silences and the regained one
// brings back.
TEST(AudioFocusHandlerTest, TheRecordedOutputFallsSilentWhileTheFocusIsLost)
{
    Testing::TempFolder folder;
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    Engine::AudioMixer mixer;
    Engine::OfflineAudioDevice device(mixer);
    device.FollowLoop(loop);
    auto object = Engine::SceneObject::Create("Start-up");
    object->AddComponent<Quellmark::Core::AudioFocusHandler>(loop, mixer);

    // One second of 440 Hz is 440 whole cycles, so the loop joins without a jump. The amplitude of
    // 0.5 leaves room above the 0.3 the checks ask for.
    std::vector<float> tone(Engine::AudioMixer::SampleRate);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) /
                                                     Engine::AudioMixer::SampleRate));
    auto source = mixer.CreateSource();
    source.SetClip(std::make_shared<Engine::AudioClip>("tone", 1, Engine::AudioMixer::SampleRate, std::move(tone)));
    // Looping keeps the one-second clip from running out across the three recordings.
    source.SetLoop(true);
    source.Play();

    // Recording is stopped before the file is read back, so the peak is taken from a finished
    // file.
    auto record = [&](const char* name) {
        device.RecordTo(folder / name);
        loop.RunFrames(18);
        device.StopRecording();
        return PeakOf(folder / name);
    };
    EXPECT_GT(record("focused.wav"), 0.3f);
    loop.NotifyFocus(false);
    // These two frames pass between recordings, so sound from around the change of focus stays out
    // of the measured file.
    loop.RunFrames(2);
    EXPECT_LT(record("unfocused.wav"), 0.001f);
    loop.NotifyFocus(true);
    loop.RunFrames(2);
    EXPECT_GT(record("refocused.wav"), 0.3f);
    // The handler was given the loop and the mixer, so it is destroyed while both still exist.
    object->Destroy();
    scenes.DestroyDoomed();
}

} // namespace
