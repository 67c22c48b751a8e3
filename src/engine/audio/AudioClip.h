#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound held in memory, interleaved when it has two channels: as the 16-bit samples of the file it
// was read from, or as floating-point samples. Clips are shared by every source that plays them and
// never change once made. A long 16-bit file loaded from disk is mapped rather than read: its samples
// are the file's own pages, which come into memory as they are played and not before.
class AudioClip final
{
public:
    // `samples` are interleaved; `channels` is 1 or 2.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    // 16-bit samples, each read as its value over 32768.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads a RIFF WAV file: integer PCM of 8, 16 or 24 bits or 32-bit float, mono or stereo, at any
    // rate. Throws FormatError naming `name` for anything else. 16-bit PCM is kept as it is.
    static std::shared_ptr<const AudioClip> FromWav(std::string_view bytes, std::string name);
    // As FromWav; a 16-bit file of at least MappedFromBytes is mapped, and the clip holds the mapping.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file);
    static constexpr std::size_t MappedFromBytes = 256 * 1024;

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::int64_t Frames() const { return static_cast<std::int64_t>(SampleCount()) / _channels; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(Frames()) / _sampleRate; }
    // The samples as floating point, made anew from 16-bit ones.
    std::vector<float> Samples() const;
    // Whichever the clip holds; the other is null.
    const float* FloatSamples() const { return _samples.empty() ? nullptr : _samples.data(); }
    const std::int16_t* Pcm16Samples() const { return _pcm16Count == 0 ? nullptr : _pcm16Data; }
    // Whether the samples are a mapped file's.
    bool IsMapped() const { return _mapping != nullptr; }

    // 16-bit samples that `mapping` keeps alive; for LoadWav.
    AudioClip(std::string name, int channels, int sampleRate, std::shared_ptr<const void> mapping,
              const std::int16_t* samples, std::size_t count);

private:
    std::size_t SampleCount() const { return _samples.empty() ? _pcm16Count : _samples.size(); }
    void Check();

    std::string _name;
    int _channels;
    int _sampleRate;
    std::vector<float> _samples;
    std::vector<std::int16_t> _pcm16;
    std::shared_ptr<const void> _mapping;
    // The 16-bit samples, in _pcm16 or in the mapping.
    const std::int16_t* _pcm16Data = nullptr;
    std::size_t _pcm16Count = 0;
};

} // namespace Engine
