/*
 * Pins the server's wire contract: which endpoints are ciphered, sent as JSON or need a token, how
 * records are written to and read from JSON, and in what order the save tables go. Records are
 * written with fixed keys and without their absent values, while reading ignores unknown members
 * and fills in missing ones. Text that cannot be read gives no value instead of throwing. The last
 * test covers which error kinds count as transient and how a local failure looks.
 */
#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/MailRecords.h"
#include "game/server/wire/RankingRecords.h"
#include "game/server/wire/ServerEndpointPolicy.h"
#include "game/server/wire/ServerJson.h"
#include "game/server/wire/ServerResponse.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <gtest/gtest.h>

namespace {

namespace Wire = Quellmark::Server;
namespace Policy = Quellmark::Server::ServerEndpointPolicy;

TEST(ServerEndpointPolicy, MatchesTheEndpointTable)
{
    struct Row
    {
        std::string_view Path;
        bool Enciphered;
        std::string_view ContentType;
        bool Token;
    };
    // The three answers are independent of each other: ark/enter is plain yet needs a token,
    // connInfo is ciphered without one, and ark/clear is ciphered while the other two ark paths
    // are not. Of these rows, gameData/save alone is sent as JSON.
    const Row rows[] = {
        {"/v1/account/createAccountOrLogin", true, Policy::FormContentType, false},
        {"/v1/account/loginAccountByToken", true, Policy::FormContentType, false},
        {"/v1/account/loginByGamerId", true, Policy::FormContentType, false},
        {"/v1/account/updateNickName", true, Policy::FormContentType, true},
        {"/v1/gameData/loadAll", false, Policy::FormContentType, true},
        {"/v1/gameData/save", false, Policy::JsonContentType, true},
        {"/v1/server-v2/connInfo", true, Policy::FormContentType, false},
        {"/v1/server-v2/getBalanceHash", true, Policy::FormContentType, true},
        {"/v1/notice/list", true, Policy::FormContentType, true},
        {"/v1/ark/enter", false, Policy::FormContentType, true},
        {"/v1/ark/getRank", false, Policy::FormContentType, true},
        {"/v1/ark/clear", true, Policy::FormContentType, true},
        {"/v1/luckyminion/record", true, Policy::FormContentType, true},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(Policy::ShouldEncrypt(row.Path), row.Enciphered) << row.Path;
        EXPECT_EQ(Policy::ContentType(row.Path), row.ContentType) << row.Path;
        EXPECT_EQ(Policy::RequiresAuthentication(row.Path), row.Token) << row.Path;
    }
    // Without a path the cautious answers hold: ciphered, with a token, as a form.
    EXPECT_TRUE(Policy::ShouldEncrypt(std::nullopt));
    EXPECT_TRUE(Policy::RequiresAuthentication(std::nullopt));
    EXPECT_EQ(Policy::ContentType(std::nullopt), Policy::FormContentType);
    // The tests are case-sensitive.
    EXPECT_TRUE(Policy::ShouldEncrypt("/v1/gamedata/save"));
}

TEST(WireRecords, WriteTheirFixedKeysAndLeaveAbsentValuesOut)
{
    Wire::CreateAccountOrLoginRequest login{"GUEST", "device", std::nullopt, "Korean"};
    // The whole text is compared, so key names, their order and the lack of spaces all count. The
    // keys mix two spellings, platform_type and originalSystemCode, and neither may be evened out.
    EXPECT_EQ(Wire::ServerJson::Serialize(login),
              R"({"platform_type":"GUEST","platform_data":"device","originalSystemCode":"Korean"})");

    Wire::AccountLinkOtherPlatformAccountRequest link{"AOS", "user", std::nullopt};
    EXPECT_EQ(Wire::ServerJson::Serialize(link), R"({"platform_type":"AOS","platform_data":"user"})");

    Wire::StageClearRequest clear;
    clear.RunId = "0123456789abcdef0123456789abcdef";
    // An empty list is not an absent value: it is written as [].
    EXPECT_NE(Wire::ServerJson::Serialize(clear).find(R"("units_info":[])"), std::string::npos);
}

TEST(WireRecords, ReadAnswersLeniently)
{
    // The unknown "extra" is skipped, and the members left out of the data take their defaults: 0
    // for the nickname changes, nothing for the link data.
    auto answer = Wire::ServerJson::TryDeserialize<Wire::ServerResponse<Wire::LoginResultData>>(
        R"({"code":0,"hasError":false,"utcTime":1798473600000,"extra":{"ignored":true},
            "data":{"gamerId":"G1","userData":{"access_token":"t","gamerId":"G1","nick_name":"Bob"}}})");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsSuccess());
    // In milliseconds, far beyond 32 bits, so the field has to be a 64-bit one.
    EXPECT_EQ(answer->UtcTime, 1798473600000);
    EXPECT_EQ(answer->Data->UserData->NicknameChangeCount, 0);
    EXPECT_FALSE(answer->Data->LinkAccountData);

    // Empty text, a bare null, JSON cut short and a value of the wrong type all end the same way,
    // with no value.
    EXPECT_FALSE(Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>(""));
    EXPECT_FALSE(Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>("null"));
    EXPECT_FALSE(Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>("{\"code\":"));
    EXPECT_FALSE(Wire::ServerJson::TryDeserialize<Wire::UntypedServerResponse>(R"({"code":"zero"})"));
}

TEST(WireRecords, DerivedProperties)
{
    auto mail = Wire::ServerJson::TryDeserialize<Wire::MailData>(R"({"mail_uuid":"m"})");
    // A mail is receivable when it has something attached and has not been received; this one has
    // no attachment, so it fails on the first count.
    EXPECT_FALSE(mail->HasRewardAttachment());
    EXPECT_FALSE(mail->IsReceivable());
    mail = Wire::ServerJson::TryDeserialize<Wire::MailData>(
        R"({"reward_items":[{"item_id":"2","item_count":5}],"received":false})");
    EXPECT_TRUE(mail->IsReceivable());

    // Rank 0 stands for not ranked, so a previous season's record alone earns no reward; rank 3
    // does.
    auto ark =
        Wire::ServerJson::TryDeserialize<Wire::ArkEnterResponse>(R"({"prevRankingInfo":{"myRankInfo":{"rank":0}}})");
    EXPECT_FALSE(ark->HasPreviousSeasonReward());
    ark = Wire::ServerJson::TryDeserialize<Wire::ArkEnterResponse>(R"({"prevRankingInfo":{"myRankInfo":{"rank":3}}})");
    EXPECT_TRUE(ark->HasPreviousSeasonReward());

    // An explicit null reads as an absent ranking, not as an error.
    auto ranking = Wire::ServerJson::TryDeserialize<Wire::RankingResponseDto>(R"({"myRanking":null})");
    EXPECT_FALSE(ranking->MyRanking);
}

TEST(ServerSaveTableKeys, OrdersTheTablesWithTheMarkerLast)
{
    // The first table's position is 0, so an unknown key has to give no value, which a caller must
    // test for before using the number.
    EXPECT_EQ(Wire::ServerSaveTableKeys::OrderOf("currency"), 0u);
    EXPECT_EQ(Wire::ServerSaveTableKeys::OrderOf("trait"), 35u);
    // The marker takes position 36, right after the last of the other tables checked here. Keys
    // are matched with their case, so "Currency" is unknown.
    EXPECT_EQ(Wire::ServerSaveTableKeys::OrderOf("newuserstate"), 36u);
    EXPECT_FALSE(Wire::ServerSaveTableKeys::OrderOf("Currency"));
    EXPECT_FALSE(Wire::ServerSaveTableKeys::OrderOf(""));
}

} // namespace

namespace {

TEST(ServerErrorKind, OnlyNetworkAndTimeoutAreTransient)
{
    using Quellmark::Server::ServerErrorKind;
    using Quellmark::Server::ServerErrorKindExtensions::IsTransient;
    EXPECT_TRUE(IsTransient(ServerErrorKind::Network));
    EXPECT_TRUE(IsTransient(ServerErrorKind::Timeout));
    // These kinds must not be taken for transient, though a cancelled or unparsed answer may look
    // like a passing trouble.
    for (ServerErrorKind kind : {ServerErrorKind::None, ServerErrorKind::Http, ServerErrorKind::Server,
                                 ServerErrorKind::Parse, ServerErrorKind::Canceled})
        EXPECT_FALSE(IsTransient(kind));
    // A failure made on this side may carry code 0, the code of a good answer, so IsSuccess cannot
    // go by the code alone. Its error kind stays out of the JSON text.
    auto failure = Quellmark::Server::UntypedServerResponse::Failure(ServerErrorKind::Timeout, 0, "late");
    EXPECT_FALSE(failure.IsSuccess());
    EXPECT_EQ(failure.Code, 0);
    EXPECT_EQ(Engine::ToJsonText(failure).find("errorKind"), std::string::npos);
}

} // namespace
