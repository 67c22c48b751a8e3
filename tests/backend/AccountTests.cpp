/*
 * Drives the account calls of a running server and checks what each change leaves behind. A test
 * signs in guests, sends requests with their tokens, and then looks again through a token login, a
 * platform login or a load, because an answer alone would not show what was stored. The Session
 * from a guest login carries the identity: its token authorises later calls and its GamerId tells
 * whether two logins reached the same account. Order matters throughout, since a new guest login
 * for a device makes its earlier token useless and the first nickname change and first link differ
 * from later ones.
 */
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
    // The token under test travels in the request body and no session token is given to Call. The
    // language "en" differs from what GuestLogin sends, so a test can tell which login set it.
    Wire::ServerResponse<Wire::LoginResultData> LoginByToken(const std::string& token)
    {
        return Call<Wire::LoginResultData>("/v1/account/loginAccountByToken", Wire::LoginByTokenRequest{token, "en"});
    }

    // Without an opId the request is a plain change. With one, the server can recognise the same
    // change when it is sent again, so tests of repeats must reuse the id exactly.
    Wire::ServerResponse<Wire::AccountUpdateNickNameResponse> Rename(const Session& session, const std::string& name,
                                                                     std::optional<std::string> opId = std::nullopt)
    {
        return Call<Wire::AccountUpdateNickNameResponse>(
            UpdateNickName, Wire::AccountUpdateNickNameRequest{name, std::move(opId)}, session.Token);
    }

    // The gems that an answer says the change took, as a positive amount.
    static std::int32_t Charged(const Wire::AccountUpdateNickNameResponse& answer)
    {
        // Costs arrive as negative counts, so subtracting turns a gem item of -200 into 200. An
        // answer without a list counts as empty and gives 0, and items other than gems are passed
        // over.
        std::int32_t charged = 0;
        for (const auto& item : answer.ChangedItems.value_or(std::vector<Wire::ServerRewardItem>{}))
            if (item.ItemId == "gem")
                charged -= item.ItemCount;
        return charged;
    }

    // Reads the balance from the stored tables through a full load, not from any answer to a
    // change. Every entry must have a key, and the currency entry a data object with a gem number.
    std::int64_t Gems(const Session& session)
    {
        Engine::JsonValue tables = LoadAll(session);
        for (const Engine::JsonValue& item : tables.AsArray())
            if (item.Find("key")->AsString() == "currency")
                return item.Find("data")->Find("gem")->AsInt64();
        // No currency table was stored. The result is -1 so that it cannot be taken for a balance
        // of 0.
        return -1;
    }
};

// A device id leads to one account, but each guest login issues a fresh token and ends the one
// before. Only the latest login of a device can therefore make calls.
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
    // The same call succeeds with the new token, so the 9997 above is due to the old token and not
    // to the call.
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, again.Token).IsSuccess());
}

// Unlike a guest login, a token login hands back the token it was given, and that token must go on
// working afterwards.
TEST_F(AccountTest, TokenLoginKeepsTheTokenAndTheLanguage)
{
    Session session = GuestLogin("device");
    auto answer = LoginByToken(session.Token);
    ASSERT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.Data->UserData->AccessToken, session.Token);
    EXPECT_EQ(answer.Data->UserData->GamerId, session.GamerId);
    // The guest login sent "ko" and "Korean", so this value matches the token login's own request.
    EXPECT_EQ(answer.Data->UserData->Language, "en");
    EXPECT_TRUE(answer.Data->LinkAccountData);
    EXPECT_GT(answer.UtcTime, 0);
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, session.Token).IsSuccess());
}

TEST_F(AccountTest, SecretsAreStoredOnlyAsDigests)
{
    Session session = GuestLogin("a-device-id-that-is-a-password");
    // Restart destroys the first server and opens another on the same folder, so the scan sees
    // what has reached the disk.
    Restart();
    std::string everything;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / "server"))
    {
        // Binary mode keeps the bytes as they are stored, so no newline translation can alter what
        // is searched.
        std::ifstream file(entry.path(), std::ios::binary);
        everything.append(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(everything.find("a-device-id-that-is-a-password"), std::string::npos);
    EXPECT_EQ(everything.find(session.Token), std::string::npos);
    // The id must be found, which proves that the scan did read the account's data. Without this
    // check an empty folder would satisfy the two searches above.
    EXPECT_NE(everything.find(session.GamerId), std::string::npos);
}

TEST_F(AccountTest, OnlyGuestsAndLinkPlatformsSignIn)
{
    auto answer = Call<Wire::LoginResultData>("/v1/account/createAccountOrLogin",
                                              Wire::CreateAccountOrLoginRequest{"STEAM", "someone", {}, "English"});
    EXPECT_TRUE(answer.HasError);
    EXPECT_EQ(answer.Code, 403);
    // A refusal may leave out Data altogether or send it without a user; both count as no login.
    EXPECT_FALSE(answer.Data && answer.Data->UserData);
}

TEST_F(AccountTest, LoginByGamerIdNeedsTheDevelopmentSetting)
{
    // The account is made before the setting is switched on, so the later login also shows that it
    // is kept across the restart.
    Session session = GuestLogin("device");
    auto refused =
        Call<Wire::LoginResultData>("/v1/account/loginByGamerId", Wire::AccountLoginByGamerIdRequest{session.GamerId});
    EXPECT_EQ(refused.Code, 403);
    EXPECT_FALSE(refused.Data && refused.Data->UserData);

    // The callback changes the options before the new server is built. The folder stays the same,
    // so session.GamerId still exists there.
    Restart([](Backend::ServerOptions& options) { options.AllowLoginByGamerId = true; });
    auto allowed =
        Call<Wire::LoginResultData>("/v1/account/loginByGamerId", Wire::AccountLoginByGamerIdRequest{session.GamerId});
    ASSERT_TRUE(allowed.IsSuccess());
    EXPECT_EQ(allowed.Data->UserData->GamerId, session.GamerId);
    // With the setting on, an unknown id is still answered with 404 and is not given an account.
    EXPECT_EQ(
        Call<Wire::LoginResultData>("/v1/account/loginByGamerId", Wire::AccountLoginByGamerIdRequest{"NOBODY"}).Code,
        404);
}

// The ban file is written after both logins and without a restart, so the running server has to
// apply it to a token it has already issued as well as to new logins.
TEST_F(AccountTest, BannedAccountsAreNamedAndGetNoSession)
{
    Session banned = GuestLogin("banned-device");
    Session other = GuestLogin("other-device");
    // The quotes around the id come from the two raw strings: the first ends in an opening quote
    // and the second begins with the closing one. The code 601 is the one the answers must repeat.
    WriteContent("bans.json", R"({"bans":[{"gamerId":")" + banned.GamerId + R"(","code":601}]})");

    auto login = Call<Wire::LoginResultData>("/v1/account/createAccountOrLogin",
                                             Wire::CreateAccountOrLoginRequest{"GUEST", "banned-device", {}, ""});
    EXPECT_EQ(login.Code, 601);
    EXPECT_TRUE(login.HasError);
    // The account is named although the login fails, but its token is empty, so there is nothing
    // to call with.
    EXPECT_EQ(login.Data->UserData->GamerId, banned.GamerId);
    EXPECT_EQ(login.Data->UserData->AccessToken, "");
    // The token from before the ban gets the ban's code, not the 9997 of a replaced token.
    EXPECT_EQ(Post("/v1/gameData/loadAll", {}, banned.Token).Code, 601);
    // An account that the file does not list is unaffected.
    EXPECT_TRUE(Post("/v1/gameData/loadAll", {}, other.Token).IsSuccess());
}

TEST_F(AccountTest, NicknameRulesGiveTheirCodes)
{
    Session session = GuestLogin("device");
    Session rival = GuestLogin("rival");
    // The listed word is "Darn", while the case below uses "xxdarnxx": the match ignores case and
    // also finds the word inside a longer name.
    WriteContent("bans.json", R"({"nicknameWords":["Darn"]})");
    ASSERT_TRUE(Rename(rival, "TakenName").IsSuccess());

    // One letter and thirteen letters both give the length code 2004. A space has its own code,
    // 2005, while an underscore and Hangul share 2006. A name held by another account gives 2003
    // whatever its case.
    const std::pair<std::string, int> cases[] = {
        {"", 2004},         {"a", 2004},        {"abcdefghijklm", 2004}, {"has space", 2005}, {"under_score", 2006},
        {"한글이름", 2006}, {"xxdarnxx", 2002}, {"TakenName", 2003},     {"takenNAME", 2003},
    };
    for (const auto& [name, code] : cases)
    {
        auto answer = Rename(session, name);
        EXPECT_EQ(answer.Code, code) << name;
        EXPECT_TRUE(answer.HasError) << name;
    }
    // A name's holder may change only its case.
    SaveTable(rival, "currency", R"({"gem":200})");
    EXPECT_TRUE(Rename(rival, "takenname").IsSuccess());
    // The rival's name is now "takenname", and it still blocks other spellings that differ only in
    // case.
    EXPECT_EQ(Rename(session, "TAKENNAME").Code, 2003);
    // The refused attempts above do not stop the same session from taking a free name.
    EXPECT_TRUE(Rename(session, "Untaken").IsSuccess());
}

// The server names the price that the device takes: the wallet it stores is the device's, which it
// never writes.
TEST_F(AccountTest, FirstNicknameChangeIsFreeThenCostsTwoHundredGems)
{
    Session session = GuestLogin("device");
    // The balance of 399 would drop to 199 if the server took the price itself, so the later check
    // for 399 can tell the two apart.
    SaveTable(session, "currency", R"({"gold":10,"gem":399,"arkcore":3})");

    auto first = Rename(session, "First");
    ASSERT_TRUE(first.IsSuccess());
    EXPECT_EQ(first.Data->UserDataObject->NickName, "First");
    EXPECT_EQ(first.Data->UserDataObject->NicknameChangeCount, 1);
    EXPECT_TRUE(first.Data->UpdatedUserCurrencyData.IsNull());
    // No gem item is listed for the first change, so the sum stays 0 while the change count
    // already goes to 1.
    EXPECT_EQ(Charged(*first.Data), 0);

    auto second = Rename(session, "Second");
    ASSERT_TRUE(second.IsSuccess());
    EXPECT_EQ(second.Data->UserDataObject->NicknameChangeCount, 2);
    EXPECT_TRUE(second.Data->UpdatedUserCurrencyData.IsNull()) << "no balances to lay over the wallet";
    EXPECT_EQ(Charged(*second.Data), 200);
    EXPECT_EQ(Gems(session), 399) << "the stored wallet is the device's";
    // The name is read back through a separate login, which shows that it was stored and not
    // merely echoed.
    EXPECT_EQ(LoginByToken(session.Token).Data->UserData->NickName, "Second");
}

TEST_F(AccountTest, ANicknameChangeSentAgainIsAnsweredAsItWas)
{
    Session session = GuestLogin("device");
    // Uses up the free change, so that the change under test has a price to repeat.
    ASSERT_TRUE(Rename(session, "First").IsSuccess());
    auto second = Rename(session, "Second", "op-2");
    ASSERT_TRUE(second.IsSuccess());
    EXPECT_EQ(Charged(*second.Data), 200);

    // The answer was lost and the device sends the same change again by its id, after the name changed
    // once more and long after: the same answer, and nothing changes.
    ASSERT_TRUE(Rename(session, "Third", "op-3").IsSuccess());
    // Moves the clock that the server was given by 3,600,000 ms, which is one hour, without any
    // real waiting.
    _clock->Advance(60 * 60 * 1000);
    auto repeat = Rename(session, "Second", "op-2");
    ASSERT_TRUE(repeat.IsSuccess());
    EXPECT_EQ(repeat.Data->UserDataObject->NickName, "Second");
    // The count is 2, as it was when op-2 was first answered, although the account has reached 3
    // by now. The stored answer is returned, not a new one built from the current state.
    EXPECT_EQ(repeat.Data->UserDataObject->NicknameChangeCount, 2);
    EXPECT_EQ(Charged(*repeat.Data), 200);
    // The repeat did not bring "Second" back: the account keeps the name from op-3.
    EXPECT_EQ(LoginByToken(session.Token).Data->UserData->NickName, "Third");

    // Under another id the current name took nothing.
    auto same = Rename(session, "Third", "op-4");
    // A new id is handled as a new request, and asking for the name already held gives 2000. The
    // count stays 3, for First, Second and Third.
    EXPECT_EQ(same.Code, 2000);
    // This refusal still carries the user, and the check guards the dereference below.
    ASSERT_TRUE(same.Data && same.Data->UserDataObject);
    EXPECT_EQ(same.Data->UserDataObject->NicknameChangeCount, 3);
}

} // namespace

namespace {

// Withdrawal ends the session at once and cuts the device id from the old account, so the next
// guest login with the same id gets another GamerId and no saved tables.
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

namespace {

constexpr const char* Search = "/v1/account/searchPlatformLoginData";
constexpr const char* Link = "/v1/account/linkOtherPlatformAccount";
constexpr const char* Unlink = "/v1/account/unlinkOtherPlatformAccount";

// Builds on AccountTest for its token login and its wallet reading, and adds the calls that tie a
// platform secret to a game account.
class AccountLinkTest : public AccountTest
{
public:
    // Email and opId may be left out. The secret is always sent, and an empty one stands for a
    // device that no longer has it.
    Wire::ServerResponse<Wire::AccountLinkResponse> LinkTo(const Session& session, const std::string& type,
                                                           const std::string& secret,
                                                           std::optional<std::string> email = std::nullopt,
                                                           std::optional<std::string> opId = std::nullopt)
    {
        return Call<Wire::AccountLinkResponse>(
            Link, Wire::AccountLinkOtherPlatformAccountRequest{type, secret, email, std::move(opId)}, session.Token);
    }

    Wire::ServerResponse<Wire::AccountPlatformLoginData> SearchFor(const Session& session, const std::string& type,
                                                                   const std::string& secret)
    {
        return Call<Wire::AccountPlatformLoginData>(Search, Wire::AccountSearchPlatformLoginDataRequest{type, secret},
                                                    session.Token);
    }

    // A secret that is linked to nothing still signs in, to an account other than the one under
    // test. Tests therefore compare the GamerId and do not expect a failure.
    Wire::ServerResponse<Wire::LoginResultData> PlatformLogin(const std::string& type, const std::string& secret)
    {
        return Call<Wire::LoginResultData>("/v1/account/createAccountOrLogin",
                                           Wire::CreateAccountOrLoginRequest{type, secret, {}, "English"});
    }
};

TEST_F(AccountLinkTest, ALinkedGoogleAccountSignsInToItsGameAccountWithTheLinkListed)
{
    Session guest = GuestLogin("device");
    auto linked = LinkTo(guest, "AOS", "google-secret", "player@example.org");
    ASSERT_TRUE(linked.IsSuccess());
    // Stops the test unless there is exactly one link, since front() on an empty list is
    // undefined.
    ASSERT_EQ(linked.Data->LinkAccountData->size(), 1u);
    const Wire::AccountLinkData& link = linked.Data->LinkAccountData->front();
    EXPECT_EQ(link.PlatformType, "AOS");
    EXPECT_TRUE(link.Active);
    EXPECT_EQ(link.GamerId, guest.GamerId);
    EXPECT_EQ(link.PlatformUserEmail, "player@example.org");
    // The public id is not the secret.
    EXPECT_NE(link.PlatformUserId, "google-secret");

    auto login = PlatformLogin("AOS", "google-secret");
    ASSERT_TRUE(login.IsSuccess());
    EXPECT_EQ(login.Data->GamerId, guest.GamerId);
    EXPECT_EQ(login.Data->LinkAccountData->size(), 1u);
    // The same secret on the other platform is another account; a wrong secret is too.
    EXPECT_NE(PlatformLogin("IOS", "google-secret").Data->GamerId, guest.GamerId);
    // The secret is one letter longer, so a match on the beginning alone would be caught here.
    EXPECT_NE(PlatformLogin("AOS", "google-secrets").Data->GamerId, guest.GamerId);
}

TEST_F(AccountLinkTest, TheFirstLinkIsRewardedOnceForTheDeviceToGrant)
{
    Session guest = GuestLogin("device");
    SaveTable(guest, "currency", R"({"gold": 40, "gem": 7})");
    auto first = LinkTo(guest, "AOS", "google-secret", std::nullopt, "link-1");
    ASSERT_TRUE(first.IsSuccess());
    EXPECT_TRUE(first.Data->UpdatedUserCurrencyData.IsNull());
    ASSERT_EQ(first.Data->ChangedItems->size(), 1u);
    EXPECT_EQ(first.Data->ChangedItems->front().ItemId, "gem");
    EXPECT_EQ(first.Data->ChangedItems->front().ItemCount, 100);
    // The reward of 100 is only named in the answer; had the server added it, the balance would be
    // 107.
    EXPECT_EQ(Gems(guest), 7) << "the stored wallet is the device's";

    // Sent again by its id after a lost answer, at a later start without the secret too: the same answer.
    for (const char* secret : {"google-secret", ""})
    {
        // The second round has no secret, so only the id can lead to the stored answer. Without an
        // id an empty secret is refused with 400.
        auto repeat = LinkTo(guest, "AOS", secret, std::nullopt, "link-1");
        ASSERT_TRUE(repeat.IsSuccess()) << secret;
        ASSERT_EQ(repeat.Data->ChangedItems->size(), 1u);
        EXPECT_EQ(repeat.Data->ChangedItems->front().ItemCount, 100);
    }
    // Without an id, or on a second platform later: no second reward.
    auto legacy = LinkTo(guest, "AOS", "google-secret");
    ASSERT_TRUE(legacy.IsSuccess());
    // The list is present but empty: linking the same account again succeeds and grants nothing.
    EXPECT_TRUE(legacy.Data->ChangedItems->empty());
    auto second = LinkTo(guest, "IOS", "apple-secret", std::nullopt, "link-2");
    ASSERT_TRUE(second.IsSuccess());
    EXPECT_TRUE(second.Data->ChangedItems->empty());
    EXPECT_EQ(second.Data->LinkAccountData->size(), 2u);
}

// A link sent again at a later start, without the secret, whose first call never reached the server is
// refused as not made, and that answer stays: the first call, arriving late, makes nothing either.
TEST_F(AccountLinkTest, ALinkSentAgainWithoutItsSecretThatWasNeverMadeIsNotMade)
{
    Session guest = GuestLogin("device");
    EXPECT_EQ(LinkTo(guest, "AOS", "", std::nullopt, "link-9").Code, 404);
    // The secret is there this time, but link-9 has already been answered, and that 404 is
    // repeated.
    EXPECT_EQ(LinkTo(guest, "AOS", "google-secret", std::nullopt, "link-9").Code, 404);
    EXPECT_EQ(LinkTo(guest, "AOS", "").Code, 400) << "no id, no secret";
    // Only the id is spent. The same secret links normally under a fresh one.
    EXPECT_TRUE(LinkTo(guest, "AOS", "google-secret", std::nullopt, "link-10").IsSuccess());
}

TEST_F(AccountLinkTest, SearchShowsTheSaveThatThePlatformAccountLeadsTo)
{
    Session guest = GuestLogin("device");
    // An unlinked secret is not an error: the answer has Data, with HasData false.
    EXPECT_FALSE(SearchFor(guest, "AOS", "google-secret").Data->HasData);

    Session owner = GuestLogin("other-device");
    // The result is put together from three tables: level comes from player, the last stage from
    // highestWaveReached in progress, and gold and gem from currency.
    SaveTable(owner, "player", R"({"level": 12})");
    SaveTable(owner, "progress", R"({"highestWaveReached": 37})");
    SaveTable(owner, "currency", R"({"gold": 1240, "gem": 55})");
    ASSERT_TRUE(LinkTo(owner, "AOS", "google-secret").IsSuccess());

    auto found = SearchFor(guest, "AOS", "google-secret");
    ASSERT_TRUE(found.IsSuccess());
    EXPECT_TRUE(found.Data->HasData);
    EXPECT_EQ(found.Data->UserLevel, 12);
    EXPECT_EQ(found.Data->LastStage, 37);
    EXPECT_EQ(found.Data->Gold, 1240);
    EXPECT_EQ(found.Data->Gem, 55) << "the stored wallet, which the device alone writes";
    // Nothing moves the clock in this test, so the time can be compared as exact text.
    EXPECT_EQ(found.Data->LastSavedTime, "2026-12-28T16:00:00");
    // Its own link leads to the save the caller plays on.
    EXPECT_FALSE(SearchFor(owner, "AOS", "google-secret").Data->HasData);
}

TEST_F(AccountLinkTest, LinkingTakesThePlatformAccountFromItsFormerGameAccount)
{
    Session owner = GuestLogin("other-device");
    ASSERT_TRUE(LinkTo(owner, "AOS", "google-secret").IsSuccess());
    Session guest = GuestLogin("device");
    ASSERT_TRUE(LinkTo(guest, "AOS", "google-secret").IsSuccess());

    // The former owner's token still signs in. It has lost the link, not the account.
    EXPECT_TRUE(LoginByToken(owner.Token).Data->LinkAccountData->empty());
    // One link per platform: another Google account is refused and changes nothing.
    auto refused = LinkTo(guest, "AOS", "another-google-secret");
    EXPECT_EQ(refused.Code, 403);
    // The first link still leads to the guest, so the refusal did not replace it.
    EXPECT_EQ(PlatformLogin("AOS", "google-secret").Data->GamerId, guest.GamerId);
}

TEST_F(AccountLinkTest, AnUnlinkReachesOnlyTheCallersOwnLink)
{
    Session guest = GuestLogin("device");
    auto linked = LinkTo(guest, "IOS", "apple-secret");
    // Unlinking goes by the public id from the link answer, so the secret is not needed for it.
    const std::string linkId = linked.Data->LinkAccountData->front().PlatformUserId;
    Session other = GuestLogin("other-device");

    // The other guest has a valid session and the right link id, so the 404 can only come from the
    // link belonging to someone else.
    auto foreign = Call<Wire::AccountLinkResponse>(
        Unlink, Wire::AccountUnlinkOtherPlatformAccountRequest{"IOS", linkId}, other.Token);
    EXPECT_EQ(foreign.Code, 404);
    auto own = Call<Wire::AccountLinkResponse>(Unlink, Wire::AccountUnlinkOtherPlatformAccountRequest{"IOS", linkId},
                                               guest.Token);
    ASSERT_TRUE(own.IsSuccess());
    EXPECT_TRUE(own.Data->LinkAccountData->empty());
    // The secret no longer leads to the guest's account once the link is gone.
    EXPECT_NE(PlatformLogin("IOS", "apple-secret").Data->GamerId, guest.GamerId);
}

TEST_F(AccountLinkTest, LinkCallsRefuseStrangersAndBadBodies)
{
    Session guest = GuestLogin("device");
    // An empty token stands for a caller who has not signed in.
    EXPECT_EQ(LinkTo({"", ""}, "AOS", "google-secret").Code, 9997);
    // GUEST is accepted for signing in but is not a platform that can be linked.
    EXPECT_EQ(LinkTo(guest, "GUEST", "another-device").Code, 403);
    EXPECT_EQ(LinkTo(guest, "AOS", "").Code, 400);
    EXPECT_EQ(LinkTo(guest, "AOS", std::string(300, 'x')).Code, 400);
    // Goes through Post with raw JSON because the typed request holds platform_type as text and
    // could not carry a number.
    EXPECT_EQ(Post(Link, Engine::JsonValue::Parse(R"({"platform_type": 5})"), guest.Token).Code, 400);
    // None of the refused calls above may leave a link behind.
    EXPECT_TRUE(LoginByToken(guest.Token).Data->LinkAccountData->empty());
}

TEST_F(AccountLinkTest, AWithdrawalTakesItsLinksAndSecretsAreStoredOnlyAsDigests)
{
    Session guest = GuestLogin("device");
    ASSERT_TRUE(LinkTo(guest, "AOS", "a-google-secret-of-the-player").IsSuccess());
    Restart();
    std::string everything;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / "server"))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        everything.append(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(everything.find("a-google-secret-of-the-player"), std::string::npos);

    // The token was issued before the restart and is still accepted, so sessions outlive the
    // server object.
    ASSERT_TRUE(Post("/v1/account/withdrawAccount", {}, guest.Token).IsSuccess());
    auto login = PlatformLogin("AOS", "a-google-secret-of-the-player");
    ASSERT_TRUE(login.IsSuccess());
    // The withdrawn account's link went with it, so the same secret now signs in to a different
    // account.
    EXPECT_NE(login.Data->GamerId, guest.GamerId);
}

} // namespace
