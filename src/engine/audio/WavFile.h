#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace Engine {

// Streams interleaved float samples into a 16-bit PCM WAV file, clamped to ±1. The header's sizes are
// written when the file is closed, by Close or by the destructor.
class WavWriter final
{
public:
    WavWriter(const std::filesystem::path& file, int channels, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(std::span<const float> samples);
    void Close();
    std::int64_t FramesWritten() const { return _samples / _channels; }

private:
    std::ofstream _stream;
    std::filesystem::path _file;
    int _channels;
    int _sampleRate = 0;
    std::int64_t _samples = 0;
};

} // namespace Engine
