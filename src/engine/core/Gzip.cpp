/*
 * Compresses bytes into gzip and inflates them back by driving zlib in chunks. Compress and
 * Decompress each own a z_stream through a small guard, refill its input with FeedInput, give it
 * up to ChunkSize of output room a round and cut off what zlib left unused. Decompress also holds
 * the growing output against the caller's limit and carries on over concatenated members. Failures
 * leave as exceptions, and the guard's destructor then frees zlib's state.
 */
#include "engine/core/Gzip.h"

#include "engine/core/Error.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Engine::Gzip {
namespace {

// zlib's window bits with 16 added select the gzip wrapper.
constexpr int GzipWindowBits = 15 + 16;
constexpr std::size_t ChunkSize = 64 * 1024;

class Inflater final
{
public:
    Inflater()
    {
        if (inflateInit2(&_stream, GzipWindowBits) != Z_OK)
            throw Error("zlib could not start inflating");
    }
    ~Inflater() { inflateEnd(&_stream); }
    // zlib's internal state points back at the z_stream it was set up with, so the struct must
    // stay at one address.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream* Stream() { return &_stream; }

private:
    z_stream _stream{};
};

class Deflater final
{
public:
    Deflater()
    {
        if (deflateInit2(&_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw Error("zlib could not start deflating");
    }
    ~Deflater() { deflateEnd(&_stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream* Stream() { return &_stream; }

private:
    z_stream _stream{};
};

// Hands zlib the next stretch of input once it has used up the last; zlib counts in 32 bits.
void FeedInput(z_stream* stream, ByteView data, std::size_t& fed)
{
    // fed counts bytes handed over, not bytes used: what still waits is in avail_in, so fed -
    // avail_in is what zlib has consumed.
    if (stream->avail_in != 0 || fed == data.size())
        return;
    stream->next_in = const_cast<Bytef*>(data.data() + fed);
    stream->avail_in = static_cast<uInt>(std::min<std::size_t>(data.size() - fed, UINT_MAX));
    fed += stream->avail_in;
}

} // namespace

bool HasMagic(ByteView data)
{
    return data.size() >= 2 && data[0] == Magic[0] && data[1] == Magic[1];
}

Bytes Compress(ByteView data)
{
    Deflater deflater;
    z_stream* stream = deflater.Stream();
    Bytes output;
    std::size_t fed = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END)
    {
        FeedInput(stream, data, fed);
        std::size_t before = output.size();
        output.resize(before + ChunkSize);
        stream->next_out = output.data() + before;
        stream->avail_out = static_cast<uInt>(ChunkSize);
        // Z_FINISH starts once the last input is handed over and is repeated until Z_STREAM_END.
        // Empty input gets it in the first round and still yields a complete gzip stream.
        result = deflate(stream, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        output.resize(before + ChunkSize - stream->avail_out);
        if (result == Z_STREAM_ERROR)
            throw Error("zlib failed while deflating");
    }
    return output;
}

Bytes Decompress(ByteView data, std::size_t maxOutputSize)
{
    Inflater inflater;
    z_stream* stream = inflater.Stream();
    Bytes output;
    std::size_t fed = 0;
    while (true)
    {
        FeedInput(stream, data, fed);
        // One byte of room past the limit tells a stream that ends exactly there from one that goes on.
        std::size_t before = output.size();
        // Output above the limit throws further down, so before is at most maxOutputSize here and
        // the subtraction cannot wrap.
        std::size_t left = maxOutputSize - before;
        std::size_t room = left >= ChunkSize ? ChunkSize : left + 1;
        output.resize(before + room);
        stream->next_out = output.data() + before;
        stream->avail_out = static_cast<uInt>(room);
        int result = inflate(stream, Z_NO_FLUSH);
        output.resize(before + room - stream->avail_out);

        if (output.size() > maxOutputSize)
            throw FormatError(fmt::format("The gzip stream inflates to more than {0} bytes", maxOutputSize));
        std::size_t consumed = fed - stream->avail_in;
        if (result == Z_STREAM_END)
        {
            if (consumed == data.size())
                return output;
            // Concatenated members form one stream; anything else after the end is damage.
            if (!HasMagic(data.subspan(consumed)) || inflateReset(stream) != Z_OK)
                throw FormatError("The gzip stream has trailing data");
            // inflateReset leaves next_in and avail_in alone, so the next member is read on from
            // the same input.
            continue;
        }
        // Z_BUF_ERROR means that no progress was possible; with all input consumed, the end of the
        // stream is missing. Empty input ends here too.
        if (result == Z_BUF_ERROR && consumed == data.size())
            throw FormatError("The gzip stream is truncated");
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw FormatError("The gzip stream is damaged");
    }
}

} // namespace Engine::Gzip
