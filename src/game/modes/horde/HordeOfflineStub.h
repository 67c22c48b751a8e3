#pragma once

#include "game/server/wire/HordeRecords.h"
#include "game/server/wire/ServerResponse.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark::Modes {

// What the offline answers of the Horde calls hold: a tier and grade, a settlement of the last season,
// a ranking and the player's rank in it.
struct HordeStubScenario
{
    // A negative tier reports none.
    std::int32_t Tier = 0;
    std::int32_t Grade = 4;
    std::optional<Server::HordePrevTierInfo> Settlement;
    std::optional<std::vector<Server::HordeRankingItem>> Ranking;
    std::int32_t MyRank = 1;

    static HordeStubScenario Default() { return {}; }
    static HordeStubScenario ForSettlement(std::int32_t tier, std::int32_t grade, std::int64_t score,
                                           std::int32_t myRank, std::int32_t topRankerCount);
    // A settlement that the player did not take part in, which the lobby does not show.
    static HordeStubScenario ForNonParticipantSettlement(std::int32_t tier, std::int32_t grade,
                                                         std::int32_t topRankerCount);
    HordeStubScenario& WithRanking(std::int32_t count, std::int32_t myRank, bool useLongText, std::int32_t forcedGrade);
};

// Canned answers of the four Horde calls, so that the Horde screens can be exercised without a server.
// Grades follow the rank by the cut-lines that the game's tables give every tier: 1 to 4, 5 to 19, 20 to
// 49, 50 on, as the server grades its rows and settles a week.
class HordeOfflineStub final
{
public:
    HordeOfflineStub() = delete;

    static constexpr std::string_view PrefsKey = "horde.cheat.offlineStub";
    static constexpr std::int32_t StubTier = 0;
    static constexpr std::int32_t StubGrade = 4;
    static constexpr std::int32_t StubGroupNum = 1;
    static constexpr std::string_view StubNickName = "DEV";
    static constexpr std::string_view StubLongNickName = "가나다라마바사아자차카타파하가나다라마바";

    template <typename T>
    static Server::ServerResponse<T> Success(std::optional<T> data)
    {
        Server::ServerResponse<T> response;
        response.Data = std::move(data);
        return response;
    }

    static Server::InfinityRankingEnterResponse CreateEnterResponse(const HordeStubScenario* scenario);
    static Server::HordeTierInfo CreateTierInfo(std::int32_t tier, std::int32_t grade);
    static Server::InfinityRankingGetRankResponse CreateGetRankResponse(std::int64_t myScore,
                                                                        const HordeStubScenario* scenario);
    static Server::HordeRankingItem CreateRankingRow(std::int32_t rank, std::int64_t score, std::int32_t tier,
                                                     std::int32_t grade, std::string nickName);
    static std::int64_t FindScoreByRank(const std::vector<Server::HordeRankingItem>& rows, std::int32_t myRank,
                                        std::int64_t fallbackScore);
    static Server::HordePrevTierInfo CreateSettlement(std::int32_t tier, std::int32_t grade, std::int64_t score,
                                                      std::int32_t myRank, std::int32_t topRankerCount);
    static Server::HordeRankingItem CreateSettlementRow(std::int32_t rank, std::int64_t prevSeasonScore,
                                                        std::string nickName);
    static std::string ResolveTierName(std::int32_t tier);
    static std::vector<Server::HordeRankingItem> CreateRankingRows(std::int32_t count, std::int32_t tier,
                                                                   bool useLongText, std::int32_t forcedGrade);
    static std::int32_t ResolveGradeByRank(std::int32_t rank);
    static std::int32_t ResolveCutlineRank(std::int32_t grade);
};

} // namespace Quellmark::Modes
