#include "backend/BackendFixture.h"

#include "backend/AccountEndpoints.h"
#include "game/server/wire/AccountRecords.h"

#include <fstream>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

constexpr const char* UpdateNickName = "/v1/account/updateNickName";

class AccountTest : public BackendTest
{
public:
    Wire::ServerResponse<Wire::LoginResultData> LoginByToken(const std::string& token)
    {
        return Call<Wire::LoginResultData>("/v1/account/loginAccountByToken", Wire::LoginByTokenRequest{token, "en"});
    }

    Wire::ServerResponse<Wire::AccountUpdateNickNameResponse> Rename(const Session& session, const std::string& name)
    {
        return Call<Wire::AccountUpdateNickNameResponse>(UpdateNickName, Wire::AccountUpdateNickNameRequest{name},
                                                         session.Token);
    }

    std::int64_t Gems(const Session& session)
    {
        Engine::JsonValue tables = LoadAll(session);
        for (const Engine::JsonValue& item : tables.AsArray())
            if (item.Find("key")->AsString() == "currency")
                return item.Find("data")->Find("gem")->AsInt64();
        return -1;
    }
};

TEST_F(AccountTest, GuestLoginFindsTheDeviceAgainAndReplacesItsToken)
{
    Session first = GuestLogin("device-one");
    ASSERT_FALSE(first.Token.empty());
    EXPECT_EQ(first.GamerId.size(), 12u);

    Session again = GuestLogin("device-one");
    EXPECT_EQ(again.GamerId, first.GamerId);
    EXPECT_NE(again.Token, first.Token);
    EXPECT_NE(GuestLogin("device-two").GamerId, first.GamerId);

    // The replaced token is refused with the session code, on feature calls and on the token login.
    EXPECT_EQ(Post("/v1/gameData/loadAll", {}, first.Token).Code, 9997);
    EXPECT_EQ(LoginByToken(first.Token).Code, 9997);
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, again.Token).IsSuccess());
}

TEST_F(AccountTest, TokenLoginKeepsTheTokenAndTheLanguage)
{
    Session session = GuestLogin("device");
    auto answer = LoginByToken(session.Token);
    ASSERT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.Data->UserData->AccessToken, session.Token);
    EXPECT_EQ(answer.Data->UserData->GamerId, session.GamerId);
    EXPECT_EQ(answer.Data->UserData->Language, "en");
    EXPECT_TRUE(answer.Data->LinkAccountData);
    EXPECT_GT(answer.UtcTime, 0);
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, session.Token).IsSuccess());
}

TEST_F(AccountTest, SecretsAreStoredOnlyAsDigests)
{
    Session session = GuestLogin("a-device-id-that-is-a-password");
    Restart();
    std::string everything;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / "server"))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        everything.append(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(everything.find("a-device-id-that-is-a-password"), std::string::npos);
    EXPECT_EQ(everything.find(session.Token), std::string::npos);
    EXPECT_NE(everything.find(session.GamerId), std::string::npos);
}

TEST_F(AccountTest, OnlyGuestsSignIn)
{
    auto answer = Call<Wire::LoginResultData>("/v1/account/createAccountOrLogin",
                                              Wire::CreateAccountOrLoginRequest{"AOS", "google-user", {}, "English"});
    EXPECT_TRUE(answer.HasError);
    EXPECT_EQ(answer.Code, 403);
    EXPECT_FALSE(answer.Data && answer.Data->UserData);
}

TEST_F(AccountTest, LoginByGamerIdNeedsTheDevelopmentSetting)
{
    Session session = GuestLogin("device");
    auto refused =
        Call<Wire::LoginResultData>("/v1/account/loginByGamerId", Wire::AccountLoginByGamerIdRequest{session.GamerId});
    EXPECT_EQ(refused.Code, 403);
    EXPECT_FALSE(refused.Data && refused.Data->UserData);

    Restart([](Backend::ServerOptions& options) { options.AllowLoginByGamerId = true; });
    auto allowed =
        Call<Wire::LoginResultData>("/v1/account/loginByGamerId", Wire::AccountLoginByGamerIdRequest{session.GamerId});
    ASSERT_TRUE(allowed.IsSuccess());
    EXPECT_EQ(allowed.Data->UserData->GamerId, session.GamerId);
    EXPECT_EQ(
        Call<Wire::LoginResultData>("/v1/account/loginByGamerId", Wire::AccountLoginByGamerIdRequest{"NOBODY"}).Code,
        404);
}

TEST_F(AccountTest, BannedAccountsAreNamedAndGetNoSession)
{
    Session banned = GuestLogin("banned-device");
    Session other = GuestLogin("other-device");
    WriteContent("bans.json", R"({"bans":[{"gamerId":")" + banned.GamerId + R"(","code":601}]})");

    auto login = Call<Wire::LoginResultData>("/v1/account/createAccountOrLogin",
                                             Wire::CreateAccountOrLoginRequest{"GUEST", "banned-device", {}, ""});
    EXPECT_EQ(login.Code, 601);
    EXPECT_TRUE(login.HasError);
    EXPECT_EQ(login.Data->UserData->GamerId, banned.GamerId);
    EXPECT_EQ(login.Data->UserData->AccessToken, "");
    EXPECT_EQ(Post("/v1/gameData/loadAll", {}, banned.Token).Code, 601);
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, other.Token).IsSuccess());
}

TEST_F(AccountTest, NicknameRulesGiveTheirCodes)
{
    Session session = GuestLogin("device");
    Session rival = GuestLogin("rival");
    WriteContent("bans.json", R"({"nicknameWords":["Darn"]})");
    ASSERT_TRUE(Rename(rival, "TakenName").IsSuccess());

    const std::pair<std::string, int> cases[] = {
        {"", 2004},         {"a", 2004},        {"abcdefghijklm", 2004}, {"has space", 2005}, {"under_score", 2006},
        {"한글이름", 2006}, {"xxdarnxx", 2002}, {"TakenName", 2003},
    };
    for (const auto& [name, code] : cases)
    {
        auto answer = Rename(session, name);
        EXPECT_EQ(answer.Code, code) << name;
        EXPECT_TRUE(answer.HasError) << name;
    }
    EXPECT_TRUE(Rename(session, "takenname").IsSuccess());
}

TEST_F(AccountTest, FirstNicknameChangeIsFreeThenCostsTwoHundredGems)
{
    Session session = GuestLogin("device");
    SaveTable(session, "currency", R"({"gold":10,"gem":399,"arkcore":3})");

    auto first = Rename(session, "First");
    ASSERT_TRUE(first.IsSuccess());
    EXPECT_EQ(first.Data->UserDataObject->NickName, "First");
    EXPECT_EQ(first.Data->UserDataObject->NicknameChangeCount, 1);
    EXPECT_TRUE(first.Data->UpdatedUserCurrencyData.IsNull());
    EXPECT_EQ(Gems(session), 399);

    auto second = Rename(session, "Second");
    ASSERT_TRUE(second.IsSuccess());
    EXPECT_EQ(second.Data->UserDataObject->NicknameChangeCount, 2);
    const Engine::JsonValue& balances = second.Data->UpdatedUserCurrencyData;
    EXPECT_EQ(balances.Size(), 13u);
    EXPECT_EQ(balances.Find("gem")->AsInt64(), 199);
    EXPECT_EQ(balances.Find("gold")->AsInt64(), 10);
    EXPECT_EQ(balances.Find("arkcore")->AsInt64(), 3);
    EXPECT_EQ(balances.Find("traitrerollpremium")->AsInt64(), 0);
    EXPECT_EQ(Gems(session), 199);

    auto broke = Rename(session, "Third");
    EXPECT_EQ(broke.Code, 2001);
    EXPECT_EQ(Gems(session), 199);
    EXPECT_EQ(LoginByToken(session.Token).Data->UserData->NickName, "Second");
}

TEST_F(AccountTest, ANicknameChangeSentAgainIsNotChargedTwice)
{
    Session session = GuestLogin("device");
    SaveTable(session, "currency", R"({"gem":1000})");
    ASSERT_TRUE(Rename(session, "First").IsSuccess());
    ASSERT_TRUE(Rename(session, "Second").IsSuccess());

    // The answer was lost and the client sends the same change again.
    auto repeat = Rename(session, "Second");
    ASSERT_TRUE(repeat.IsSuccess());
    EXPECT_EQ(repeat.Data->UserDataObject->NicknameChangeCount, 2);
    EXPECT_EQ(repeat.Data->UpdatedUserCurrencyData.Find("gem")->AsInt64(), 800);
    EXPECT_EQ(Gems(session), 800);

    // Long after, the same name is just the current one.
    _clock->Advance(60 * 60 * 1000);
    EXPECT_EQ(Rename(session, "Second").Code, 2000);
}

} // namespace

namespace {

TEST_F(AccountTest, AWithdrawnAccountIsGoneAndItsDeviceStartsOverAsANewGuest)
{
    Session session = GuestLogin("device");
    Session other = GuestLogin("other-device");
    ASSERT_TRUE(Post("/v1/account/withdrawAccount", {}, session.Token).IsSuccess());

    EXPECT_EQ(LoginByToken(session.Token).Code, 9997);
    EXPECT_EQ(Post("/v1/gameData/loadAll", {}, session.Token).Code, 9997);
    Session fresh = GuestLogin("device");
    EXPECT_NE(fresh.GamerId, session.GamerId);
    EXPECT_TRUE(LoadAll(fresh).AsArray().empty());
    // Nobody else's account goes with it.
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, other.Token).IsSuccess());
}

} // namespace
