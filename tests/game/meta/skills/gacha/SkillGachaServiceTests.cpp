/*
 * Runs the skill gacha service through its pull methods: a pull is paid in tickets, takes a
 * waiting forced result or rolls skills and bonuses, and ends in rewards, pity counters, a message
 * and red dots. The fixture builds the real service around a real wallet and in-memory fakes, so a
 * test acts through a pull and reads the outcome from the store, log, wallet and collection they
 * share. The random source is scripted, which makes the number and the order of rolls part of what
 * is tested. Config tables and forced results are put in place before the service is started. The
 * last test takes the forced result buffer alone.
 */
#include "game/meta/skills/gacha/SkillGachaService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/skills/gacha/SkillGachaForceResultBuffer.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

namespace Quellmark {
namespace {

using Contracts::SkillGachaResultEntry;
using Kind = SkillGachaRewardKind;

// Integer ranges answer the scripted values in order, clamped into the range, and the range's lowest
// value once the script runs out: with the built-in rows that draws no skill and passes every bonus.
class ScriptedRng final : public Tavrik::Services::IRngService
{
public:
    using floatP = Tavrik::DataExtensions::floatP;
    using IRngService::PeekRange;
    using IRngService::Range;

    std::deque<std::int32_t> Script;
    // Counts the calls that use up a roll, integer or float; peeks leave it alone. Tests read it
    // to show that a refused or a forced pull rolls nothing.
    std::int32_t Draws = 0;

    // The interface asks for a reference to generator data, so a real generator is kept to own it.
    // Its own rolls are not used here.
    const Tavrik::Services::IRngData& Data() const override { return _inner.Data(); }
    std::int32_t Counter() const override { return Draws; }
    std::int32_t Peek() const override { return 0; }
    // The comma operator counts the roll first and then yields the zero.
    std::int32_t Next() override { return ++Draws, 0; }
    floatP Peekfloat() const override { return floatP(0.0f); }
    floatP Nextfloat() override { return ++Draws, floatP(0.0f); }
    std::int32_t PeekRange(std::int32_t min, std::int32_t max, bool maxInclusive) const override
    {
        // With an exclusive maximum the highest answer is max - 1: a scripted 9999 in a range from
        // 0 up to but not including 3 comes back as 2.
        const std::int32_t top = maxInclusive ? max : max - 1;
        const std::int32_t value = Script.empty() ? min : Script.front();
        return std::clamp(value, min, top);
    }
    std::int32_t Range(std::int32_t min, std::int32_t max, bool maxInclusive) override
    {
        // Going through PeekRange keeps a peek and the roll after it in agreement. The value is
        // popped after clamping, so one outside the range is still used up by one roll.
        const auto value = PeekRange(min, max, maxInclusive);
        if (!Script.empty())
            Script.pop_front();
        ++Draws;
        return value;
    }
    // Float ranges ignore the script and give their minimum, so a script lists integer rolls
    // alone.
    floatP PeekRange(floatP min, floatP, bool) const override { return min; }
    floatP Range(floatP min, floatP, bool) override { return ++Draws, min; }
    // Puts back the counter but not the script: values already popped stay gone.
    void Restore(std::int32_t count) override { Draws = count; }

private:
    Tavrik::Services::RngService _inner{Tavrik::Services::RngService::CreateRngData(1)};
};

// Unlocks and materials by config id, in the order they came.
class RecordingCollection final : public Testing::NeutralSkillCollection
{
public:
    std::set<std::int32_t> Unlocked;
    // Keeps repeats, which the set above cannot show, so a skill unlocked twice would appear here
    // twice.
    std::vector<std::int32_t> UnlockOrder;
    std::map<std::int32_t, std::int32_t> Materials;

    bool IsUnlocked(SkillId skill) const override { return Unlocked.contains(skill.ToConfigId()); }
    void UnlockSkill(SkillId skill) override
    {
        Unlocked.insert(skill.ToConfigId());
        UnlockOrder.push_back(skill.ToConfigId());
    }
    // Amounts add up over calls. A skill that never gained a material has no key, which lets tests
    // compare the whole map.
    void AddMaterial(SkillId skill, std::int32_t count) override { Materials[skill.ToConfigId()] += count; }
};

SkillGachaResultEntry Skill(std::int32_t id, std::int32_t amount, bool isNew)
{
    return {.Kind = Kind::Skill, .RewardId = id, .Amount = amount, .IsNewSkill = isNew};
}

SkillGachaResultEntry Currency(Kind kind, std::int32_t amount)
{
    return {.Kind = kind, .RewardId = 0, .Amount = amount, .IsNewSkill = false};
}

// Tuples compare field by field and in sequence, so an expectation built with this fixes the order
// of the rewards as well as their contents.
std::vector<std::tuple<Kind, std::int32_t, std::int32_t, bool>> Flat(const std::vector<SkillGachaResultEntry>& entries)
{
    std::vector<std::tuple<Kind, std::int32_t, std::int32_t, bool>> flat;
    for (const auto& e : entries)
        flat.emplace_back(e.Kind, e.RewardId, e.Amount, e.IsNewSkill);
    return flat;
}

const std::string SingleLeaf{Contracts::RedDotPaths::Lobby_SkillGacha_Single};
const std::string TenLeaf{Contracts::RedDotPaths::Lobby_SkillGacha_Ten};

class SkillGachaServiceTest : public ::testing::Test
{
protected:
    SkillGachaServiceTest()
    {
        localization.Texts = {{LocalizationKeys::ToastResourceInsufficient, "not enough"}};
        redDots.RegisterNode(SingleLeaf);
        redDots.RegisterNode(TenLeaf);
        // Called once before any pull so that the log has its list for this message type; later
        // calls read that list.
        log.Record<SkillGachaPulledMessage>();
    }

    std::unique_ptr<SkillGachaService> Start(std::int32_t tickets)
    {
        // The balance is set before the service exists, so the red dots read straight after Start
        // already reflect it.
        wallet.UnidentifiedSkill().SetValue(tickets);
        auto service = std::make_unique<SkillGachaService>(configs, rng, store, walletCommands, wallet, collection,
                                                           toasts, localization, &redDots, log, &forced);
        // Forgets what the setup saved, so the checks on Saved count from the first action of the
        // test.
        store.Saved.clear();
        return service;
    }

    SkillGachaPityData& Pity() { return *store.GetData<SkillGachaPityData>(); }
    // Counts the writes of the pity record by its type name, leaving out other records saved in
    // the same list.
    std::int32_t PitySaves() const
    {
        return static_cast<std::int32_t>(std::count(store.Saved.begin(), store.Saved.end(), "SkillGachaPityData"));
    }
    std::int32_t PulledMessages() { return static_cast<std::int32_t>(log.Record<SkillGachaPulledMessage>().size()); }

    // Declaration order matters, as members are built from top to bottom: store needs preferences,
    // wallet needs store, and walletCommands needs wallet and log. The service itself is a local
    // of each test body, so it is destroyed before the objects it works on.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    ScriptedRng rng;
    RecordingCollection collection;
    // Passed to the service by address, so a result queued by a test, even before Start, is what
    // its next pull finds.
    SkillGachaForceResultBuffer forced;
};

// One table is present but empty and the other is not added at all; both end in the built-in rows.
TEST_F(SkillGachaServiceTest, EmptyTablesUseTheBuiltInRows)
{
    configs.AddConfigs<SkillGachaGradeCountConfig>([](const auto& row) { return row.Id; },
                                                   std::vector<SkillGachaGradeCountConfig>{});
    auto gacha = Start(0);
    EXPECT_EQ(gacha->SinglePullCost(), 1);
    EXPECT_EQ(gacha->TenPullCost(), 9);
    ASSERT_EQ(gacha->GetGradeCountConfigs().size(), 6u);
    EXPECT_EQ(gacha->GetGradeCountConfigs()[3].Count1Weight, 240800);
    ASSERT_EQ(gacha->GetItemConfigs().size(), 4u);
    EXPECT_FLOAT_EQ(gacha->GetItemConfigs()[3].Probability, 0.75f);
}

// Eight tickets stand against a price of nine. The refusal has to come before any roll, payment,
// message or save, and the same service must still pull once the balance is raised to exactly
// nine.
TEST_F(SkillGachaServiceTest, ABalanceBelowThePriceIsToldAndChangesNothing)
{
    auto gacha = Start(8);
    EXPECT_FALSE(gacha->TryPullTen());
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"not enough"}));
    EXPECT_EQ(wallet.UnidentifiedSkill().Value(), 8);
    EXPECT_EQ(rng.Draws, 0);
    EXPECT_EQ(PulledMessages(), 0);
    EXPECT_TRUE(store.Saved.empty());

    wallet.UnidentifiedSkill().SetValue(9);
    EXPECT_TRUE(gacha->TryPullTen()) << "a balance equal to the price pulls";
    EXPECT_EQ(wallet.UnidentifiedSkill().Value(), 0);
}

// Three pulls without a grade 4 bring its counter to 3, and the fourth adds the guaranteed skill
// and resets it. The empty script makes the element roll its lowest value, hence 104: element 1
// times 100 plus grade 4.
TEST_F(SkillGachaServiceTest, GradeFourPityGivesOneOnTheFourthDrawnPullAndThenEndsForGood)
{
    auto gacha = Start(20);
    for (int pull = 1; pull <= 3; ++pull)
    {
        auto result = gacha->TryPullSingle();
        ASSERT_TRUE(result);
        // The four built-in bonus rows come out as three entries, one for each kind.
        EXPECT_EQ(Flat(result->Entries),
                  Flat({Currency(Kind::Gold, 3000), Currency(Kind::Gem, 110), Currency(Kind::ReinforcementStone, 2)}))
            << "no skill is drawn and every bonus passes, pull " << pull;
    }
    EXPECT_EQ(Pity().Grade4PityCount, 3);
    EXPECT_EQ(Pity().Grade5PityCount, 3);

    auto fourth = gacha->TryPullSingle();
    ASSERT_TRUE(fourth);
    EXPECT_EQ(Flat(fourth->Entries), Flat({Skill(104, 1, true), Currency(Kind::Gold, 3000), Currency(Kind::Gem, 110),
                                           Currency(Kind::ReinforcementStone, 2)}));
    EXPECT_EQ(Pity().Grade4PityCount, 0);
    EXPECT_EQ(Pity().Grade4AcquiredCount, 1);

    // Eight more pulls make twelve, which would bring two further grade-4 skills if the counter
    // still ran. Grade 5 goes on counting to 12, and the pity record is written once a pull.
    for (int pull = 0; pull < 8; ++pull)
        gacha->TryPullSingle();
    EXPECT_EQ(collection.UnlockOrder, (std::vector<std::int32_t>{104})) << "grade-4 pity is spent";
    EXPECT_EQ(Pity().Grade4PityCount, 0) << "its counters stay frozen";
    EXPECT_EQ(Pity().Grade5PityCount, 12);
    EXPECT_EQ(PitySaves(), 12);
    EXPECT_EQ(wallet.Gold().Value(), 12 * 3000);
}

// One forced pull and nine drawn ones share a single price of nine tickets and a single merged
// result. Gold is 500 + 9 x 3000 = 27500 in one entry, and 104 is the pity skill of the fourth
// drawn pull.
TEST_F(SkillGachaServiceTest, ATenPullTakesAPendingForcedResultFirstAndDrawsTheRest)
{
    forced.EnqueueForcedResult({101, 101}, 500);
    auto gacha = Start(9);
    auto result = gacha->TryPullTen();
    ASSERT_TRUE(result);
    EXPECT_EQ(Flat(result->Entries),
              Flat({Skill(101, 2, true), Skill(104, 1, true), Currency(Kind::Gold, 500 + 9 * 3000),
                    Currency(Kind::Gem, 9 * 110), Currency(Kind::ReinforcementStone, 9 * 2)}));
    EXPECT_EQ(collection.Materials, (std::map<std::int32_t, std::int32_t>{{101, 1}}))
        << "the first copy unlocks, the rest are materials";
    EXPECT_EQ(Pity().Grade5PityCount, 9) << "only the nine drawn pulls count";
    EXPECT_EQ(Pity().Grade6PityCount, 9);
    EXPECT_FALSE(forced.HasPendingResult());
    EXPECT_EQ(log.Record<SkillGachaPulledMessage>().back().PullCount, 10);
    EXPECT_EQ(redDots.GetValue(SingleLeaf), 0);
    EXPECT_EQ(redDots.GetValue(TenLeaf), 0);
}

// The gold of -5 is held at zero and no skill is named, so nothing is granted. It still counts as
// a pull and not as a refusal: the ticket is spent and a result comes back, while the pity record
// and the random source stay untouched.
TEST_F(SkillGachaServiceTest, AnEmptyForcedPullCostsAndIsPublishedButSavesNoPity)
{
    forced.EnqueueForcedResult({}, -5);
    auto gacha = Start(1);
    auto result = gacha->TryPullSingle();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Entries.empty());
    EXPECT_EQ(wallet.UnidentifiedSkill().Value(), 0);
    EXPECT_EQ(PulledMessages(), 1);
    EXPECT_EQ(PitySaves(), 0);
    EXPECT_EQ(rng.Draws, 0);
}

// Rolls go grade by grade, with the element rolls of a grade directly after its count roll. The
// first script is thus 200000, three elements, five other grades and four bonuses: 13 values. A
// change in the roll order of the service shifts the meaning of each later value.
TEST_F(SkillGachaServiceTest, CopiesOfANewSkillUnlockItOnceAndBecomeMaterials)
{
    // Grade 1 draws three (the roll 200000 falls in the Count3 weight), all fire; every other grade
    // draws none and every bonus fails.
    rng.Script = {200000, 0, 0, 0, 0, 0, 0, 0, 0, 9999, 9999, 9999, 9999};
    auto gacha = Start(1);
    auto result = gacha->TryPullSingle();
    ASSERT_TRUE(result);
    EXPECT_EQ(Flat(result->Entries), Flat({Skill(101, 3, true)}));
    EXPECT_EQ(collection.Materials, (std::map<std::int32_t, std::int32_t>{{101, 2}}));

    collection.Unlocked.insert(202);
    // Grade 1 draws none, 300000 gives grade 2 one skill, and the element roll 1 picks the second
    // element, hence 202. Four more grades and four failing bonuses complete the 11 values.
    rng.Script = {0, 300000, 1, 0, 0, 0, 0, 9999, 9999, 9999, 9999};
    wallet.UnidentifiedSkill().SetValue(1);
    result = gacha->TryPullSingle();
    ASSERT_TRUE(result);
    EXPECT_EQ(Flat(result->Entries), Flat({Skill(202, 1, false)})) << "an owned skill is only material";
    EXPECT_EQ(collection.Materials[202], 1);
}

// The grade-5 row has weight for two skills alone, so even the lowest roll draws two. Both are
// added to the acquired count although one pull brought them, and the pity counter starts over.
TEST_F(SkillGachaServiceTest, NaturalSkillsOfAPityGradeAllCountTowardItsMaximum)
{
    configs.AddConfigs<SkillGachaGradeCountConfig>(
        [](const auto& row) { return row.Id; },
        std::vector<SkillGachaGradeCountConfig>{{.Id = 1, .Grade = 1}, {.Id = 5, .Grade = 5, .Count2Weight = 1}});
    // A bonus with probability 0 uses no roll, just as the grade-1 row without weights uses none;
    // a roll for either would raise the count of 3 checked below.
    configs.AddConfigs<SkillGachaItemConfig>(
        [](const auto& row) { return row.Id; },
        std::vector<SkillGachaItemConfig>{{.Id = 1, .RewardKind = Kind::Gem, .Amount = 1, .Probability = 0}});
    auto gacha = Start(2);
    auto result = gacha->TryPullSingle();
    ASSERT_TRUE(result);
    EXPECT_EQ(Flat(result->Entries), Flat({Skill(105, 2, true)}));
    EXPECT_EQ(Pity().Grade5AcquiredCount, 2);
    EXPECT_EQ(Pity().Grade5PityCount, 0);
    EXPECT_EQ(rng.Draws, 3) << "the zero row draws nothing: one count roll, then two elements";
}

// The single pull takes the balance from 1 to 0 and its certain bonus pays back 9, exactly the
// price of ten. The dots must therefore be set from the balance after the rewards, not from the
// one after payment.
TEST_F(SkillGachaServiceTest, TheRedDotsFollowTheBalanceAlsoThroughARefund)
{
    configs.AddConfigs<SkillGachaItemConfig>(
        [](const auto& row) { return row.Id; },
        std::vector<SkillGachaItemConfig>{
            {.Id = 1, .RewardKind = Kind::UnidentifiedSkill, .Amount = 9, .Probability = 100}});
    auto gacha = Start(1);
    EXPECT_EQ(redDots.GetValue(SingleLeaf), 1);
    EXPECT_EQ(redDots.GetValue(TenLeaf), 0);
    auto result = gacha->TryPullSingle();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Entries.back().Kind, Kind::UnidentifiedSkill);
    EXPECT_EQ(wallet.UnidentifiedSkill().Value(), 9);
    EXPECT_EQ(redDots.GetValue(TenLeaf), 1);
}

// The second enqueue replaces the first instead of queueing behind it, its gold of -3 becomes 0,
// and consuming empties the buffer.
TEST(SkillGachaForceResultBufferTest, HoldsOneResultWithGoldNeverNegative)
{
    SkillGachaForceResultBuffer buffer;
    EXPECT_FALSE(buffer.TryConsumeForced());
    buffer.EnqueueForcedResult({101}, 10);
    buffer.EnqueueForcedResult({202, 202}, -3);
    auto result = buffer.TryConsumeForced();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->SkillConfigIds, (std::vector<std::int32_t>{202, 202}));
    EXPECT_EQ(result->Gold, 0);
    EXPECT_FALSE(buffer.HasPendingResult());
    // A result without skills still counts as pending, so there is something here for Clear to
    // remove.
    buffer.EnqueueForcedResult({}, 1);
    buffer.Clear();
    EXPECT_FALSE(buffer.TryConsumeForced());
}

} // namespace
} // namespace Quellmark
