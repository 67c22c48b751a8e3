#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound held in memory as floating-point samples, interleaved when it has two channels. Clips are
// shared by every source that plays them and never change once made.
class AudioClip final
{
public:
    // `samples` are interleaved; `channels` is 1 or 2.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    // Reads a RIFF WAV file: integer PCM of 8, 16 or 24 bits or 32-bit float, mono or stereo, at any
    // rate. Throws FormatError naming `name` for anything else.
    static std::shared_ptr<const AudioClip> FromWav(std::string_view bytes, std::string name);
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::int64_t Frames() const { return static_cast<std::int64_t>(_samples.size()) / _channels; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(Frames()) / _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    int _channels;
    int _sampleRate;
    std::vector<float> _samples;
};

} // namespace Engine
