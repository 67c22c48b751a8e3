/*
 * Builds clips from WAV bytes or files and keeps their samples as floats, as owned 16-bit values
 * or as a view into a mapped file. LoadWav tries the mapping first for large files and otherwise
 * gathers the bytes for FromWav. Both routes use ParseWav, which checks the header and returns a
 * view into the caller's bytes, so those bytes must outlive the decoding. The constructors then
 * validate channels and rate and cut off an incomplete last frame.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <optional>

namespace Engine {
namespace {

// The caller must make sure that `count` bytes, at most 4, exist from `at` on. Each byte goes
// through unsigned char first, since a negative char would be sign-extended and set all the higher
// bits. Bytes 44 AC (hex) give 0xAC44, which is 44100.
std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

struct WavFormat
{
    int Encoding = 0;
    int Channels = 0;
    int SampleRate = 0;
    int Bits = 0;
};

constexpr int IntegerPcm = 1;
constexpr int FloatPcm = 3;
constexpr int Extensible = 0xfffe;

// Maps one sample to a float around zero; integer samples land in -1 up to just below 1. Relies on
// ParseWav having rejected other widths, because any width not listed is read as a 32-bit float.
float DecodeSample(std::string_view data, std::size_t at, const WavFormat& format)
{
    switch (format.Bits)
    {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
    // about 0.992.
    case 8: return (static_cast<float>(static_cast<unsigned char>(data[at])) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(ReadLittleEndian(data, at, 2))) / 32768.0f;
    case 24:
    {
        // Shifting up by 8 puts the 24-bit sign in bit 31, and the signed shift back copies it
        // down: 0x800000 becomes -8388608, which scales to -1.
        auto value = static_cast<std::int32_t>(ReadLittleEndian(data, at, 3) << 8) >> 8;
        return static_cast<float>(value) / 8388608.0f;
    }
    default:
    {
        const std::uint32_t bits = ReadLittleEndian(data, at, 4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _name(std::move(name))
    , _channels(channels)
    , _sampleRate(sampleRate)
    , _samples(std::move(samples))
{
    // Must come before the remainder below, which would divide by zero for 0 channels. The resize
    // then drops a partial frame: 5 stereo samples become 4.
    Check();
    _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(_channels));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name))
    , _channels(channels)
    , _sampleRate(sampleRate)
    , _pcm16(std::move(samples))
{
    Check();
    _pcm16.resize(_pcm16.size() - _pcm16.size() % static_cast<std::size_t>(_channels));
    // Points into the clip's own vector, which stays valid because the vector is not changed again
    // and clips cannot be copied.
    _pcm16Data = _pcm16.data();
    _pcm16Count = _pcm16.size();
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::shared_ptr<const void> mapping,
                     const std::int16_t* samples, std::size_t count)
    : _name(std::move(name))
    , _channels(channels)
    , _sampleRate(sampleRate)
    , _mapping(std::move(mapping))
    , _pcm16Data(samples)
{
    Check();
    // The mapped samples cannot be resized, so the partial frame is left out of the count instead.
    _pcm16Count = count - count % static_cast<std::size_t>(_channels);
}

// Runs in each constructor once the members are set, so the messages can use the stored name. Both
// ends of the rate range, 1000 and 384000, are accepted.
void AudioClip::Check()
{
    if (_channels != 1 && _channels != 2)
        throw ArgumentError(fmt::format("{}: a clip has 1 or 2 channels, not {}", _name, _channels));
    if (_sampleRate < 1000 || _sampleRate > 384000)
        throw ArgumentError(fmt::format("{}: {} Hz is no usable sample rate", _name, _sampleRate));
}

std::vector<float> AudioClip::Samples() const
{
    // An empty float vector means the clip holds 16-bit samples or none at all; with none, the
    // loop below does nothing and the result is empty.
    if (!_samples.empty())
        return _samples;
    std::vector<float> samples(_pcm16Count);
    for (std::size_t i = 0; i < _pcm16Count; ++i)
        samples[i] = static_cast<float>(_pcm16Data[i]) / 32768.0f;
    return samples;
}

namespace {

// The format and the samples' bytes of a RIFF WAV file; throws FormatError naming `name` for a file
// that FromWav does not read.
std::pair<WavFormat, std::string_view> ParseWav(std::string_view bytes, const std::string& name)
{
    auto fail = [&name](std::string_view why) -> FormatError { return FormatError(fmt::format("{}: {}", name, why)); };
    // The length is tested first because substr throws its own exception when the start lies past
    // the end.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw fail("is not a RIFF WAVE file");

    std::optional<WavFormat> format;
    std::string_view data;
    bool haveData = false;
    // Walks the chunks, each an 8-byte header (id and size) and a body, in whatever order they
    // come. Unknown ids are skipped, and if an id repeats, the last one wins.
    for (std::size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The stated size may run past the end of the bytes, so reads are limited to what is
        // really there.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (id == "fmt ")
        {
            if (available < 16)
                throw fail("has a short format chunk");
            WavFormat read;
            read.Encoding = static_cast<int>(ReadLittleEndian(bytes, body, 2));
            read.Channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
            read.SampleRate = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4));
            read.Bits = static_cast<int>(ReadLittleEndian(bytes, body + 14, 2));
            // The extensible form keeps the real encoding in the first two bytes of its
            // sub-format, at offset 24 of the body, hence the 26 bytes needed.
            if (read.Encoding == Extensible && available >= 26)
                read.Encoding = static_cast<int>(ReadLittleEndian(bytes, body + 24, 2));
            format = read;
        }
        else if (id == "data")
        {
            // A truncated file keeps what arrived.
            data = bytes.substr(body, available);
            haveData = true;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26. Using the stated size, not the available one, ends the loop after a truncated chunk.
        at = body + size + (size & 1);
    }
    if (!format)
        throw fail("has no format chunk");
    if (!haveData)
        throw fail("has no data chunk");
    // Also guarantees a sample width of 1 to 4 bytes, by which FromWav divides.
    const bool supported =
        (format->Encoding == IntegerPcm && (format->Bits == 8 || format->Bits == 16 || format->Bits == 24)) ||
        (format->Encoding == FloatPcm && format->Bits == 32);
    if (!supported)
        throw fail(fmt::format("holds encoding {} at {} bits; only 8, 16 and 24-bit PCM and 32-bit float are read",
                               format->Encoding, format->Bits));
    if (format->Channels != 1 && format->Channels != 2)
        throw fail(fmt::format("has {} channels; clips are mono or stereo", format->Channels));
    return {*format, data};
}

// A file's pages mapped for reading, unmapped with the last reference.
struct FileMapping
{
    void* Address = nullptr;
    std::size_t Size = 0;

    // A copy would unmap the same pages a second time.
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    FileMapping(void* address, std::size_t size)
        : Address(address)
        , Size(size)
    {}
    ~FileMapping() { munmap(Address, Size); }
};

// The file mapped whole, or null where it cannot be.
std::shared_ptr<FileMapping> MapFile(const std::filesystem::path& file)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status{};
    void* address = MAP_FAILED;
    // An empty file is left out because mmap refuses a length of zero.
    if (fstat(descriptor, &status) == 0 && status.st_size > 0)
        address = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    // The mapping stays valid after its descriptor is closed.
    close(descriptor);
    if (address == MAP_FAILED)
        return nullptr;
    return std::make_shared<FileMapping>(address, static_cast<std::size_t>(status.st_size));
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name)
{
    const auto [format, data] = ParseWav(bytes, name);
    const std::size_t width = static_cast<std::size_t>(format.Bits / 8);
    try
    {
        // The bake writes 16-bit PCM, and music held as floats would take twice the memory.
        if (format.Bits == 16)
        {
            // The division drops a trailing partial sample. Reading byte by byte works for any
            // alignment and byte order of the host.
            std::vector<std::int16_t> samples(data.size() / width);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(ReadLittleEndian(data, i * width, 2));
            return std::make_shared<const AudioClip>(std::move(name), format.Channels, format.SampleRate,
                                                     std::move(samples));
        }
        std::vector<float> samples(data.size() / width);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = DecodeSample(data, i * width, format);
        return std::make_shared<const AudioClip>(std::move(name), format.Channels, format.SampleRate,
                                                 std::move(samples));
    }
    catch (const ArgumentError& error)
    {
        // ParseWav has already checked the channels, so what arrives here is a sample rate that
        // Check refused; callers see it as a fault of the file.
        throw FormatError(error.what());
    }
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    std::error_code error;
    // With an error code, a missing file does not throw here but falls through to the stream
    // below, which reports it.
    const auto size = std::filesystem::file_size(file, error);
    // The samples are read in place: the file's 16-bit little-endian words are the clip's samples.
    if (!error && size >= MappedFromBytes && std::endian::native == std::endian::little)
        if (auto mapping = MapFile(file))
        {
            const std::string_view bytes(static_cast<const char*>(mapping->Address), mapping->Size);
            std::string name = file.stem().string();
            const auto [format, data] = ParseWav(bytes, name);
            // The mapping starts on a page boundary, so alignment depends on the data's offset in
            // the file: 44 bytes in is aligned for 16-bit reads.
            const bool aligned = reinterpret_cast<std::uintptr_t>(data.data()) % alignof(std::int16_t) == 0;
            if (format.Bits == 16 && aligned)
            {
                // Played from the start on: the pages ahead are read before the mixer asks for them.
                madvise(mapping->Address, mapping->Size, MADV_SEQUENTIAL);
                const auto* samples = reinterpret_cast<const std::int16_t*>(data.data());
                const std::size_t count = data.size() / sizeof(std::int16_t);
                try
                {
                    // The clip takes over the mapping, which keeps `samples` valid for as long as
                    // the clip lives.
                    return std::make_shared<const AudioClip>(std::move(name), format.Channels, format.SampleRate,
                                                             std::move(mapping), samples, count);
                }
                catch (const ArgumentError& failure)
                {
                    throw FormatError(failure.what());
                }
            }
            // FromWav copies the samples out, so the mapping may end on return.
            return FromWav(bytes, std::move(name));
        }
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw InvalidOperationError(fmt::format("cannot read {}", file.string()));
    // Read in one piece: a stream copied through a string buffer held the file two or three times.
    stream.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which becomes an empty buffer and then a FormatError from the
    // parser.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(stream.tellg(), 0)), '\0');
    stream.seekg(0, std::ios::beg);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Fewer bytes than measured may have been read; the rest would otherwise pass as zero bytes of
    // the file.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    return FromWav(bytes, file.stem().string());
}

} // namespace Engine
