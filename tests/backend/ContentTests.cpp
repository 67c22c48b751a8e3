/*
 * Checks what the server answers from the files in its content folder, and ends with the Apple
 * start page and with two servers run in one process. Tests write or change a file while the
 * server runs and ask again without a restart, so content has to be picked up at run time. Typed
 * answers go through Call, while Post is used where headers or single JSON fields matter. Dates in
 * the content are judged against the fixture's standing clock, which makes the results the same on
 * any day.
 */
#include "backend/BackendFixture.h"

#include "backend/RemoteSettingsEndpoints.h"
#include "backend/ServerV2Endpoints.h"
#include "game/server/wire/BalanceRecords.h"
#include "game/server/wire/NoticeRecords.h"

#include <httplib.h>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

using ContentTest = BackendTest;

TEST_F(ContentTest, TheUpdateCheckComparesTheAppVersion)
{
    // Without version.json the check still succeeds and neither demands nor offers an update.
    auto none = Call<Wire::ServerConnInfoData>("/v1/server-v2/connInfo", Engine::JsonValue::MakeObject());
    ASSERT_TRUE(none.IsSuccess());
    EXPECT_FALSE(none.Data->IsRequiredUpdate);
    EXPECT_FALSE(none.Data->ExistsOptionUpdate);

    WriteContent("version.json", R"({"minimumVersion":"0.1.0","latestVersion":"0.2.0"})");
    struct Case
    {
        std::string AppVersion;
        bool Required;
        bool Optional;
    };
    // With minimum 0.1.0 and latest 0.2.0, 0.0.9 is below both and gets both flags, while 0.1.0
    // meets the minimum and is only offered the update. "0.2" equals 0.2.0 because a missing part
    // counts as zero, and 0.10.0 is newer because parts compare as numbers; as text it would sort
    // below 0.2.0.
    for (const Case& c : {Case{"0.0.9", true, true}, Case{"0.1.0", false, true}, Case{"0.2", false, false},
                          Case{"0.10.0", false, false}})
    {
        // The app version travels in a header, which Call cannot send, so this goes through Post.
        auto answer = Post("/v1/server-v2/connInfo", {}, "", {{"AppVersion", c.AppVersion}});
        EXPECT_EQ(answer.Data->Find("isRequiredUpdate")->AsBool(), c.Required) << c.AppVersion;
        EXPECT_EQ(answer.Data->Find("existsOptionUpdate")->AsBool(), c.Optional) << c.AppVersion;
        EXPECT_EQ(answer.Data->Find("version")->AsString(), "0.2.0");
    }
    EXPECT_LT(Backend::ServerV2Endpoints::CompareVersions("1.2.9", "1.2.10"), 0);
    EXPECT_EQ(Backend::ServerV2Endpoints::CompareVersions("1.2", "1.2.0"), 0);
}

TEST_F(ContentTest, BalanceTablesComeFromTheirFolder)
{
    Session session = GuestLogin("device");
    WriteContent("balance/UnitConfigs.json", R"({"_configs":[{"Id":1}]})");
    WriteContent("balance/WaveConfigs.json", R"({"_configs":[]})");
    // Cut-off JSON, and below it a file whose name has spaces: neither may appear in the hash
    // list, nor make the request fail.
    WriteContent("balance/Broken.json", R"({"_configs":)");
    WriteContent("balance/not a table.json", "{}");

    auto hashes = Call<std::vector<Wire::ServerBalanceHashItem>>("/v1/server-v2/getBalanceHash",
                                                                 Engine::JsonValue::MakeObject(), session.Token);
    ASSERT_TRUE(hashes.IsSuccess());
    ASSERT_EQ(hashes.Data->size(), 2u);
    EXPECT_EQ((*hashes.Data)[0].TableName, "UnitConfigs");
    EXPECT_EQ((*hashes.Data)[0].Hash.size(), 64u);

    // The answer follows the order of the request, not that of the hash list. The name that leads
    // out of the folder and the one with no file are left out without an error, so four names give
    // two items.
    auto data = Call<std::vector<Wire::ServerBalanceDataItem>>(
        "/v1/server-v2/getBalanceData",
        Wire::ServerV2GetBalanceDataRequest{{"WaveConfigs", "../server.sqlite3", "Missing", "UnitConfigs"}},
        session.Token);
    ASSERT_TRUE(data.IsSuccess());
    ASSERT_EQ(data.Data->size(), 2u);
    EXPECT_EQ((*data.Data)[0].BalanceName, "WaveConfigs");
    EXPECT_EQ((*data.Data)[1].JsonData, R"({"_configs":[{"Id":1}]})");
    // Both endpoints must give the same hash for the same table, or comparing them would tell a
    // client nothing.
    EXPECT_EQ((*data.Data)[1].Hash, (*hashes.Data)[0].Hash);
}

TEST_F(ContentTest, NoticesInEffectAreListedByKind)
{
    Session session = GuestLogin("device");
    // The clock stands at 2026-12-28 16:00 UTC. n2 has not begun and n3 ended an hour ago. a1 ends
    // at 17:00+09:00, which is 08:00 UTC, so it is over too; ignoring the offset would keep it. A
    // missing start or end leaves that side open, as for n1 and a2.
    WriteContent("notices.json", R"({"notices":[
        {"_id":"n1","notice_type":"notice","title":"Now","start_date":"2026-12-01T00:00:00Z"},
        {"_id":"n2","notice_type":"notice","title":"Later","start_date":"2027-01-01T00:00:00Z"},
        {"_id":"n3","notice_type":"notice","title":"Over","end_date":"2026-12-28T15:00:00Z"},
        {"_id":"a1","notice_type":"alert","title":"Alert","end_date":"2026-12-28T17:00:00+09:00"},
        {"_id":"a2","notice_type":"alert","title":"Open"}]})");

    // A request that names no kind gets the notices; alerts have to be asked for.
    auto board = Call<Wire::NoticeListResponse>("/v1/notice/list", Engine::JsonValue::MakeObject(), session.Token);
    ASSERT_TRUE(board.IsSuccess());
    ASSERT_EQ(board.Data->Notices->size(), 1u);
    EXPECT_EQ((*board.Data->Notices)[0].Id, "n1");

    auto alerts = Call<Wire::AlertListResponse>("/v1/notice/list", Wire::NoticeListRequest{"alert"}, session.Token);
    ASSERT_EQ(alerts.Data->Alerts->size(), 1u);
    EXPECT_EQ((*alerts.Data->Alerts)[0].Id, "a2");

    _clock->Set(1'798'560'000'000); // 2026-12-29 16:00 UTC
    EXPECT_EQ(Call<Wire::NoticeListResponse>("/v1/notice/list", Engine::JsonValue::MakeObject(), session.Token).UtcTime,
              1'798'560'000'000);
}

TEST_F(ContentTest, ABrokenFileCountsAsMissing)
{
    Session session = GuestLogin("device");
    WriteContent("notices.json", R"({"notices":[)");
    auto board = Call<Wire::NoticeListResponse>("/v1/notice/list", Engine::JsonValue::MakeObject(), session.Token);
    ASSERT_TRUE(board.IsSuccess());
    EXPECT_TRUE(board.Data->Notices->empty());
}

TEST_F(ContentTest, RemoteSettingsNeedNoSession)
{
    auto empty = Post(std::string(Backend::RemoteSettingsEndpoints::Path), {});
    ASSERT_TRUE(empty.IsSuccess());
    EXPECT_EQ(empty.Data->Size(), 0u);

    // Only the object under "nested" is dropped. The comparison below covers the whole object, so
    // any extra member would fail it.
    WriteContent("remote-settings.json", R"({"is_maintenance":true,"maintenance_message":"Back soon","nested":{}})");
    auto settings = Post(std::string(Backend::RemoteSettingsEndpoints::Path), {});
    EXPECT_EQ(*settings.Data, Engine::JsonValue::Parse(R"({"is_maintenance":true,"maintenance_message":"Back soon"})"));
}

TEST_F(ContentTest, TheAppleStartPageIsServed)
{
    // The page is fetched with a plain GET, since the fixture's helpers post and expect an
    // envelope.
    httplib::Client client("127.0.0.1", _server->Port());
    // The query value decodes to <script>, which must not come back in the page as markup.
    auto page = client.Get("/v1/appleAuth/start?gamerId=%3Cscript%3E");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("quellmark://applelogin?appleUserId="), std::string::npos);
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
}

} // namespace

namespace {

TEST(InProcessServer, ListensOnAFreeLoopbackPortInsideTheDataFolder)
{
    // Declared before the servers and so destroyed after them: the folder outlives both.
    Testing::TempFolder dataFolder;
    Backend::Server first(Backend::InProcessServerOptions(dataFolder.Path(), "testPassphrase16"));
    Backend::Server second(Backend::InProcessServerOptions(dataFolder.Path() / "other", "testPassphrase16"));
    first.Start();
    second.Start();
    EXPECT_NE(first.Port(), second.Port());
    EXPECT_EQ(first.BaseUrl(), "http://127.0.0.1:" + std::to_string(first.Port()));
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "server" / "server.sqlite3"));
    // The mask keeps just the permission bits; equality then means that group and others have no
    // access at all.
    EXPECT_EQ(std::filesystem::status(dataFolder / "server").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_THROW(Backend::Server(Backend::InProcessServerOptions(dataFolder.Path(), "")), Backend::ServerError);
}

} // namespace
