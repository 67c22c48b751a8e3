/*
 * Holds the hash, MAC and cipher functions to published vectors, and the cipher also to the
 * OpenSSL command line, in both directions. Decryption reports cipher text it cannot accept with
 * an empty optional, while a key or IV of the wrong size throws. The two padding modes differ in
 * what comes back: PKCS #7 is removed again, zero padding stays in the plain text. The file
 * helpers at the end carry raw bytes to and from the command line.
 */
#include "engine/core/Crypto.h"
#include "engine/core/Error.h"
#include "support/Hex.h"
#include "support/OpenSsl.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Engine::AsBytes;
using Engine::Bytes;
using Engine::CipherPadding;
using Testing::FromHex;
using Testing::ToHex;
namespace Crypto = Engine::Crypto;

// The parentheses matter: braces would make a list of two bytes instead of a run of equal ones.
Bytes Repeat(std::uint8_t value, std::size_t count)
{
    return Bytes(count, value);
}

TEST(Sha256, MatchesFips180Vectors)
{
    EXPECT_EQ(ToHex(Crypto::Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: with the padding byte and the 8-byte length the message no longer fits one 64-byte
    // block, so a second one is needed.
    EXPECT_EQ(ToHex(Crypto::Sha256(AsBytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A long input, spread over many blocks.
    EXPECT_EQ(ToHex(Crypto::Sha256(Repeat('a', 1'000'000))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(ToHex(Crypto::Sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(HmacSha256, MatchesRfc4231Vectors)
{
    struct Case
    {
        Bytes Key;
        Bytes Data;
        std::string Expected;
    };
    auto text = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
    const std::vector<Case> cases = {
        {Repeat(0x0b, 20), text("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {text("Jefe"), text("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Repeat(0xaa, 20), Repeat(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // Case 5 publishes only the first 128 bits.
        {Repeat(0x0c, 20), text("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b"},
        {Repeat(0xaa, 131), text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Repeat(0xaa, 131),
         text("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
              "to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        std::string hex = ToHex(Crypto::HmacSha256(cases[i].Key, cases[i].Data));
        // Compares as many digits as were published: for case 5 these are 32 hex digits, or 128
        // bits. The index plus one gives the RFC's own case number.
        EXPECT_EQ(hex.substr(0, cases[i].Expected.size()), cases[i].Expected) << "test case " << i + 1;
    }
}

// NIST SP 800-38A, F.2.5 and F.2.6: CBC-AES256.
const Bytes NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
// Four blocks of 16 bytes, so an error in the chaining from one block to the next would show.
const Bytes NistPlain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes NistCipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                 "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(AesCbc, MatchesNistVectorsWithZeroPaddingOnWholeBlocks)
{
    // Zero padding adds nothing to whole blocks, so the published blocks come out as they stand.
    EXPECT_EQ(Crypto::AesCbcEncrypt(NistKey, NistIv, NistPlain, CipherPadding::Zero), NistCipher);
    // The optional equals the plain text only if it holds a value, so a refusal fails here too.
    EXPECT_EQ(Crypto::AesCbcDecrypt(NistKey, NistIv, NistCipher, CipherPadding::Zero), NistPlain);
}

TEST(AesCbc, Pkcs7AddsAWholeBlockAfterWholeBlocks)
{
    Bytes cipher = Crypto::AesCbcEncrypt(NistKey, NistIv, NistPlain, CipherPadding::Pkcs7);
    // PKCS #7 always adds between 1 and 16 bytes. 64 bytes of plain text fill their blocks, so 16
    // more are added and the cipher text has 80.
    ASSERT_EQ(cipher.size(), NistCipher.size() + 16);
    // Each CBC block depends on those before it and not on later ones, so the added block leaves
    // the first four as published.
    EXPECT_TRUE(std::equal(NistCipher.begin(), NistCipher.end(), cipher.begin()));
    EXPECT_EQ(Crypto::AesCbcDecrypt(NistKey, NistIv, cipher, CipherPadding::Pkcs7), NistPlain);
}

TEST(AesCbc, ZeroPaddingFillsToTheNextBlockAndKeepsTheZeros)
{
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u})
    {
        Bytes plain = Repeat('x', length);
        Bytes cipher = Crypto::AesCbcEncrypt(NistKey, NistIv, plain, CipherPadding::Zero);
        // Rounds up to whole blocks: 0 stays 0, 1 and 15 become 16, 16 stays 16 and 17 becomes 32.
        EXPECT_EQ(cipher.size(), (length + 15) / 16 * 16) << length;
        auto back = Crypto::AesCbcDecrypt(NistKey, NistIv, cipher, CipherPadding::Zero);
        ASSERT_TRUE(back) << length;
        // Added zeros cannot be told from zeros in the data, so they are expected back; a caller
        // has to know the real length.
        plain.resize(cipher.size(), 0);
        EXPECT_EQ(*back, plain) << length;
    }
}

TEST(AesCbc, RejectsWhatCannotBeDeciphered)
{
    // 15 bytes are no whole block. Empty cipher text is refused under PKCS #7 because even an
    // empty message encrypts to one block.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(NistKey, NistIv, Bytes(15), CipherPadding::Zero));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(NistKey, NistIv, Bytes(), CipherPadding::Pkcs7));
    // The published cipher text ends in a block whose plain text is no valid PKCS #7 padding.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(NistKey, NistIv, NistCipher, CipherPadding::Pkcs7));
    // A 16-byte key would suit AES-128, but these functions take 32 bytes. Wrong sizes are the
    // caller's mistake and throw, unlike bad cipher text.
    EXPECT_THROW(Crypto::AesCbcEncrypt(Bytes(16), NistIv, NistPlain, CipherPadding::Zero), Engine::ArgumentError);
    EXPECT_THROW(Crypto::AesCbcDecrypt(NistKey, Bytes(8), NistCipher, CipherPadding::Zero), Engine::ArgumentError);
}

TEST(ConstantTimeEquals, ComparesContentAndLength)
{
    EXPECT_TRUE(Crypto::ConstantTimeEquals(AsBytes("tag"), AsBytes("tag")));
    EXPECT_TRUE(Crypto::ConstantTimeEquals({}, {}));
    // The same length with a difference in the last byte, then a common start with a different
    // length.
    EXPECT_FALSE(Crypto::ConstantTimeEquals(AsBytes("tag"), AsBytes("tah")));
    EXPECT_FALSE(Crypto::ConstantTimeEquals(AsBytes("tag"), AsBytes("tags")));
}

TEST(RandomBytes, GivesTheCountAskedForAndDiffersBetweenCalls)
{
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    Bytes first = Crypto::RandomBytes(32);
    Bytes second = Crypto::RandomBytes(32);
    EXPECT_EQ(first.size(), 32u);
    // Two equal results of 32 random bytes have a chance of 1 in 2^256, so this does not fail by
    // accident.
    EXPECT_NE(first, second);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before another process opens it. Binary mode keeps line ends as they are.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterator does not skip whitespace, so the bytes arrive unchanged. A file
    // that cannot be opened gives an empty result.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(AesCbc, RoundTripsWithTheOpenSslCommandLine)
{
    // Asking for the version finds out whether the tool can be run; where it cannot, the test is
    // skipped and does not fail.
    if (Testing::RunOpenSsl({"version"}) != 0)
        GTEST_SKIP() << "no openssl command line";
    Testing::TempFolder folder;
    const Bytes key = Crypto::RandomBytes(32);
    const Bytes iv = Crypto::RandomBytes(16);
    // The options -K and -iv take the key and IV themselves in hex, so no password derivation
    // comes in between.
    const std::string keyHex = ToHex(key);
    const std::string ivHex = ToHex(iv);
    // 74 bytes in UTF-8, as each Korean syllable takes three; either padding therefore has 6 bytes
    // to add to reach 80.
    const std::string text = "Quellmark: 세 원소, 여섯 등급. A text of no whole number of blocks.";
    const Bytes plain(text.begin(), text.end());

    // Ours to theirs, with PKCS #7, the command line's own padding.
    WriteFile(folder / "ours.bin", Crypto::AesCbcEncrypt(key, iv, plain, CipherPadding::Pkcs7));
    ASSERT_EQ(Testing::RunOpenSsl({"enc", "-d", "-aes-256-cbc", "-K", keyHex, "-iv", ivHex, "-in",
                                   (folder / "ours.bin").string(), "-out", (folder / "theirs.txt").string()}),
              0);
    EXPECT_EQ(ReadFile(folder / "theirs.txt"), plain);

    // Theirs to ours.
    WriteFile(folder / "plain.txt", plain);
    // Encrypts without a padding option, which for this command means PKCS #7.
    ASSERT_EQ(Testing::RunOpenSsl({"enc", "-aes-256-cbc", "-K", keyHex, "-iv", ivHex, "-in",
                                   (folder / "plain.txt").string(), "-out", (folder / "theirs.bin").string()}),
              0);
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, ReadFile(folder / "theirs.bin"), CipherPadding::Pkcs7), plain);

    // Zero padding, which the command line reads without padding checks.
    WriteFile(folder / "zero.bin", Crypto::AesCbcEncrypt(key, iv, plain, CipherPadding::Zero));
    // Without -nopad the command would look for PKCS #7 padding at the end and refuse the zeros.
    ASSERT_EQ(Testing::RunOpenSsl({"enc", "-d", "-nopad", "-aes-256-cbc", "-K", keyHex, "-iv", ivHex, "-in",
                                   (folder / "zero.bin").string(), "-out", (folder / "zero.txt").string()}),
              0);
    Bytes zeroPadded = plain;
    // The expected text is 74 bytes and 6 zeros, since neither side removes them.
    zeroPadded.resize((plain.size() + 15) / 16 * 16, 0);
    EXPECT_EQ(ReadFile(folder / "zero.txt"), zeroPadded);
}

} // namespace
