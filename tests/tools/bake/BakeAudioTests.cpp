/*
 * Renders JSON sound recipes in memory and checks the samples by measurement: zero crossings stand
 * for pitch, peak and RMS for loudness, and the steps between neighbouring samples for brightness.
 * Single effects, looping and one-shot scores and faulty documents all go through RenderSound. The
 * last test runs the whole baker on a temporary folder and reads the wave file back.
 */
#include "bake/BakeAudio.h"
#include "bake/Baker.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Error.h"
#include "support/Signal.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <span>
#include <string>

namespace {

using Bake::RenderSound;

// Samples are interleaved stereo in 16-bit steps, so this takes every second one and divides by
// 32768 to bring it between -1 and 1. Measures on the result use a stride of 1.
std::vector<float> Left(const Bake::RenderedSound& sound)
{
    std::vector<float> left;
    for (std::size_t i = 0; i < sound.Samples.size(); i += 2)
        left.push_back(sound.Samples[i] / 32768.0f);
    return left;
}

using Testing::Crossings;
using Testing::Peak;
using Testing::Rms;

// 10 to the power of -1/20 is about 0.891.
constexpr float MinusOneDb = 0.891f;

TEST(BakeAudioTest, AnEffectLayerSoundsItsPitchForItsEnvelopeAndFadesAtBothEdges)
{
    const auto sound = RenderSound(R"({"layers": [{"wave": "sine", "pitch": "A4", "length": 0.5,
        "envelope": {"attack": 0.01, "release": 0.1}, "gain": -6}]})",
                                   "tone.json");
    EXPECT_FALSE(sound.Loops);
    // The release comes after the length: 0.5 + 0.1 seconds at 44100 frames a second make 26460
    // frames.
    EXPECT_EQ(sound.Frames(), std::llround(0.6 * 44100));
    const auto left = Left(sound);
    // A4 is 440 Hz, and a sine crosses zero upwards once a cycle, so half a second holds 220
    // crossings.
    EXPECT_NEAR(Crossings(std::span<const float>(left).first(44100 / 2)), 220, 2);
    // A gain of -6 dB halves the amplitude, since 10 to the power of -6/20 is about 0.501.
    EXPECT_NEAR(Peak(left), 0.5f, 0.01f);
    // Starting or ending away from zero would be heard as a click.
    EXPECT_LT(std::abs(left.front()), 0.001f);
    EXPECT_LT(std::abs(left.back()), 0.001f);
    EXPECT_EQ(RenderSound(R"({"layers": [{"wave": "noise", "length": 0.1}]})", "a").Samples,
              RenderSound(R"({"layers": [{"wave": "noise", "length": 0.1}]})", "a").Samples)
        << "the same recipe always bakes to the same samples";
}

TEST(BakeAudioTest, TheLimiterKeepsLoudSoundsBelowMinusOneDecibel)
{
    // The 12 dB of the whole and the 12 dB of the layer add up to 24 dB, about 16 times the
    // amplitude, far beyond full scale without limiting.
    const auto sound = RenderSound(R"({"gain": 12, "layers": [
        {"wave": "square", "pitch": 110, "length": 0.5, "gain": 12},
        {"wave": "saw", "pitch": 165, "length": 0.5, "gain": 12, "fm": {"ratio": 2, "index": 3}}]})",
                                   "loud.json");
    const auto left = Left(sound);
    EXPECT_LT(Peak(left), MinusOneDb);
    EXPECT_GT(Rms(left), 0.4) << "turned down, not silenced";
}

TEST(BakeAudioTest, FiltersSweepsAndModulationShapeTheSound)
{
    // Sums the steps between neighbouring samples and divides by the RMS, so that a filter which
    // merely makes the sound quieter does not pass for one that makes it smoother. High
    // frequencies raise the result.
    auto roughness = [](const char* recipe) {
        const auto left = Left(RenderSound(recipe, "shape.json"));
        double change = 0;
        for (std::size_t i = 1; i < left.size(); ++i)
            change += std::abs(left[i] - left[i - 1]);
        return change / Rms(left);
    };
    EXPECT_LT(roughness(R"({"layers": [{"wave": "noise", "length": 0.3, "lowpass": 400}]})"),
              0.4 * roughness(R"({"layers": [{"wave": "noise", "length": 0.3}]})"));
    EXPECT_LT(roughness(R"({"layers": [{"wave": "noise", "length": 0.3, "lowpass": 3000}]})"),
              roughness(R"({"layers": [{"wave": "noise", "length": 0.3, "highpass": 3000}]})"));
    // Frequency modulation adds overtones to the plain sine, which makes the steps larger at the
    // same pitch.
    EXPECT_GT(
        roughness(R"({"layers": [{"wave": "sine", "pitch": 220, "length": 0.3, "fm": {"ratio": 3, "index": 4}}]})"),
        2 * roughness(R"({"layers": [{"wave": "sine", "pitch": 220, "length": 0.3}]})"));

    const auto swept =
        Left(RenderSound(R"({"layers": [{"wave": "sine", "pitch": 200, "sweep": {"to": 800}, "length": 1}]})", "s"));
    // 4410 samples are a tenth of a second, so 21 crossings mean about 210 Hz, just above the
    // starting 200.
    const auto start = std::span<const float>(swept).first(4410);
    // This window ends at sample 44410, past the 44100 of the one-second length, so the sound
    // needs a tail after its length. Its 78 crossings mean about 780 Hz, close to the target of
    // 800.
    const auto end = std::span<const float>(swept).subspan(40000, 4410);
    EXPECT_NEAR(Crossings(start), 21, 2);
    EXPECT_NEAR(Crossings(end), 78, 3);
}

TEST(BakeAudioTest, AScoreLoopsSampleExactlyAndItsLastBarRingsIntoTheFirst)
{
    // Two bars at 120 beats a minute are four seconds; the last note's release wraps to the start.
    const auto sound = RenderSound(R"({"tempo": 120, "bars": 2,
        "instruments": {
          "lead": {"layers": [{"wave": "triangle", "envelope": {"attack": 0.01, "release": 0.6}}]},
          "kick": {"pitch": 150, "layers": [{"wave": "sine", "sweep": {"ratio": 0.3, "time": 0.05},
                   "envelope": {"decay": 0.2, "sustain": 0}}]}},
        "patterns": {"tune": "C5:0.5 E5:0.5 G5 r:5 | C6+E6:1@0.8", "beat": "x x x x"},
        "tracks": [{"instrument": "lead", "play": ["tune"], "gain": -6}, {"instrument": "kick", "play": ["beat"]}]})",
                                   "music.json");
    EXPECT_TRUE(sound.Loops);
    // Eight beats of half a second each. The release must not lengthen the loop, and the check
    // stops the test on failure because the fixed indices below rely on the length.
    ASSERT_EQ(sound.Frames(), 4 * 44100);
    const auto left = Left(sound);
    EXPECT_LT(Peak(left), MinusOneDb);
    EXPECT_GT(std::abs(left[200]), 0.0f);
    // Across the seam the wave moves no more than it does anywhere else.
    float largest = 0;
    // The largest step inside the loop is the yardstick for the jump from the last sample back to
    // the first.
    for (std::size_t i = 1; i < left.size(); ++i)
        largest = std::max(largest, std::abs(left[i] - left[i - 1]));
    EXPECT_LE(std::abs(left.front() - left.back()), largest);
    EXPECT_GT(Peak(std::span<const float>(left).first(2000)), 0.05f) << "the chord's tail is heard at the start";

    const auto once = RenderSound(R"({"loop": false, "tempo": 60, "bars": 1, "beatsPerBar": 2,
        "instruments": {"bell": {"layers": [{"envelope": {"release": 0.5}}]}},
        "patterns": {"p": "C5 G5"}, "tracks": [{"instrument": "bell", "play": ["p"]}]})",
                                  "jingle.json");
    EXPECT_FALSE(once.Loops);
    // At 60 beats a minute the second note starts at 1 second, sounds for 0.9 of its beat and
    // releases for 0.5, which makes 2.4 seconds. Without a loop the tail runs on past the
    // two-second bar instead of wrapping.
    EXPECT_EQ(once.Frames(), std::llround((1 + 0.9 + 0.5) * 44100));
}

TEST(BakeAudioTest, FaultsNameTheFileAndTheMember)
{
    struct Case
    {
        const char* Document;
        // Text that the error message must contain, mostly the path of the faulty member.
        const char* Names;
    };
    // The misspelled names are deliberate. Three one-beat notes leave a four-beat bar unfilled,
    // and an instrument's layer may not fix a pitch in a score, where the notes supply it.
    const Case cases[] = {
        {R"({"layers": [{"pitch": 440, "envelope": {"atack": 0.1}}]})", "layers[0].envelope.atack"},
        {R"({"layers": [{"pitch": "H4"}]})", "layers[0].pitch"},
        {R"({"layers": [{"wave": "sawtooth", "pitch": 440}]})", "layers[0].wave"},
        {R"({"layers": [{"wave": "sine"}]})", "layers[0].pitch"},
        {R"({"layers": [{"pitch": 440, "gain": "loud"}]})", "layers[0].gain"},
        {R"({"loop": true, "layers": [{"pitch": 440}]})", "length"},
        {R"({"layers": []})", "layers"},
        {R"({"sounds": []})", "neither"},
        {R"({"layers": [{"pitch": 440})", "parse"},
        {R"({"bars": 1, "instruments": {"a": {"layers": [{}]}}, "patterns": {"p": "C4 C4 C4"},
            "tracks": [{"instrument": "a", "play": ["p"]}]})",
         "tracks[0]"},
        {R"({"bars": 1, "instruments": {"a": {"layers": [{}]}}, "patterns": {"p": "C4:4"},
            "tracks": [{"instrument": "a", "play": ["q"]}]})",
         "tracks[0].play[0]"},
        {R"({"bars": 1, "instruments": {"a": {"layers": [{}]}}, "patterns": {"p": "C4:4"},
            "tracks": [{"instrument": "b", "play": ["p"]}]})",
         "tracks[0].instrument"},
        {R"({"bars": 1, "instruments": {"a": {"layers": [{"pitch": 440}]}}, "patterns": {"p": "C4:4"},
            "tracks": [{"instrument": "a", "play": ["p"]}]})",
         "instruments.a.layers[0].pitch"},
        {R"({"bars": 1, "instruments": {"a": {"layers": [{}]}}, "patterns": {"p": "C4:x"},
            "tracks": [{"instrument": "a", "play": ["p"]}]})",
         "patterns.p"},
    };
    for (const auto& testCase : cases)
    {
        try
        {
            RenderSound(testCase.Document, "audio/sfx/Broken.json");
            // Reached only when the faulty document renders without an exception.
            ADD_FAILURE() << "baked " << testCase.Document;
        }
        catch (const Engine::FormatError& error)
        {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file's name.
            EXPECT_EQ(message.rfind("audio/sfx/Broken.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(testCase.Names), std::string::npos) << message;
        }
    }
}

TEST(BakeAudioTest, TheBakeTurnsEachRecipeIntoAWaveFileBeside)
{
    Testing::TempFolder folder;
    // An output stream creates no folders, so they must exist first.
    std::filesystem::create_directories(folder / "content/audio/sfx");
    // The unnamed stream closes at the end of the statement, so the recipe is fully on disk before
    // the baker reads it.
    std::ofstream(folder / "content/audio/sfx/Ui_Click.json")
        << R"({"layers": [{"pitch": 1200, "envelope": {"decay": 0.03, "sustain": 0, "release": 0.01}}]})";
    auto report = Bake::Baker(folder / "content", folder / "out").Run();
    EXPECT_EQ(report.Baked, std::vector<std::string>{"audio/sfx/Ui_Click.json"});

    auto clip = Engine::AudioClip::LoadWav(folder / "out/audio/sfx/Ui_Click.wav");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_NEAR(clip->Length(), 0.042, 0.001);

    // A new Baker over the same folders must find the recipe unchanged, so that knowledge cannot
    // come from the first object's members.
    report = Bake::Baker(folder / "content", folder / "out").Run();
    EXPECT_EQ(report.Unchanged, std::vector<std::string>{"audio/sfx/Ui_Click.json"});
}

} // namespace
