/*
 * Checks the compressor against its own decompressor, then the refusal of oversized, damaged or
 * foreign input. The caller gives Decompress an upper bound on the output size, and breaking that
 * bound or the format raises a FormatError.
 */
#include "engine/core/Base64.h"
#include "engine/core/Error.h"
#include "engine/core/Gzip.h"

#include <gtest/gtest.h>

namespace {

using Engine::AsBytes;
using Engine::Bytes;
namespace Gzip = Engine::Gzip;

TEST(Gzip, RoundTripsAndWritesTheGzipSignature)
{
    for (const Bytes& data : {Bytes(), Bytes{'{', '}'}, Bytes(300'000, 'q')})
    {
        Bytes packed = Gzip::Compress(data);
        // The bound is the exact data size, so reaching it is allowed; for empty data that means a
        // bound of 0.
        EXPECT_TRUE(Gzip::HasMagic(packed));
        EXPECT_EQ(Gzip::Decompress(packed, data.size()), data);
    }
    // The Base64 form of every gzip stream starts the same way; readers of mixed texts rely on it.
    EXPECT_TRUE(Engine::Base64::Encode(Gzip::Compress(AsBytes("{}"))).starts_with("H4sI"));
}

TEST(Gzip, RefusesToInflatePastTheBound)
{
    // A mebibyte of zeros packs into less than 4096 bytes, so the packed size says little about
    // how much memory the output needs.
    Bytes bomb = Gzip::Compress(Bytes(1 << 20, 0));
    EXPECT_LT(bomb.size(), 4096u);
    EXPECT_EQ(Gzip::Decompress(bomb, 1 << 20).size(), std::size_t{1} << 20);
    EXPECT_THROW(Gzip::Decompress(bomb, (1 << 20) - 1), Engine::FormatError);
    EXPECT_THROW(Gzip::Decompress(bomb, 0), Engine::FormatError);
    // The largest bound must neither overflow when something is added to it nor be allocated up
    // front.
    EXPECT_EQ(Gzip::Decompress(bomb, SIZE_MAX).size(), std::size_t{1} << 20);
}

TEST(Gzip, RejectsDamagedStreams)
{
    Bytes packed = Gzip::Compress(AsBytes("the enemy closes in from all sides, wave after wave"));

    // A gzip member ends with a four-byte checksum and a four-byte length; this cuts off the
    // length.
    Bytes truncated(packed.begin(), packed.end() - 4);
    Bytes badChecksum = packed;
    // The sixth byte from the end lies in the checksum, so the data still inflates and only the
    // final comparison can notice.
    badChecksum[badChecksum.size() - 6] ^= 0x01;
    Bytes trailing = packed;
    // A complete member followed by a stray byte is an error, not something to ignore.
    trailing.push_back('x');
    Bytes notGzip = {'{', '"', 'a', '"', '}'};

    for (const Bytes& damaged : {truncated, badChecksum, trailing, notGzip, Bytes()})
        EXPECT_THROW(Gzip::Decompress(damaged, 1 << 16), Engine::FormatError);
}

TEST(Gzip, ReadsConcatenatedMembersAsOneStream)
{
    Bytes both = Gzip::Compress(AsBytes("first,"));
    Bytes second = Gzip::Compress(AsBytes("second"));
    // The gzip format lets members follow one another, and their contents join in order. The bound
    // of 64 covers the joined output.
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(Gzip::Decompress(both, 64), Bytes(AsBytes("first,second").begin(), AsBytes("first,second").end()));
}

} // namespace
