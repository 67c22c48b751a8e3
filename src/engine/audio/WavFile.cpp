/*
 * Streams samples to disk as they come, so the final length is unknown when the file is opened.
 * The constructor writes a header for zero samples to claim its bytes, Write appends converted
 * samples behind it and counts them, and Close goes back to the start and writes the header again
 * with the real count. This works because the header has the same length whatever its numbers are.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

void PutLittleEndian(std::ofstream& stream, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        stream.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

void WriteHeader(std::ofstream& stream, int channels, int sampleRate, std::int64_t samples)
{
    // Capped so that the RIFF size below, 36 + dataBytes, still fits in 32 bits. Past the cap the
    // samples stay in the file but the header counts fewer.
    const auto dataBytes = static_cast<std::uint32_t>(std::min<std::int64_t>(samples * 2, 0xffffffffll - 36));
    stream.write("RIFF", 4);
    PutLittleEndian(stream, 36 + dataBytes, 4);
    stream.write("WAVEfmt ", 8);
    PutLittleEndian(stream, 16, 4);
    PutLittleEndian(stream, 1, 2);
    PutLittleEndian(stream, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(stream, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per frame: 2 channels at 44100 Hz give 176400 and 4.
    PutLittleEndian(stream, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    PutLittleEndian(stream, static_cast<std::uint32_t>(channels * 2), 2);
    PutLittleEndian(stream, 16, 2);
    stream.write("data", 4);
    PutLittleEndian(stream, dataBytes, 4);
}

} // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int channels, int sampleRate)
    : _file(file)
    , _channels(channels)
{
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    _stream.open(file, std::ios::binary | std::ios::trunc);
    if (!_stream)
        throw InvalidOperationError(fmt::format("cannot write {}", file.string()));
    WriteHeader(_stream, channels, sampleRate, 0);
    _sampleRate = sampleRate;
}

WavWriter::~WavWriter()
{
    try
    {
        Close();
    }
    catch (const Error&)
    {
        // A destructor cannot report it; Close reports it to a caller who asks.
    }
}

void WavWriter::Write(std::span<const float> samples)
{
    std::array<char, 1024> bytes;
    for (std::size_t at = 0; at < samples.size();)
    {
        // At most 512 samples go into one block, so 1200 samples are written as 512, 512 and 176.
        const std::size_t count = std::min(samples.size() - at, bytes.size() / 2);
        for (std::size_t i = 0; i < count; ++i)
        {
            const float value = std::clamp(samples[at + i], -1.0f, 1.0f);
            // The scale is 32767 both ways, so -1 becomes -32767 and -32768 does not occur. 0.5
            // gives 16383.5, which lround takes to 16384, stored as bytes 00 40.
            const auto pcm = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0f)));
            bytes[2 * i] = static_cast<char>(pcm & 0xffu);
            bytes[2 * i + 1] = static_cast<char>(pcm >> 8);
        }
        _stream.write(bytes.data(), static_cast<std::streamsize>(count * 2));
        at += count;
    }
    _samples += static_cast<std::int64_t>(samples.size());
}

void WavWriter::Close()
{
    // Makes a second call harmless, such as the destructor's after an explicit Close.
    if (!_stream.is_open())
        return;
    _stream.seekp(0);
    WriteHeader(_stream, _channels, _sampleRate, _samples);
    _stream.close();
    // Stream errors stick, so this one test also reports a Write that failed earlier.
    if (_stream.fail())
        throw InvalidOperationError(fmt::format("cannot write {}", _file.string()));
}

} // namespace Engine
