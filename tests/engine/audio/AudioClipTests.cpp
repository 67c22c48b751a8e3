/*
 * Builds small WAVE images in memory, byte by byte, and checks what a clip makes of them: the
 * values and storage it ends up with, or the error it raises. Put writes the little-endian numbers
 * and Wav assembles the chunks around them, so a test can describe a good or a broken file in one
 * call. The later tests go through the disk instead, where WavWriter produces the file and LoadWav
 * reads it back. The last one compares a mapped clip with the same bytes read whole.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;

// Appends the low bytes of the value, lowest first, as RIFF stores its numbers. Put(out, 0x8000,
// 2) appends 00 and then 80; bits above the given count are dropped.
void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// The header fields come straight from the arguments with no check, which lets a test ask for a
// 12-bit or a six-channel file that the reader has to turn down.
std::string Wav(int encoding, int channels, int rate, int bits, const std::string& data, bool extraChunk = false)
{
    std::string body = "WAVE";
    if (extraChunk)
    {
        body += "LIST";
        // The size says 3 while 4 bytes follow, since the pad byte is not counted. A reader that
        // went on by the stated size alone would look for "fmt " one byte too early.
        Put(body, 3, 4);
        body += "abc";
        body.push_back('\0'); // odd chunks are padded
    }
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, static_cast<std::uint32_t>(encoding), 2);
    Put(body, static_cast<std::uint32_t>(channels), 2);
    Put(body, static_cast<std::uint32_t>(rate), 4);
    Put(body, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(body, static_cast<std::uint32_t>(bits), 2);
    body += "data";
    Put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts from "WAVE" on, so the body has to be complete before this is written.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

TEST(AudioClipTest, ReadsEachSupportedEncodingToFloats)
{
    // 8-bit samples are unsigned around 128, so 0x00 gives (0 - 128) / 128 = -1 and 0xc0 gives
    // (192 - 128) / 128 = 0.5. The wider ones are signed: 0x8000 is -32768 / 32768 = -1 and 0x4000
    // is 16384 / 32768 = 0.5.
    std::string pcm8;
    Put(pcm8, 0x00, 1);
    Put(pcm8, 0xc0, 1);
    std::string pcm16;
    Put(pcm16, 0x8000, 2);
    Put(pcm16, 0x4000, 2);
    std::string pcm24;
    Put(pcm24, 0x800000, 3);
    Put(pcm24, 0x400000, 3);
    std::string float32;
    const float values[] = {-1.0f, 0.5f};
    for (float value : values)
    {
        // The float's bit pattern is copied out because Put takes an integer; a cast would convert
        // the value instead.
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Put(float32, bits, 4);
    }
    struct Case
    {
        std::string File;
        int Channels;
    };
    const Case cases[] = {{Wav(1, 1, 22050, 8, pcm8), 1},
                          {Wav(1, 2, 22050, 16, pcm16, true), 2},
                          {Wav(1, 1, 22050, 24, pcm24), 1},
                          {Wav(3, 2, 22050, 32, float32), 2}};
    for (const auto& testCase : cases)
    {
        auto clip = AudioClip::FromWav(testCase.File, "clip");
        EXPECT_EQ(clip->Channels(), testCase.Channels);
        EXPECT_EQ(clip->SampleRate(), 22050);
        // The count runs over the channels: two mono frames or one stereo frame. It is asserted
        // because the next lines index into the samples.
        ASSERT_EQ(clip->Samples().size(), 2u);
        EXPECT_FLOAT_EQ(clip->Samples()[0], -1.0f);
        EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
        // What the bake writes stays as it was read, at half the memory of floats.
        EXPECT_EQ(clip->Pcm16Samples() != nullptr, testCase.File == cases[1].File);
        EXPECT_EQ(clip->FloatSamples() == nullptr, testCase.File == cases[1].File);
    }
}

TEST(AudioClipTest, RefusesWhatItCannotPlayNamingTheClip)
{
    const std::string twoSamples(4, '\0');
    // The last entry keeps 36 bytes: 12 of RIFF header and 24 of "fmt " chunk, which cuts the file
    // just before "data".
    const std::string cases[] = {
        "not a wave file",
        Wav(2, 1, 44100, 16, twoSamples),       // compressed
        Wav(1, 1, 44100, 12, twoSamples),       // odd width
        Wav(1, 6, 44100, 16, twoSamples),       // surround
        Wav(1, 1, 10, 16, twoSamples),          // no usable rate
        Wav(1, 1, 44100, 16, "").substr(0, 36), // no data chunk
    };
    for (const auto& file : cases)
    {
        try
        {
            AudioClip::FromWav(file, "Sfx_Broken");
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "read a broken file";
        }
        catch (const Engine::FormatError& error)
        {
            EXPECT_NE(std::string(error.what()).find("Sfx_Broken"), std::string::npos) << error.what();
        }
    }
}

TEST(AudioClipTest, WriterAndReaderAgreeOnSixteenBitStereo)
{
    Testing::TempFolder folder;
    {
        // The inner scope destroys the writer before the file is opened for reading.
        Engine::WavWriter writer(folder / "a.wav", 2, 44100);
        const std::vector<float> samples{0.0f, 0.5f, -0.5f, 2.0f};
        writer.Write(samples);
        EXPECT_EQ(writer.FramesWritten(), 2);
    }
    auto clip = AudioClip::LoadWav(folder / "a.wav");
    EXPECT_EQ(clip->Name(), "a");
    EXPECT_EQ(clip->Frames(), 2);
    // One 16-bit step is 1 / 32768, about 0.00003, so the tolerance leaves room for rounding and
    // for a full scale of 32767 / 32768.
    EXPECT_NEAR(clip->Samples()[1], 0.5f, 1e-4);
    EXPECT_NEAR(clip->Samples()[2], -0.5f, 1e-4);
    EXPECT_NEAR(clip->Samples()[3], 1.0f, 1e-4) << "clamped to full scale";
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 44100);
}

// A long file, as music is, plays from its mapped pages: the same samples as the file read whole,
// kept while the clip lives after the mapping's file is gone; a short one is read as before.
TEST(AudioClipTest, ALongSixteenBitFileIsMappedAndHoldsTheSamplesOfTheFileReadWhole)
{
    Testing::TempFolder folder;
    // A stereo 16-bit frame takes 4 bytes, so the samples pass the mapping threshold by about 4000
    // bytes.
    const std::size_t frames = AudioClip::MappedFromBytes / 4 + 1000;
    std::vector<float> samples(frames * 2);
    // The values stay within -30000 to 30000 and are whole 16-bit steps. They do not repeat for
    // 60001 samples, so data read from a wrong offset would not match.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<int>(i * 7919 % 60001) - 30000) / 32768.0f;
    {
        Engine::WavWriter writer(folder / "long.wav", 2, 44100);
        writer.Write(samples);
        Engine::WavWriter shortWriter(folder / "short.wav", 2, 44100);
        // 2000 values are 1000 stereo frames, the count expected of the short clip at the end.
        shortWriter.Write(std::span(samples).first(2000));
    }
    auto mapped = AudioClip::LoadWav(folder / "long.wav");
    auto shortClip = AudioClip::LoadWav(folder / "short.wav");
    std::ifstream stream(folder / "long.wav", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    auto read = AudioClip::FromWav(bytes, "long");
    std::filesystem::remove(folder / "long.wav");

    EXPECT_TRUE(mapped->IsMapped());
    EXPECT_FALSE(shortClip->IsMapped());
    EXPECT_FALSE(read->IsMapped());
    EXPECT_EQ(mapped->Name(), "long");
    EXPECT_EQ(mapped->Channels(), 2);
    EXPECT_EQ(mapped->SampleRate(), 44100);
    ASSERT_EQ(mapped->Frames(), static_cast<std::int64_t>(frames));
    ASSERT_TRUE(mapped->Pcm16Samples());
    EXPECT_FALSE(mapped->FloatSamples());
    EXPECT_EQ(std::memcmp(mapped->Pcm16Samples(), read->Pcm16Samples(), frames * 2 * sizeof(std::int16_t)), 0);
    EXPECT_EQ(shortClip->Frames(), 1000);
}

} // namespace
