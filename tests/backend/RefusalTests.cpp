/*
 * Sends the server calls that it must refuse: without a valid session, with bodies that cannot be
 * read, too large or altered on the way. A test logs in as a guest, posts raw bytes with PostRaw,
 * reads the refusal's code from the envelope, then asks the server again to show that nothing was
 * kept. Enciphered calls start from the fixture's _codec, so that one deliberate change is all
 * that is wrong with them. The last test goes the other way: it builds a valid login without the
 * codec, to check the format itself.
 */
#include "backend/BackendFixture.h"

#include "engine/core/Base64.h"
#include "game/server/wire/GameDataRecords.h"
#include "support/Hex.h"
#include "support/OpenSsl.h"

#include <fstream>
#include <iterator>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

using RefusalTest = BackendTest;

TEST_F(RefusalTest, CallsWithoutAValidSessionChangeNothing)
{
    Session owner = GuestLogin("owner");
    SaveTable(owner, "currency", R"({"gem":5})");
    std::string body = Wire::ServerJson::Serialize(Wire::GameDataSaveRequest{"currency", R"({"gem":99999})"});

    // The last token has the length of an issued one, 64 characters, so its length alone does not
    // give it away.
    for (const std::string& token : {std::string(), std::string("not-a-token"), std::string(64, 'a')})
        EXPECT_EQ(ReadEnvelope("/v1/gameData/save", PostRaw("/v1/gameData/save", body, token)).Code, 9997) << token;
    auto unauthorised =
        ReadEnvelope("/v1/gameData/save", PostRaw("/v1/gameData/save", body, "", {{"Authorization", "Basic abc"}}));
    EXPECT_EQ(unauthorised.Code, 9997);
    // The table still holds the owner's 5. Index 0 is enough because the account has saved a
    // single table.
    EXPECT_EQ(*LoadAll(owner).AsArray()[0].Find("data")->Find("gem"), Engine::JsonValue(5));
}

TEST_F(RefusalTest, GarbageBodiesAreRefusedInTheEnvelope)
{
    Session session = GuestLogin("device");
    const std::string nickname = "/v1/account/updateNickName";
    // The encoded request is Base64, four characters to three bytes: character 40 starts byte 30,
    // inside the first cipher block (bytes 16 to 31). Swapping in 'A' or 'B' always changes it and
    // keeps the Base64 valid, so the refusal has to come from a later check.
    std::string tampered = _codec.EncodeRequest(std::string_view(nickname), R"({"nick_name":"Valid"})");
    // Past the IV, which the tag does not cover.
    tampered[40] = tampered[40] == 'A' ? 'B' : 'A';

    // The bodies fail at successive depths: no bytes, no Base64, a changed cipher text, no cipher
    // at all, then well enciphered JSON of the wrong shape or type. The saves travel as plain
    // JSON, one cut short and one with balanced brackets a thousand deep.
    const std::pair<std::string, std::string> bodies[] = {
        {nickname, ""},
        {nickname, "%%% not base64 %%%"},
        {nickname, tampered},
        {nickname, R"({"nick_name":"Valid"})"}, // plain JSON where the call is enciphered
        {nickname, _codec.EncodeRequest(std::string_view(nickname), "[1,2,3]")},
        {nickname, _codec.EncodeRequest(std::string_view(nickname), R"({"nick_name":42})")},
        {"/v1/gameData/save", "{\"key\":"},
        {"/v1/gameData/save", std::string(1000, '[') + std::string(1000, ']')},
    };
    for (const auto& [path, body] : bodies)
    {
        // The token is valid, so a refusal here is about the body and not the session.
        auto answer = ReadEnvelope(path, PostRaw(path, body, session.Token));
        EXPECT_EQ(answer.Code, 400) << body.substr(0, 40);
        EXPECT_TRUE(answer.HasError);
        EXPECT_GT(answer.UtcTime, 0);
    }
    EXPECT_EQ(LoadAll(session).Size(), 0u);
}

TEST_F(RefusalTest, UnknownCallsAndOversizedBodiesAreRefusedInTheEnvelope)
{
    Session session = GuestLogin("device");
    EXPECT_EQ(Post("/v1/nothing/here", {}, session.Token).Code, 404);

    Restart([](Backend::ServerOptions& options) { options.MaxBodyBytes = 64 * 1024; });
    // A well-formed save apart from its size: 102,400 bytes of padding against a limit of 65,536.
    // The token from before the restart is used again, so the session has to outlive it.
    std::string huge = Wire::ServerJson::Serialize(
        Wire::GameDataSaveRequest{"currency", R"({"pad":")" + std::string(100 * 1024, 'x') + R"("})"});
    auto answer = ReadEnvelope("/v1/gameData/save", PostRaw("/v1/gameData/save", huge, session.Token));
    EXPECT_EQ(answer.Code, 413);
    EXPECT_TRUE(answer.HasError);
    EXPECT_EQ(LoadAll(session).Size(), 0u);
}

// The IV decides the plain text of the first block: a request whose IV was changed to turn the score
// of 100500 into 100999 is refused, and the score that it carried is not kept.
TEST_F(RefusalTest, ARequestWithAChangedFirstBlockIsRefused)
{
    const std::string path = "/v1/infinityStage/clear";
    Session session = GuestLogin("device");
    const std::string body = R"({"score":100500,"atk":40,"deviceUniqId":"d"})";
    // Pins the layout that the loop below counts on: bytes 12 to 14 are the digits 5, 0, 0 of the
    // score.
    ASSERT_EQ(body.substr(0, 16), R"({"score":100500,)");
    Engine::Bytes whole = Engine::Base64::Decode(_codec.EncodeRequest(std::string_view(path), body)).value();
    // In CBC the first plain block is the deciphered block XOR the IV, so a bit flipped in the IV
    // flips the same bit of the text. XOR with '5' ^ '9' = 0x0C turns the 5 into a 9, and 0x09
    // does so for each 0.
    for (std::size_t digit : {12, 13, 14})
        whole[digit] ^= static_cast<std::uint8_t>(body[digit] ^ '9');
    auto changed = ReadEnvelope(path, PostRaw(path, Engine::Base64::Encode(whole), session.Token));
    EXPECT_EQ(changed.Code, 400);
    auto rank = Post("/v1/infinityRanking/getRank", {}, session.Token);
    ASSERT_TRUE(rank.IsSuccess()) << rank.Message;
    EXPECT_EQ(*rank.Data->Find("myScore"), Engine::JsonValue(0));
}

// A file that cannot be opened gives no bytes rather than an error, so a comparison with it fails.
Engine::Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on file before
// openssl reads them.
void WriteBytes(const std::filesystem::path& path, Engine::ByteView bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A request enciphered by the openssl command line alone is read by the server, and the server's
// answer is deciphered and checked by the command line alone: the format is the standard pieces.
TEST_F(RefusalTest, TheCipherSpeaksWithTheOpenSslCommandLine)
{
    if (Testing::RunOpenSsl({"version"}) != 0)
        GTEST_SKIP() << "no openssl command line";
    const std::filesystem::path dir = _folder.Path();
    // One key serves both the cipher and the HMAC.
    const std::string keyHex = Testing::ToHex(Quellmark::Server::ServerAesCipher::DeriveKey(Passphrase));
    const std::string ivHex = "000102030405060708090a0b0c0d0e0f";

    // Zero padding by hand: openssl's own padding is switched off.
    std::string request = R"({"platform_type":"GUEST","platform_data":"openssl-device","deviceUniqId":"d"})";
    // Rounds up to whole blocks of 16, which -nopad requires: these 77 bytes become 80, and a
    // multiple of 16 would stay as it is.
    request.resize((request.size() + 15) / 16 * 16, '\0');
    WriteBytes(dir / "request.txt", Engine::AsBytes(request));
    ASSERT_EQ(Testing::RunOpenSsl({"enc", "-aes-256-cbc", "-nopad", "-K", keyHex, "-iv", ivHex, "-in",
                                   (dir / "request.txt").string(), "-out", (dir / "request.bin").string()}),
              0);
    // The message is IV, cipher text, tag: 16 + 80 + 32 = 128 bytes before Base64.
    Engine::Bytes whole = Testing::FromHex(ivHex);
    Engine::Bytes cipherText = ReadBytes(dir / "request.bin");
    whole.insert(whole.end(), cipherText.begin(), cipherText.end());
    // The tag covers the IV and the cipher text.
    WriteBytes(dir / "request.tagged", whole);
    ASSERT_EQ(Testing::RunOpenSsl({"dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + keyHex, "-binary", "-out",
                                   (dir / "request.tag").string(), (dir / "request.tagged").string()}),
              0);
    Engine::Bytes tag = ReadBytes(dir / "request.tag");
    whole.insert(whole.end(), tag.begin(), tag.end());

    Testing::RawAnswer answer = PostRaw("/v1/account/createAccountOrLogin", Engine::Base64::Encode(whole));
    ASSERT_EQ(answer.Status, 200);

    Engine::Bytes answered = Engine::Base64::Decode(answer.Body).value();
    // 48 is the IV and the tag together. Stopping here also keeps the unsigned subtractions below
    // from wrapping.
    ASSERT_GT(answered.size(), 48u);
    Engine::ByteView all(answered);
    WriteBytes(dir / "answer.bin", all.subspan(16, all.size() - 48));
    WriteBytes(dir / "answer.tagged", all.first(all.size() - 32));
    ASSERT_EQ(Testing::RunOpenSsl({"dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + keyHex, "-binary", "-out",
                                   (dir / "answer.tag").string(), (dir / "answer.tagged").string()}),
              0);
    EXPECT_EQ(ReadBytes(dir / "answer.tag"), Engine::Bytes(all.end() - 32, all.end()));
    // The answer is deciphered with the IV at its own front, not the request's.
    ASSERT_EQ(
        Testing::RunOpenSsl({"enc", "-d", "-aes-256-cbc", "-nopad", "-K", keyHex, "-iv", Testing::ToHex(all.first(16)),
                             "-in", (dir / "answer.bin").string(), "-out", (dir / "answer.txt").string()}),
        0);
    // JSON text never ends in a zero byte, so this strips padding alone.
    std::string text = Engine::ToText(ReadBytes(dir / "answer.txt"));
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    auto envelope = Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>(text);
    ASSERT_TRUE(envelope) << text;
    EXPECT_FALSE(envelope->HasError);
    EXPECT_EQ(envelope->Data->Find("userData")->Find("access_token")->AsString().size(), 64u);
}

} // namespace
