/*
 * Checks how sound is driven: by a frame loop, by an offline device that follows that loop, and by
 * a system output with a thread of its own. The loop tests run on a virtual clock, so fades and
 * rendered lengths follow from the number of frames run and not from real time. The system tests
 * choose an SDL driver through the environment before opening the device, and the threaded one has
 * to poll in real time.
 */
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/core/Log.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Engine::AudioMixer;
using Engine::AudioSource;

std::shared_ptr<const Engine::AudioClip> Tone()
{
    // One second of a constant level.
    std::vector<float> samples(44100, 0.25f);
    return std::make_shared<const Engine::AudioClip>("tone", 1, 44100, std::move(samples));
}

// A frame loop on a virtual clock.
class AudioLoopTest : public testing::Test
{
protected:
    AudioLoopTest()
        : _clock(new Engine::VirtualClock())
        , _loop(std::unique_ptr<Engine::Clock>(_clock))
    {}

    Engine::Loop& Loop() { return _loop; }

private:
    // A plain pointer to the clock that the loop owns. It is declared before the loop because
    // members are initialised in that order, and the loop's initialiser wraps this pointer.
    Engine::VirtualClock* _clock;
    Engine::Loop _loop;
};

TEST_F(AudioLoopTest, FadeStepsEachFrameOnUnscaledTimeAndLandsOnTheTarget)
{
    AudioMixer mixer;
    AudioSource source = mixer.CreateSource();
    source.SetVolume(0.2f);
    Loop().RunFrames(1);
    Loop().SetTimeScale(0); // the game's pause does not hold a fade

    auto fade = Engine::FadeVolumeAsync(source, 1.0f, 0.5f);
    // A frame is 1/60 s, so 15 frames are half of the fade: 0.2 + 0.8 * 0.5 = 0.6. The next 20
    // frames carry it past its 30-frame end.
    Loop().RunFrames(15);
    EXPECT_NEAR(source.Volume(), 0.6f, 0.03f);
    Loop().RunFrames(20);
    EXPECT_TRUE(fade.IsSucceeded());
    EXPECT_EQ(source.Volume(), 1.0f);

    Engine::CancellationSource cancel;
    auto back = Engine::FadeVolumeAsync(source, 0.0f, 0.5f, cancel.Token());
    Loop().RunFrames(15);
    // Cancelled halfway from 1 to 0. The 30 further frames would have finished the fade, so a
    // volume still near 0.5 shows that it stopped where it was.
    cancel.Cancel();
    Loop().RunFrames(30);
    EXPECT_TRUE(back.IsSucceeded()) << "a cancelled fade is no failure";
    EXPECT_NEAR(source.Volume(), 0.5f, 0.05f);

    // With a duration of zero the target is set during the call, before another frame runs.
    Engine::FadeVolumeAsync(source, 0.3f, 0.0f);
    EXPECT_EQ(source.Volume(), 0.3f);
}

TEST_F(AudioLoopTest, OfflineDeviceFollowsTheLoopsClock)
{
    AudioMixer mixer;
    Engine::OfflineAudioDevice device(mixer);
    device.FollowLoop(Loop());
    AudioSource source = mixer.CreateSource();
    source.SetClip(Tone());
    source.Play();
    Loop().RunFrames(60);
    // 60 frames are one second, or 44100 samples per channel; the tolerance is a little over one
    // loop frame of 735.
    EXPECT_NEAR(static_cast<double>(device.FramesRendered()), 44100.0, 800.0);
    EXPECT_NEAR(source.Time(), 1.0, 0.02);
}

TEST(AudioDeviceTest, WithoutASoundOutputTheGameRunsSilentWithOneInfoLine)
{
    Testing::ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> lines;
    Engine::ScopedLogSink sink([&lines](Engine::LogLevel level, std::string_view line) {
        // Lines below Info are left out, so the count of one further down does not depend on debug
        // output.
        if (level >= Engine::LogLevel::Info)
            lines.emplace_back(line);
    });
    AudioMixer mixer;
    auto device = Engine::OpenSystemAudioDevice(mixer);
    EXPECT_EQ(device->Description(), "none");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
}

TEST(AudioDeviceTest, SystemOutputRendersOnItsOwnThread)
{
    Testing::ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer;
    auto device = Engine::OpenSystemAudioDevice(mixer);
    ASSERT_EQ(device->Description(), "dummy");
    AudioSource source = mixer.CreateSource();
    source.SetClip(Tone());
    source.Play();
    // The position advances on the device's thread, so the test polls for it; the deadline turns a
    // stalled output into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.Time() < 0.05 && std::chrono::steady_clock::now() < deadline)
    {
        source.SetVolume(source.Volume() == 1.0f ? 0.9f : 1.0f); // the game keeps changing it meanwhile
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(source.Time(), 0.05);
    // The device goes while the source is still playing. The source belongs to the mixer, which
    // outlives the device, so its state can still be asked for.
    device.reset();
    EXPECT_TRUE(source.IsPlaying());
}

} // namespace
