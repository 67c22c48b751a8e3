/*
 * Builds season entry and ranking responses in memory from a scenario, without asking a server. A
 * scenario carries a tier, a grade, an optional settlement and optional ranking rows; the two
 * response methods copy these out, or use the default scenario when given null. A negative tier
 * stands for a player without a tier, and it is raised to 0 wherever a row or settlement still
 * needs a tier value.
 */
#include "game/modes/horde/HordeOfflineStub.h"

#include "engine/core/EnumNames.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/HordeGrades.h"

#include <algorithm>

namespace Quellmark::Modes {

using Server::HordePrevTierInfo;
using Server::HordeRankingItem;

// The scenario keeps the tier as given, so a negative one still leaves the tier info out of the
// responses. Only the settlement gets the value raised to 0.
HordeStubScenario HordeStubScenario::ForSettlement(std::int32_t tier, std::int32_t grade, std::int64_t score,
                                                   std::int32_t myRank, std::int32_t topRankerCount)
{
    HordeStubScenario scenario;
    scenario.Tier = tier;
    scenario.Grade = grade;
    scenario.Settlement = HordeOfflineStub::CreateSettlement(std::max(tier, 0), grade, score, myRank, topRankerCount);
    return scenario;
}

// A rank of 0 is what marks the player as absent: CreateSettlement then fills in neither a score
// nor an own row, but still lists the top rankers.
HordeStubScenario HordeStubScenario::ForNonParticipantSettlement(std::int32_t tier, std::int32_t grade,
                                                                 std::int32_t topRankerCount)
{
    return ForSettlement(tier, grade, 0, 0, topRankerCount);
}

// Changes this scenario and returns it, so the call can be chained. Tier has to be set before,
// because the rows are built from it at once.
HordeStubScenario& HordeStubScenario::WithRanking(std::int32_t count, std::int32_t myRank, bool useLongText,
                                                  std::int32_t forcedGrade)
{
    // With a forced grade whose cut-line is 11, a given rank of 3 becomes 3 + 11 - 1 = 13, the
    // third row of the list.
    Ranking = HordeOfflineStub::CreateRankingRows(count, std::max(Tier, 0), useLongText, forcedGrade);
    // A forced grade's ranks start at its cut-line, and the given rank counts within it.
    MyRank = forcedGrade > 0 ? myRank + HordeOfflineStub::ResolveCutlineRank(forcedGrade) - 1 : myRank;
    return *this;
}

Server::InfinityRankingEnterResponse HordeOfflineStub::CreateEnterResponse(const HordeStubScenario* scenario)
{
    const auto chosen = scenario ? *scenario : HordeStubScenario::Default();
    Server::InfinityRankingEnterResponse response;
    // Tier info is left unset for a negative tier, while the settlement is passed on either way.
    if (chosen.Tier >= 0)
        response.TierInfo = CreateTierInfo(chosen.Tier, chosen.Grade);
    response.PrevSeasonSettlement = chosen.Settlement;
    return response;
}

Server::HordeTierInfo HordeOfflineStub::CreateTierInfo(std::int32_t tier, std::int32_t grade)
{
    return {.Tier = tier, .TierName = ResolveTierName(tier), .Grade = grade, .GroupNum = StubGroupNum};
}

Server::InfinityRankingGetRankResponse HordeOfflineStub::CreateGetRankResponse(std::int64_t myScore,
                                                                               const HordeStubScenario* scenario)
{
    const auto chosen = scenario ? *scenario : HordeStubScenario::Default();
    Server::InfinityRankingGetRankResponse response;
    // With prepared rows, the player's score is taken from the row at the player's rank, so that
    // the two agree. The score passed in counts only when no row has that rank.
    if (chosen.Ranking)
    {
        response.Ranking = chosen.Ranking;
        response.MyRank = chosen.MyRank;
        response.MyScore = FindScoreByRank(*chosen.Ranking, chosen.MyRank, myScore);
    }
    else
    {
        // Without prepared rows the player is alone on the board, at rank 1 with the score passed
        // in.
        response.Ranking = std::vector<HordeRankingItem>{
            CreateRankingRow(1, myScore, std::max(chosen.Tier, 0), chosen.Grade, std::string(StubNickName))};
        response.MyRank = 1;
        response.MyScore = myScore;
    }
    response.HasTier = chosen.Tier >= 0;
    if (chosen.Tier >= 0)
        response.TierInfo = CreateTierInfo(chosen.Tier, chosen.Grade);
    // Set to an empty list rather than left unset, so the response says that there are no daily
    // scores.
    response.MyDailyScores = std::vector<Server::HordeDailyScore>{};
    return response;
}

HordeRankingItem HordeOfflineStub::CreateRankingRow(std::int32_t rank, std::int64_t score, std::int32_t tier,
                                                    std::int32_t grade, std::string nickName)
{
    HordeRankingItem row;
    row.Score = score;
    row.NickName = std::move(nickName);
    row.Rank = rank;
    row.Tier = tier;
    row.TierName = ResolveTierName(tier);
    row.Grade = grade;
    row.RankingGroup = StubGroupNum;
    return row;
}

std::int64_t HordeOfflineStub::FindScoreByRank(const std::vector<HordeRankingItem>& rows, std::int32_t myRank,
                                               std::int64_t fallbackScore)
{
    for (const auto& row : rows)
        if (row.Rank == myRank)
            return row.Score;
    return fallbackScore;
}

// Top rows are numbered from 1 and always score above the player's value. The player's own row is
// added only for a rank of 1 or more.
HordePrevTierInfo HordeOfflineStub::CreateSettlement(std::int32_t tier, std::int32_t grade, std::int64_t score,
                                                     std::int32_t myRank, std::int32_t topRankerCount)
{
    // At most three top rankers are made, and a negative count gives none.
    const auto count = std::clamp(topRankerCount, 0, 3);
    std::vector<HordeRankingItem> top;
    // The lead shrinks by 10000 a place: for a score of 50000 and three rankers the rows get
    // 80000, 70000 and 60000.
    for (std::int32_t i = 0; i < count; ++i)
        top.push_back(CreateSettlementRow(i + 1, score + static_cast<std::int64_t>(count - i) * 10000,
                                          "DEV_TOP" + std::to_string(i + 1)));
    HordePrevTierInfo settlement;
    settlement.Tier = tier;
    settlement.TierName = ResolveTierName(tier);
    settlement.Grade = grade;
    settlement.PrevRankList = std::move(top);
    settlement.PrevMyRank = myRank;
    if (myRank >= 1)
    {
        settlement.PrevSeasonScore = score;
        settlement.MyInfo = CreateSettlementRow(myRank, score, std::string(StubNickName));
    }
    return settlement;
}

// Fills the previous season's score and leaves the current Score field at its default, unlike
// CreateRankingRow.
HordeRankingItem HordeOfflineStub::CreateSettlementRow(std::int32_t rank, std::int64_t prevSeasonScore,
                                                       std::string nickName)
{
    HordeRankingItem row;
    row.NickName = std::move(nickName);
    row.Rank = rank;
    row.PrevSeasonScore = prevSeasonScore;
    return row;
}

std::string HordeOfflineStub::ResolveTierName(std::int32_t tier)
{
    return Engine::EnumToString(static_cast<HordeTier>(tier));
}

// Makes consecutive ranks with evenly falling scores. The count is held to 1 to 100, so even a
// request for 0 rows yields one.
std::vector<HordeRankingItem> HordeOfflineStub::CreateRankingRows(std::int32_t count, std::int32_t tier,
                                                                  bool useLongText, std::int32_t forcedGrade)
{
    const auto rows = std::clamp(count, 1, 100);
    // The long variant pairs a ten-digit score with the long nickname to give wide texts. That
    // score does not fit in 32 bits, hence the 64-bit type. The normal variant starts 1500000,
    // 1480000, 1460000.
    const std::int64_t firstScore = useLongText ? 9999999999LL : 1500000;
    const std::int64_t step = useLongText ? 12345678 : 20000;
    // A value above 4 counts as grade 4, and anything below 1 means that no grade is forced: ranks
    // then start at 1 and each row's grade follows from its rank.
    const auto grade = forcedGrade >= 1 ? std::min(forcedGrade, 4) : 0;
    const auto firstRank = grade >= 1 ? ResolveCutlineRank(grade) : 1;
    std::vector<HordeRankingItem> ranking;
    ranking.reserve(static_cast<std::size_t>(rows));
    for (std::int32_t i = 0; i < rows; ++i)
    {
        // A forced grade shifts the whole list to its cut-line and is written to every row, even
        // to ranks that would reach past its band.
        const auto rank = firstRank + i;
        const auto nick = (useLongText ? std::string(StubLongNickName) : std::string("DEV_")) + std::to_string(rank);
        ranking.push_back(
            CreateRankingRow(rank, firstScore - step * i, tier, grade >= 1 ? grade : ResolveGradeByRank(rank), nick));
    }
    return ranking;
}

std::int32_t HordeOfflineStub::ResolveGradeByRank(std::int32_t rank)
{
    return HordeGrades::GradeOfRank({}, rank);
}

// Grades 1 to 3 start at their own cut-lines; any other grade, none or past the last, is the last band's.
std::int32_t HordeOfflineStub::ResolveCutlineRank(std::int32_t grade)
{
    // Grades count from 1 and the array from 0, so grade 2 reads index 1. The bounds check comes
    // first, which keeps grade - 1 from going negative before the cast to an unsigned index.
    const auto& cutlines = HordeGrades::DefaultCutlines;
    if (grade < 1 || grade >= static_cast<std::int32_t>(cutlines.size()))
        return cutlines.back();
    return cutlines[static_cast<std::size_t>(grade - 1)];
}

} // namespace Quellmark::Modes
