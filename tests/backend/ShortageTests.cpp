#include "backend/BackendFixture.h"
#include "backend/RawConnection.h"
#include "backend/faults/FaultyMemory.h"

#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/HordeRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::BodyOf;
using Testing::RawConnection;
using Testing::Session;

constexpr std::int64_t Hour = 60LL * 60 * 1000;

// While alive, this process (the server of these tests runs inside it) has no descriptor left: it lowers
// the limit a little above the descriptors open, fills what is left with idle connections to the server
// and takes the rest, which the server's accepts left, with copies of stdin. It gives all of them back
// when it ends.
class DescriptorDrought final
{
public:
    explicit DescriptorDrought(std::uint16_t port)
    {
        ::getrlimit(RLIMIT_NOFILE, &_before);
        int highest = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        rlimit lowered = _before;
        lowered.rlim_cur = static_cast<rlim_t>(highest + 1 + 2 * IdleConnections);
        _lowered = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
        for (int i = 0; i < IdleConnections * 2; ++i)
        {
            auto idle = std::make_unique<RawConnection>(port);
            if (!idle->Connected())
                break;
            _idle.push_back(std::move(idle));
        }
        // What the server's accepts left; a moment for the accepts that are still under way.
        for (int round = 0; round < 3; ++round)
        {
            for (int copy; (copy = ::dup(STDIN_FILENO)) >= 0;)
                _copies.push_back(copy);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }

    ~DescriptorDrought()
    {
        for (int copy : _copies)
            ::close(copy);
        _idle.clear();
        ::setrlimit(RLIMIT_NOFILE, &_before);
    }

    DescriptorDrought(const DescriptorDrought&) = delete;
    DescriptorDrought& operator=(const DescriptorDrought&) = delete;

    // Whether the limit was lowered and the idle connections took most of what it left.
    bool Holds() const { return _lowered && _idle.size() >= IdleConnections / 2; }

private:
    static constexpr int IdleConnections = 100;
    rlimit _before{};
    bool _lowered = false;
    std::vector<std::unique_ptr<RawConnection>> _idle;
    std::vector<int> _copies;
};

class ShortageTest : public BackendTest
{
protected:
    Wire::ServerResponse<Engine::JsonValue> Score(const Session& session, std::int64_t score)
    {
        Wire::InfinityStageClearRequest clear;
        clear.Score = score;
        clear.Atk = 40;
        return Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::InfinityStageClear), clear, session.Token);
    }

    Wire::ServerResponse<Wire::InfinityRankingEnterResponse> Enter(const Session& session)
    {
        return Call<Wire::InfinityRankingEnterResponse>(std::string(Wire::ServerEndpoints::InfinityRankingEnter),
                                                        Wire::InfinityRankingEnterRequest{}, session.Token);
    }

    // A connection made while descriptors are still to be had, so that the server has taken it before
    // they run out; its call is sent later.
    std::unique_ptr<RawConnection> Connect() { return std::make_unique<RawConnection>(_server->Port()); }

    // Sends a call on a connection that the server has already taken, and reads its envelope.
    template <typename T>
    Wire::ServerResponse<T> CallOn(RawConnection& connection, const std::string& path, Engine::JsonValue body,
                                   const Session& session)
    {
        body["deviceUniqId"] = Engine::JsonValue("test-device");
        const std::string encoded = _codec.EncodeRequest(std::string_view(path), body.ToText());
        const std::string request = fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nAppVersion: 0.1.0\r\n"
                                                "Authorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                                                path, session.Token, encoded.size(), encoded);
        EXPECT_TRUE(connection.Send(request));
        auto envelope = ReadEnvelope(path, {200, BodyOf(connection.ReadAnswer())});
        Wire::ServerResponse<T> typed;
        Engine::FromJson(Engine::ToJson(envelope), typed);
        return typed;
    }

    Wire::ServerResponse<Wire::InfinityRankingEnterResponse> EnterOn(RawConnection& connection, const Session& session)
    {
        return CallOn<Wire::InfinityRankingEnterResponse>(connection,
                                                          std::string(Wire::ServerEndpoints::InfinityRankingEnter),
                                                          Engine::JsonValue::MakeObject(), session);
    }

    // Three players of one week in the lowest tier, whose rows pay ranks 1 to 4 grade 1 from 102,500
    // points: the first two are paid and move up, the third is under every grade's least score and stays.
    void PlayAWeek()
    {
        _ann = GuestLogin("device-a");
        _bob = GuestLogin("device-b");
        _cid = GuestLogin("device-c");
        ASSERT_TRUE(Score(_ann, 120000).IsSuccess());
        ASSERT_TRUE(Score(_bob, 110000).IsSuccess());
        ASSERT_TRUE(Score(_cid, 1000).IsSuccess());
        // From 2026-12-28 16:00 to the week of Friday 2027-01-01.
        _clock->Advance(80 * Hour);
    }

    void ExpectTheWeekSettled()
    {
        struct Expected
        {
            const Session* Player;
            int Grade;
            int Rank;
            std::int64_t Score;
            int TierNow;
        };
        for (const Expected& expected : {Expected{&_ann, 1, 1, 120000, 1}, Expected{&_bob, 1, 2, 110000, 1}})
        {
            auto entered = Enter(*expected.Player);
            ASSERT_TRUE(entered.IsSuccess()) << entered.Message;
            ASSERT_TRUE(entered.Data->PrevSeasonSettlement) << expected.Rank;
            const auto& settlement = *entered.Data->PrevSeasonSettlement;
            EXPECT_EQ(settlement.Tier, 0);
            EXPECT_EQ(settlement.Grade, expected.Grade);
            EXPECT_EQ(settlement.PrevMyRank, expected.Rank);
            EXPECT_EQ(settlement.PrevSeasonScore, expected.Score);
            EXPECT_EQ(entered.Data->TierInfo->Tier, expected.TierNow);
        }
        auto cid = Enter(_cid);
        ASSERT_TRUE(cid.IsSuccess());
        EXPECT_FALSE(cid.Data->PrevSeasonSettlement);
        EXPECT_EQ(cid.Data->TierInfo->Tier, 0) << "under the least score of every grade, no move up";
    }

    Session _ann;
    Session _bob;
    Session _cid;
};

// The tier table was read at the start: the week's first call, made with no descriptor left, settles
// the week by it, a banned account stays banned, a Horde score is bounded as ever and a coupon is used.
TEST_F(ShortageTest, AWeekSettledOutOfDescriptorsKeepsEverySettlementAndABanHolds)
{
    PlayAWeek();
    Session dan = GuestLogin("device-d");
    WriteContent("bans.json", R"({"bans": [{"gamerId": ")" + dan.GamerId + R"(", "code": 601}]})");
    WriteContent("coupons.json",
                 R"({"coupons": [{"code": "AB12CD", "rewards": [{"item_id": "gem", "item_count": 5}]}]})");
    ASSERT_EQ(Enter(dan).Code, 601);
    ASSERT_TRUE(Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::UseCoupon),
                                        Wire::CouponUseCouponRequest{"AB12CD", "use-0"}, _ann.Token)
                    .IsSuccess());

    auto first = Connect();
    auto banned = Connect();
    auto scored = Connect();
    auto coupon = Connect();
    ASSERT_TRUE(first->Connected() && banned->Connected() && scored->Connected() && coupon->Connected());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Wire::ServerResponse<Wire::InfinityRankingEnterResponse> entered;
    std::int32_t bannedCode = 0;
    std::int32_t scoreCode = -1;
    std::int32_t couponCode = -1;
    bool drained = false;
    {
        // Checked once the descriptors are back: a failure's message needs some.
        DescriptorDrought drought(_server->Port());
        drained = drought.Holds();
        entered = EnterOn(*first, _ann);
        bannedCode = EnterOn(*banned, dan).Code;
        Wire::InfinityStageClearRequest clear;
        clear.Score = 90000;
        scoreCode = CallOn<Engine::JsonValue>(*scored, std::string(Wire::ServerEndpoints::InfinityStageClear),
                                              Engine::ToJson(clear), _cid)
                        .Code;
        couponCode = CallOn<Engine::JsonValue>(*coupon, std::string(Wire::ServerEndpoints::UseCoupon),
                                               Engine::ToJson(Wire::CouponUseCouponRequest{"AB12CD", "use-1"}), _bob)
                         .Code;
    }
    ASSERT_TRUE(drained);
    ASSERT_TRUE(entered.IsSuccess()) << entered.Message;
    EXPECT_TRUE(entered.Data->PrevSeasonSettlement);
    EXPECT_EQ(bannedCode, 601);
    EXPECT_EQ(scoreCode, 0) << "a score is bounded by the tables as they were read";
    EXPECT_EQ(couponCode, 0) << "a coupon of the file as it was read";
    ExpectTheWeekSettled();
}

// A tier table that the server has not read yet and cannot read, through a loop of links or for want of
// descriptors, fails the week's first call as the server's own error, with nothing settled; the next
// call, once it can be read, settles the week by it.
TEST_F(ShortageTest, ATierTableThatCannotBeReadSettlesNothingUntilItCan)
{
    PlayAWeek();
    const std::filesystem::path table = _folder / "server" / "balance" / "HordeTierRewardConfigs.json";
    std::filesystem::create_directories(table.parent_path());
    Testing::ExpectLogError failed("HordeTierRewardConfigs.json cannot be read");
    std::filesystem::create_symlink(table.filename(), table);
    EXPECT_EQ(Enter(_ann).Code, 500);
    EXPECT_EQ(failed.Count(), 1);

    std::filesystem::remove(table);
    std::filesystem::copy_file(Backend::ServerOptions::DefaultConfigFolder() / table.filename(), table);
    auto first = Connect();
    ASSERT_TRUE(first->Connected());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::int32_t code = 0;
    bool drained = false;
    {
        DescriptorDrought drought(_server->Port());
        drained = drought.Holds();
        code = EnterOn(*first, _ann).Code;
    }
    ASSERT_TRUE(drained);
    EXPECT_EQ(code, 500);
    EXPECT_EQ(failed.Count(), 2);
    ExpectTheWeekSettled();
}

// A content file that the server has no memory to read whole is not missing: a valid coupon used then
// fails, keeping nothing, and is taken at its retry. Read in part, the file counted as not valid JSON, and
// the coupon was refused as no coupon at all, a refusal that the game drops and the server keeps for
// the use's id.
TEST_F(ShortageTest, AContentFileThatCannotBeReadWholeForWantOfMemoryIsNotMissing)
{
    Session ann = GuestLogin("device-a");
    std::string coupons = R"({"coupons": [)";
    for (int filler = 0; coupons.size() < 512 * 1024; ++filler)
        coupons +=
            fmt::format(R"({{"code": "FILL{}", "rewards": [{{"item_id": "gold", "item_count": 1}}]}}, )", filler);
    coupons += R"({"code": "GIFT1", "rewards": [{"item_id": "gem", "item_count": 50}]}]})";
    WriteContent("coupons.json", coupons);
    const std::string path(Wire::ServerEndpoints::UseCoupon);
    const auto use = Engine::JsonValue::Parse(R"({"coupon_number": "GIFT1", "use_id": "use-1"})");
    Wire::UntypedServerResponse refused;
    {
        Testing::ExpectLogError failed(path + " failed: ");
        Testing::ServerFaults::FaultyMemory::RefuseLargerThan(256 * 1024);
        refused = Post(path, use, ann.Token);
        Testing::ServerFaults::FaultyMemory::Disarm();
    }
    EXPECT_EQ(refused.Code, 500) << refused.Message;
    const auto used = Post(path, use, ann.Token);
    ASSERT_EQ(used.Code, 0) << used.Message;
    EXPECT_EQ(used.Data->Find("changedItems")->ToText(), R"([{"item_id":"gem","item_count":50}])");
}

} // namespace
