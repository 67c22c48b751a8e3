/*
 * Renders mixers through an offline device and judges the sound by measures: peak, RMS, zero
 * crossings and the largest step between neighbouring samples. Start puts a generated clip on a
 * new source, the test changes the mixer or the source, and Render advances playback by an exact
 * number of frames. Positions and levels can therefore be worked out beforehand. Volume changes,
 * pauses and stops fade over a short stretch, so several tests render a few hundred frames before
 * they measure the settled result.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/core/Error.h"
#include "support/Signal.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::AudioSource;
using Engine::OfflineAudioDevice;

// Each value is computed from its frame index, so no rounding error builds up over a long clip.
// Every channel gets the same value, interleaved.
std::shared_ptr<const AudioClip> Sine(double frequency, double seconds, float amplitude = 0.5f, int channels = 1)
{
    const auto frames = static_cast<std::size_t>(std::llround(seconds * AudioMixer::SampleRate));
    std::vector<float> samples;
    for (std::size_t n = 0; n < frames; ++n)
    {
        const auto value = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(n) / AudioMixer::SampleRate));
        for (int c = 0; c < channels; ++c)
            samples.push_back(value);
    }
    return std::make_shared<const AudioClip>("sine", channels, AudioMixer::SampleRate, std::move(samples));
}

using Testing::Peak;
using Testing::Rms;

// Upward zero crossings of the left channel.
int Crossings(std::span<const float> samples)
{
    return Testing::Crossings(samples, 2);
}

// The largest change from one left sample to the next.
float LargestStep(std::span<const float> samples)
{
    float step = 0;
    // Samples are interleaved in stereo, so index 2 is the second left sample. With fewer than two
    // frames the result is 0.
    for (std::size_t i = 2; i < samples.size(); i += 2)
        step = std::max(step, std::abs(samples[i] - samples[i - 2]));
    return step;
}

// The clip is set before Play, because a source without a clip does not start. The caller has to
// keep the returned handle: when the last one goes, the voice goes back to the mixer.
AudioSource Start(AudioMixer& mixer, std::shared_ptr<const AudioClip> clip, bool loop = false, float pitch = 1)
{
    AudioSource source = mixer.CreateSource();
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    source.SetPitch(pitch);
    source.Play();
    return source;
}

TEST(AudioMixerTest, OfflineRenderIsNeitherSilentNorClippedAndRecordsToAFile)
{
    Testing::TempFolder folder;
    AudioMixer mixer;
    OfflineAudioDevice device(mixer);
    device.RecordTo(folder / "out.wav");
    // Eight loud voices together would reach 4 times full scale without the limiter.
    std::vector<AudioSource> voices;
    for (int i = 0; i < 8; ++i)
        voices.push_back(Start(mixer, Sine(220.0 * (i + 1), 1.0), true));

    std::vector<float> rendered;
    // 20 blocks of 2205 frames make 44100, the length expected of the recording.
    for (int block = 0; block < 20; ++block)
    {
        auto samples = device.Render(2205);
        rendered.insert(rendered.end(), samples.begin(), samples.end());
    }
    EXPECT_LT(Peak(rendered), 0.99f);
    EXPECT_GT(Rms(rendered), 0.2);
    // The recording is ended before the file is loaded.
    device.StopRecording();

    auto recorded = AudioClip::LoadWav(folder / "out.wav");
    EXPECT_EQ(recorded->Channels(), 2);
    EXPECT_EQ(recorded->SampleRate(), 44100);
    ASSERT_EQ(recorded->Frames(), 44100);
    EXPECT_LT(Peak(recorded->Samples()), 0.99f);
    EXPECT_NEAR(Rms(recorded->Samples()), Rms(rendered), 0.001);
}

TEST(AudioMixerTest, AClipOf16BitSamplesPlaysAsItsFloatingPointForm)
{
    // Stereo, looping across its seam and resampled, as music plays.
    std::vector<std::int16_t> pcm;
    // Both formulas stay within 16 bits: the left runs from -30000 to 29999. On the right the
    // remainder of a negative number is negative or zero, which gives -24999 to 25000.
    for (int n = 0; n < 2000; ++n)
    {
        pcm.push_back(static_cast<std::int16_t>((n * 7919) % 60000 - 30000));
        pcm.push_back(static_cast<std::int16_t>(-(n * 104729) % 50000 + 25000));
    }
    auto held = std::make_shared<const AudioClip>("pcm", 2, 44100, pcm);
    ASSERT_TRUE(held->Pcm16Samples());
    EXPECT_FALSE(held->FloatSamples());
    auto floats = std::make_shared<const AudioClip>("floats", 2, 44100, held->Samples());
    EXPECT_EQ(held->Frames(), floats->Frames());

    auto render = [](std::shared_ptr<const AudioClip> clip) {
        AudioMixer mixer;
        OfflineAudioDevice device(mixer);
        // At pitch 1.37 the 4410 output frames cover about 6042 clip frames, so the 2000-frame
        // clip passes its seam three times.
        AudioSource source = Start(mixer, std::move(clip), true, 1.37f);
        const auto rendered = device.Render(4410);
        return std::vector<float>(rendered.begin(), rendered.end());
    };
    const auto fromPcm = render(held);
    const auto fromFloats = render(floats);
    ASSERT_EQ(fromPcm.size(), fromFloats.size());
    // Compared exactly, without a tolerance: both forms have to give the same floats in the mix.
    EXPECT_EQ(fromPcm, fromFloats);
    // Two silent renders would also be equal, so the level is checked too.
    EXPECT_GT(Rms(fromPcm), 0.1);
}

TEST(AudioMixerTest, SilentWithTheMasterOffAGroupMutedOrPaused)
{
    struct Case
    {
        const char* Name;
        // A plain function pointer, so the lambdas below capture nothing and get the mixer and the
        // group as arguments.
        void (*Silence)(AudioMixer&, Engine::AudioGroupId);
    };
    const Case cases[] = {
        {"master at -80 dB", [](AudioMixer& mixer, Engine::AudioGroupId) { mixer.SetFloat("MasterVolume", -80); }},
        {"master below -80 dB", [](AudioMixer& mixer, Engine::AudioGroupId) { mixer.SetFloat("MasterVolume", -300); }},
        {"group muted", [](AudioMixer& mixer, Engine::AudioGroupId group) { mixer.SetGroupMuted(group, true); }},
        {"paused", [](AudioMixer& mixer, Engine::AudioGroupId) { mixer.SetPaused(true); }},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.Name);
        AudioMixer mixer;
        mixer.ExposeVolume("MasterVolume", Engine::MasterGroup);
        const auto music = mixer.AddGroup("Bgm");
        OfflineAudioDevice device(mixer);
        AudioSource source = Start(mixer, Sine(440, 1.0), true);
        source.SetGroup(music);
        // Shows that the source is audible first; otherwise the silence below would prove nothing.
        ASSERT_GT(Peak(device.Render(1000)), 0.4f);

        testCase.Silence(mixer, music);
        // The sine itself steps by at most 0.5 * 2 * pi * 440 / 44100, about 0.031. The limit
        // leaves room for the fade, while a cut near the peak would step by almost 0.5.
        EXPECT_LT(LargestStep(device.Render(256)), 0.07f) << "no click while fading";
        EXPECT_EQ(Peak(device.Render(4410)), 0.0f);
    }
}

TEST(AudioMixerTest, PauseHoldsEverySourceWhereItIs)
{
    AudioMixer mixer;
    OfflineAudioDevice device(mixer);
    AudioSource source = Start(mixer, Sine(440, 1.0));
    device.Render(4410);
    mixer.SetPaused(true);
    // Lets the fade into the pause run out before the position is read.
    device.Render(256);
    const double held = source.Time();
    // A whole second, longer than what is left of the clip: a source that still advanced would
    // reach its end and stop.
    device.Render(44100);
    EXPECT_DOUBLE_EQ(source.Time(), held);
    EXPECT_TRUE(source.IsPlaying());
    mixer.SetPaused(false);
    EXPECT_GT(Peak(device.Render(4410)), 0.4f);
    EXPECT_GT(source.Time(), held);
}

TEST(AudioMixerTest, PitchResamplesTheClip)
{
    for (float pitch : {0.5f, 2.0f})
    {
        SCOPED_TRACE(pitch);
        AudioMixer mixer;
        OfflineAudioDevice device(mixer);
        // Four seconds of clip, because one second of output at pitch 2 uses up two of them.
        AudioSource source = Start(mixer, Sine(441, 4.0), false, pitch);
        EXPECT_NEAR(Crossings(device.Render(44100)), 441 * pitch, 2);
        EXPECT_NEAR(source.Time(), pitch, 0.01);
    }

    // At pitch 2 a one-second clip is over after half a second.
    AudioMixer mixer;
    OfflineAudioDevice device(mixer);
    AudioSource source = Start(mixer, Sine(441, 1.0), false, 2.0f);
    // 44100 clip frames at pitch 2 last 22050 output frames, so the source still plays after 22000
    // and has ended after 22200.
    device.Render(22000);
    EXPECT_TRUE(source.IsPlaying());
    device.Render(200);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioMixerTest, LoopRunsFromItsLastSampleIntoItsFirst)
{
    // 50 whole cycles: a seam that jumped or dropped a sample would show as a step far above a sine's.
    for (float pitch : {1.0f, 1.37f})
    {
        SCOPED_TRACE(pitch);
        AudioMixer mixer;
        OfflineAudioDevice device(mixer);
        AudioSource source = Start(mixer, Sine(100, 0.5, 0.9f, 2), true, pitch);
        // The clip holds 22050 frames, so two seconds of output run over the seam several times at
        // either pitch.
        auto samples = device.Render(44100 * 2);
        // The steepest step of a sine is amplitude * 2 * pi * frequency / rate, here 0.0128 at
        // pitch 1. The check allows 5 percent more.
        const float sineStep = static_cast<float>(0.9 * 2 * std::numbers::pi * 100 * pitch / 44100);
        EXPECT_LT(LargestStep(samples), sineStep * 1.05f);
        EXPECT_NEAR(Crossings(samples), 200 * pitch, 2);
        EXPECT_TRUE(source.IsPlaying());
    }
}

TEST(AudioMixerTest, StopFadesOutAndPlayStartsAgainFromTheBeginning)
{
    AudioMixer mixer;
    OfflineAudioDevice device(mixer);
    // A square wave at full level: a cut would step from 0.5 to 0 at once.
    std::vector<float> square(44100);
    // The sign changes every 50 samples and the magnitude stays at 0.5, so a drop in level can be
    // seen at whatever point the stop falls.
    for (std::size_t n = 0; n < square.size(); ++n)
        square[n] = (n / 50) % 2 ? 0.5f : -0.5f;
    AudioSource source = Start(mixer, std::make_shared<const AudioClip>("square", 1, 44100, square), true);
    device.Render(1000);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    auto tail = device.Render(256);
    std::vector<float> copy(tail.begin(), tail.end());
    EXPECT_LT(std::abs(copy[0]), 0.5f);
    // Skips 64 stereo frames, two values each; by then the fade has to be over.
    EXPECT_EQ(Peak(std::span<const float>(copy).subspan(2 * 64)), 0.0f);

    source.Play();
    device.Render(441);
    // 441 frames are 0.01 s. A source that resumed where it was stopped would stand more than 1000
    // frames further on.
    EXPECT_NEAR(source.Time(), 0.01, 1e-6);
}

TEST(AudioMixerTest, GroupVolumesMultiplyDownTheTree)
{
    AudioMixer mixer;
    const auto effects = mixer.AddGroup("Sfx");
    const auto interface = mixer.AddGroup("Ui", effects);
    mixer.ExposeVolume("SfxVolume", effects);
    // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5.
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", -6.0206f));
    mixer.SetGroupVolume(interface, -6.0206f);
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0));
    EXPECT_EQ(mixer.GetFloat("NoSuchVolume"), std::nullopt);
    EXPECT_FLOAT_EQ(*mixer.GetFloat("SfxVolume"), -6.0206f);
    EXPECT_EQ(mixer.FindGroup("Ui"), interface);
    EXPECT_EQ(mixer.FindGroup("Bgm"), std::nullopt);
    mixer.SetGroupVolume(effects, 99);
    EXPECT_EQ(mixer.GroupVolume(effects), AudioMixer::MaxDecibels);
    // Put back after the check of the upper limit, because the level measured below depends on it.
    mixer.SetGroupVolume(effects, -6.0206f);

    OfflineAudioDevice device(mixer);
    AudioSource source = Start(mixer, Sine(441, 1.0, 0.8f), true);
    source.SetGroup(interface);
    source.SetVolume(0.5f);
    // Rendered and left out of the measure, so that the volumes have settled.
    device.Render(512);
    // Two groups at 0.5 each give 0.25, and the source's own volume halves it again: 0.8 * 0.25 *
    // 0.5 = 0.1.
    EXPECT_NEAR(Peak(device.Render(4410)), 0.8f * 0.25f * 0.5f, 0.002f);
}

TEST(AudioMixerTest, TheLastHandleGivesTheVoiceBack)
{
    AudioMixer mixer;
    AudioSource first = mixer.CreateSource();
    {
        // A copy is a second handle to the same voice, so a volume set through it shows in the
        // first. Its end leaves the voice in use.
        AudioSource copy = first;
        copy.SetVolume(0.25f);
        EXPECT_EQ(first.Volume(), 0.25f);
    }
    EXPECT_EQ(mixer.SourceCount(), 1);
    // Assigning an empty handle lets go of the last reference. Play on the empty handle then
    // throws.
    first = AudioSource();
    EXPECT_EQ(mixer.SourceCount(), 0);
    EXPECT_THROW(first.Play(), Engine::InvalidOperationError);

    // A reused voice starts clean.
    AudioSource second = mixer.CreateSource();
    // The voice given back had its volume at 0.25, which must not carry over.
    EXPECT_EQ(second.Volume(), 1.0f);
    second.Play();
    EXPECT_FALSE(second.IsPlaying()) << "nothing plays without a clip";
}

} // namespace
