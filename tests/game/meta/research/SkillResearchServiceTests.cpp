/*
 * Tests the research tree: which nodes can be bought, what they cost, what bonuses they give and
 * how they are taken back. Points are not stored as a balance but follow from the total skill
 * level less the cost of the acquired nodes. Most checks go through one service from Start and
 * read the stored record, the toasts, the messages and the red dot leaves. The store outlives the
 * service, so destroying one and calling Start again plays a restart with the same saved progress.
 */
#include "game/meta/research/SkillResearchService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/services/CommandService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Names = std::vector<std::string>;
using Ids = std::vector<std::int32_t>;

// A prerequisite of 0 makes a root node, and a target of 0 makes the effect reach the whole branch
// instead of one skill. The tier is the last digit of the id: node 14 is on tier 4.
SkillResearchNodeConfig Node(std::int32_t id, ElementType branch, std::int32_t prerequisite, std::int32_t target,
                             SkillResearchEffectParam param, float valueA, std::int32_t points)
{
    SkillResearchNodeConfig row;
    row.Id = id;
    row.Branch = branch;
    row.Tier = id % 10;
    row.PrerequisiteId = prerequisite;
    row.TargetSkillId = target;
    row.EffectParam = param;
    row.EffectOp = SkillResearchEffectOp::Add;
    row.ValueA = valueA;
    row.SizeMultiplier = 1;
    row.DamageMultiplier = 1;
    row.RequiredPoints = points;
    return row;
}

// A fire chain 11 <- 12 <- 13 <- 14 and one ice node.
std::vector<SkillResearchNodeConfig> Tree()
{
    using P = SkillResearchEffectParam;
    return {Node(11, ElementType::Fire, 0, 0, P::DamagePercent, 5, 1),
            Node(12, ElementType::Fire, 11, 103, P::PierceCount, 1, 1),
            Node(13, ElementType::Fire, 12, 0, P::DamagePercent, 10, 2),
            Node(14, ElementType::Fire, 13, 103, P::PierceCount, 2, 2),
            Node(21, ElementType::Ice, 0, 0, P::DamagePercent, 7, 1)};
}

// Stands for the skill collection as the source of points. Setting Total tells nobody, so a test
// that changes it on a running service must also publish a skill message.
class SkillLevels final : public ::Testing::NeutralSkillCollection
{
public:
    std::int32_t Total = 0;
    std::int32_t GetTotalSkillLevel() const override { return Total; }
};

class SkillResearchServiceTest : public ::testing::Test
{
protected:
    SkillResearchServiceTest()
    {
        localization.Texts = {{LocalizationKeys::ToastResearchSuccess, "done"},
                              {LocalizationKeys::ToastResearchPoints, "points"},
                              {LocalizationKeys::ToastResearchPrerequisite, "prereq"},
                              {LocalizationKeys::ToastResearchResetSuccess, "reset"},
                              {LocalizationKeys::ToastResearchResetInsufficient, "no tickets"},
                              {LocalizationKeys::ToastResearchResetNone, "none"},
                              {LocalizationKeys::ToastResearchForcedReset, "forced"}};
        for (const auto& row : Tree())
            redDots.RegisterNode(Contracts::RedDotPaths::SkillResearchNodeLeaf(row.Id));
    }

    // The defaults give the plain tree and a reset price of one ticket. Saves and messages from
    // construction are dropped, toasts are not.
    std::unique_ptr<SkillResearchService> Start(std::vector<SkillResearchNodeConfig> nodes = Tree(),
                                                std::vector<SkillResearchSettingsConfig> settings = {{.ResetCost = 1}})
    {
        auto service =
            std::make_unique<SkillResearchService>(std::move(nodes), std::move(settings), store, log, skills, wallet,
                                                   walletCommands, toasts, localization, nullptr, &redDots);
        store.Saved.clear();
        log.Names.clear();
        return service;
    }

    SkillResearchData& Record() { return *store.GetData<SkillResearchData>(); }

    // Each member is built from the ones above it, so the order must stay: preferences, store,
    // wallet, commands. The store keeps its record when a test replaces the service.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::RecordingRedDots redDots;
    ::Testing::FakeLocalization localization;
    SkillLevels skills;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
};

TEST_F(SkillResearchServiceTest, ResearchingANodeBuysItsMissingPrerequisitesRootFirst)
{
    skills.Total = 6;
    auto research = Start();
    EXPECT_EQ(research->GetBulkPlan(14).NodeCount, 4);
    // 1 + 1 + 2 + 2 = 6, the whole chain from 11 up to 14.
    EXPECT_EQ(research->GetBulkPlan(14).TotalPoints, 6);
    ASSERT_TRUE(research->TryResearch(11));
    // With 11 acquired only node 12 itself is left in its plan, and a single node is no bulk
    // purchase.
    EXPECT_FALSE(research->GetBulkPlan(12).IsBulk());
    store.Saved.clear();

    ASSERT_TRUE(research->TryResearchBulk(14));
    // Ids are appended in buying order, so each prerequisite stands before the node that needs it.
    EXPECT_EQ(Record().AcquiredNodeIds, (Ids{11, 12, 13, 14}));
    EXPECT_EQ(store.Saved.size(), 1u) << "saved once";
    EXPECT_EQ(research->RemainingPoints(), 0);
    // One toast for the single purchase and one for the three nodes bought together.
    EXPECT_EQ(toasts.Shown, (Names{"done", "done"}));
    EXPECT_EQ(research->GetBulkPlan(14).NodeCount, 0) << "acquired";
    EXPECT_EQ(research->GetBulkPlan(99).NodeCount, 0) << "no row";
}

TEST_F(SkillResearchServiceTest, RefusedResearchSpendsAndSavesNothing)
{
    skills.Total = 5;
    auto research = Start();
    SkillResearchBlockReason reason{};
    // A single purchase does not pull in the missing node 11, as a bulk one would, although 5
    // points would pay for both.
    EXPECT_FALSE(research->CanResearch(12, &reason));
    EXPECT_EQ(reason, SkillResearchBlockReason::PrerequisiteLocked);
    EXPECT_FALSE(research->TryResearch(12));
    EXPECT_FALSE(research->TryResearchBulk(14)) << "6 points needed";
    // An id without a row is refused without a toast, which is why only two are listed below.
    EXPECT_FALSE(research->TryResearch(99));
    EXPECT_EQ(toasts.Shown, (Names{"prereq", "points"}));
    EXPECT_TRUE(Record().AcquiredNodeIds.empty());
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_TRUE(log.Names.empty());

    ASSERT_TRUE(research->TryResearch(11));
    EXPECT_FALSE(research->CanResearch(11, &reason));
    // The reason is None for an acquired node too, so a caller must go by the returned bool and
    // not by the reason.
    EXPECT_EQ(reason, SkillResearchBlockReason::None);
    // Node 11 took 1 of 5 points, so 12 is now both unlocked and affordable.
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::SkillResearchNodeLeaf(12)), 1);
}

TEST_F(SkillResearchServiceTest, TheDotLightsAsSoonAsUnlockedOrRaisedSkillsBringThePoints)
{
    // A new account is given its first skills after the service stands; their levels are points at once,
    // not only from the next start.
    auto research = Start();
    const auto root = Contracts::RedDotPaths::SkillResearchNodeLeaf(11);
    EXPECT_EQ(redDots.GetValue(root), 0);
    // The total must be raised before the message goes out, since the service counts the points
    // again when it hears it.
    skills.Total = 1;
    log.Publish(SkillUnlockedMessage{.SkillConfigId = 101});
    EXPECT_EQ(redDots.GetValue(root), 1);
    ASSERT_TRUE(research->TryResearch(11));
    // The only point went into 11, so 12 is unlocked but cannot be paid.
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::SkillResearchNodeLeaf(12)), 0);
    skills.Total = 2;
    log.Publish(SkillLevelUpMessage{.SkillId = SkillId::FromConfigId(101), .NewLevel = 2});
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::SkillResearchNodeLeaf(12)), 1);
}

TEST_F(SkillResearchServiceTest, AResetReturnsEveryPointForItsTicket)
{
    skills.Total = 6;
    auto research = Start();
    // With no node acquired there is nothing to give back, and the reset is refused before tickets
    // matter.
    EXPECT_FALSE(research->TryResetAll());
    ASSERT_TRUE(research->TryResearchBulk(14));
    log.Names.clear();
    store.Saved.clear();
    // Emptied so that the lists below hold only the two reset attempts that follow.
    toasts.Shown.clear();

    EXPECT_FALSE(research->TryResetAll()) << "no ticket";
    EXPECT_TRUE(store.Saved.empty());
    wallet.ResearchReset().SetValue(2);
    ASSERT_TRUE(research->TryResetAll());
    EXPECT_EQ(wallet.ResearchReset().Value(), 1);
    EXPECT_EQ(research->RemainingPoints(), research->MaxPoints());
    EXPECT_FALSE(research->HasAnyAcquired());
    EXPECT_EQ(toasts.Shown, (Names{"no tickets", "reset"}));
    // The ticket is paid first, and the change of the tree is announced after it.
    EXPECT_EQ(log.Names, (Names{"ResearchResetChangedMessage", "SkillResearchChangedMessage"}));
}

TEST_F(SkillResearchServiceTest, ACircleOfPrerequisitesOrAMissingOneIsRefused)
{
    skills.Total = 10;
    auto nodes = Tree();
    // Node 31 names itself and node 32 names an id without a row. A walk up the prerequisites has
    // to end for both; following 31 blindly would never stop. Ten points are plenty, so the
    // refusal comes from the chain and not from the price.
    nodes.push_back(Node(31, ElementType::Thunder, 31, 0, SkillResearchEffectParam::Range, 1, 1));
    nodes.push_back(Node(32, ElementType::Thunder, 77, 0, SkillResearchEffectParam::Range, 1, 1));
    auto research = Start(nodes);
    EXPECT_FALSE(research->TryResearchBulk(31));
    EXPECT_FALSE(research->TryResearchBulk(32));
    EXPECT_EQ(toasts.Shown, (Names{"prereq", "prereq"}));
}

TEST_F(SkillResearchServiceTest, BonusesReachTheBranchOrTheOneSkillTheyName)
{
    skills.Total = 10;
    auto research = Start();
    // This first read fills the cached bonus of skill 103, so the read after the purchases shows
    // whether research drops it.
    EXPECT_EQ(research->GetBonus(103).PierceCountAdd, 0);
    // Buys 11, 12 and 13 but not 14, so skill 103 gains one pierce and not 1 + 2 = 3.
    ASSERT_TRUE(research->TryResearchBulk(13));
    ASSERT_TRUE(research->TryResearch(21));
    EXPECT_EQ(research->GetBonus(103).PierceCountAdd, 1) << "the cache was cleared";
    EXPECT_EQ(research->GetBonus(101).PierceCountAdd, 0);
    // Fire nodes 11 and 13 add up, 5 + 10 = 15, for a skill that no node names; the ice skill 201
    // gets only the 7 of node 21.
    EXPECT_EQ(research->GetBonus(106).DamagePercentAdd, 15.0f);
    EXPECT_EQ(research->GetBonus(201).DamagePercentAdd, 7.0f);
    EXPECT_EQ(research->GetElementDamagePercent(ElementType::Fire), 15.0f);
    EXPECT_EQ(research->GetElementDamagePercent(ElementType::Thunder), 0.0f);
}

TEST_F(SkillResearchServiceTest, AChangedTreeClearsTheNodesOnceForFree)
{
    skills.Total = 10;
    auto research = Start();
    EXPECT_FALSE(Record().TreeFingerprint.empty()) << "a new player only stores the fingerprint";
    EXPECT_FALSE(Record().ForcedResetNoticePending);
    ASSERT_TRUE(research->TryResearch(11));
    // The old service goes first, so the next Start finds the stored nodes and fingerprint as
    // after a restart.
    research.reset();

    auto retexted = Tree();
    retexted[0].ValueA = 50;
    retexted[0].Description = "other";
    research = Start(retexted);
    EXPECT_TRUE(research->IsAcquired(11)) << "values and texts are not part of the tree";
    research.reset();

    auto repriced = Tree();
    // A price is part of the fingerprint: raising node 11 from 1 to 3 points no longer matches the
    // stored tree, so all nodes are cleared. The wallet holds no ticket, and none is needed.
    repriced[0].RequiredPoints = 3;
    research = Start(repriced);
    EXPECT_FALSE(research->HasAnyAcquired());
    EXPECT_EQ(wallet.ResearchReset().Value(), 0);
    research->ConsumeForcedResetNotice();
    // The first call used up the pending notice, so this one shows nothing.
    research->ConsumeForcedResetNotice();
    EXPECT_EQ(toasts.Shown, (Names{"done", "forced"}));
}

TEST_F(SkillResearchServiceTest, DescriptionsFillTheirValues)
{
    auto research = Start();
    auto row = Tree()[0];
    row.Description = "+{a}% and {b} / {c}";
    row.ValueB = 2.5f;
    // Formatting rounds the tiny rest away and drops trailing zeros, so this prints as 2 while 2.5
    // and 1.25 keep their digits.
    row.ValueC = 2.00004f;
    EXPECT_EQ(research->BuildDescription(row), "+5% and 2.5 / 2");
    EXPECT_EQ(SkillResearchService::FormatValue(1.25f), "1.25");
    EXPECT_EQ(SkillResearchService::FormatValue(2.0f), "2");

    // A node's figures keep the point in every language, German too.
    localization.SetLanguage(Language::De);
    EXPECT_EQ(research->BuildDescription(row), "+5% and 2.5 / 2");
}

} // namespace
} // namespace Quellmark
