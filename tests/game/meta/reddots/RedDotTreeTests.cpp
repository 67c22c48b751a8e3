/*
 * Tests a tree of notification counts, the installer that fills it from config tables, and a
 * coordinator that links two of its branches. Nodes are addressed by paths split at slashes; a
 * value written to a leaf is summed into its ancestors, and listeners hear the changes. The
 * installer registers fixed paths and then item leaves by the rows it finds, so its tests mostly
 * ask which nodes exist. The coordinator test runs on an installed tree, since it needs the skin
 * leaves.
 */
#include "game/meta/reddots/RedDotInstaller.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/meta/reddots/SkillBuildRedDotCoordinator.h"

#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/SkinConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/configs/UnitConfigs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Quellmark;
namespace Paths = Contracts::RedDotPaths;

// Hears one node and keeps what it was told.
struct Listener : std::enable_shared_from_this<Listener>
{
    std::vector<std::int32_t> Heard;
    void OnValue(std::int32_t value) { Heard.push_back(value); }
    // The callback refers to this object, which supports shared ownership, so listeners are made
    // with make_shared and kept by their test.
    Engine::Callback<void(std::int32_t)> Callback() { return {this, &Listener::OnValue}; }
};

class RedDotServiceTest : public testing::Test
{
protected:
    // Keeps the listener in the fixture as well, so it stays alive even if a test drops the
    // returned pointer. The path must be registered beforehand if the listener is to hear
    // anything.
    std::shared_ptr<Listener> Listen(const std::string& path)
    {
        auto listener = std::make_shared<Listener>();
        _listeners.push_back(listener);
        tree.Subscribe(path, listener->Callback());
        return listener;
    }

    RedDotService tree;
    std::vector<std::shared_ptr<Listener>> _listeners;
};

TEST_F(RedDotServiceTest, ParentsSumTheirLeavesAndMutedNodesAddNothing)
{
    tree.RegisterNode("Root/A/One");
    tree.RegisterNode("Root/A/Two");
    auto parent = Listen("Root/A");
    auto two = Listen("Root/A/Two");

    tree.SetLeafValue("Root/A/One", 1);
    tree.SetLeafValue("Root/A/Two", 2);
    EXPECT_EQ(tree.GetValue("Root/A"), 3);
    EXPECT_EQ(tree.GetValue("Root"), 3);

    tree.SetNodeMuted("Root/A/Two", true);
    EXPECT_EQ(tree.GetValue("Root/A"), 1);
    tree.SetNodeMuted("Root/A/Two", false);
    // One entry for each change of the sum: 1 after the first leaf, 3 after the second, 1 while
    // Two is muted and 3 again afterwards. The muted leaf itself reports 0 and then gets its 2
    // back without a new write.
    EXPECT_EQ(parent->Heard, (std::vector<std::int32_t>{1, 3, 1, 3}));
    EXPECT_EQ(two->Heard, (std::vector<std::int32_t>{2, 0, 2}));
}

TEST_F(RedDotServiceTest, LeafWritesAreClampedDeduplicatedAndIgnoredOnInnerNodes)
{
    tree.RegisterNode("Root/Lobby/Leaf");
    auto leaf = Listen("Root/Lobby/Leaf");
    // -5 is clamped to 0, which the leaf already holds, so nobody is notified.
    tree.SetLeafValue("Root/Lobby/Leaf", -5);
    EXPECT_TRUE(leaf->Heard.empty());
    tree.SetLeafValue("Root/Lobby/Leaf", 4);
    tree.SetLeafValue("Root/Lobby/Leaf", 4);
    EXPECT_EQ(leaf->Heard, (std::vector<std::int32_t>{4}));

    // An inner node's value comes from its children, so this write is dropped and the 4 of the
    // leaf remains. An unknown path reads as 0 and raises no error.
    tree.SetLeafValue("Root/Lobby", 9);
    EXPECT_EQ(tree.GetValue("Root/Lobby"), 4);
    EXPECT_EQ(tree.GetValue("Root/Nowhere"), 0);
}

TEST_F(RedDotServiceTest, ALeafWithAChildSumsItAndGetsItsValueBackWithout)
{
    tree.RegisterNode("Root/Leaf");
    tree.SetLeafValue("Root/Leaf", 4);
    auto root = Listen("Root");
    // The leaf turns into an inner node and now shows the sum of its child, 0. Its own 4 is kept
    // aside and returns once the child is unregistered.
    tree.RegisterNode("Root/Leaf/Child");
    EXPECT_EQ(tree.GetValue("Root/Leaf"), 0);
    // A new child notifies every listening ancestor, though no sum changed for it.
    EXPECT_EQ(root->Heard, (std::vector<std::int32_t>{0}));
    tree.UnregisterNode("Root/Leaf/Child");
    EXPECT_EQ(tree.GetValue("Root/Leaf"), 4);
    EXPECT_FALSE(tree.HasNode("Root/Leaf/Child"));
}

TEST_F(RedDotServiceTest, SubscriptionsNeedTheirNodeAndClearStartsOver)
{
    // The node does not exist yet. The subscription is dropped and not kept for later, so this
    // listener stays silent even after the node is registered and written.
    auto early = Listen(Paths::Lobby_StageChange_Stage(9));
    tree.RegisterNode(std::string(Paths::Lobby_StageChange));
    tree.RegisterNode(Paths::Lobby_StageChange_Stage(9));
    tree.SetLeafValue(Paths::Lobby_StageChange_Stage(9), 1);
    EXPECT_TRUE(early->Heard.empty());
    EXPECT_EQ(tree.GetValue(std::string(Paths::Lobby_StageChange)), 1);

    // Two separators in a row make an empty segment, and a node of its own.
    tree.RegisterNode("Root//Gap");
    // "Root//Gap" splits into Root, an empty name and Gap, so the middle node has the path
    // "Root/".
    EXPECT_TRUE(tree.HasNode("Root/"));

    // Another top node never reaches "Root".
    tree.RegisterNode("Other/Leaf");
    tree.SetLeafValue("Other/Leaf", 5);
    EXPECT_EQ(tree.GetValue("Other"), 5);
    // The 1 is the stage leaf written above, whose path lies under Root.
    EXPECT_EQ(tree.GetValue("Root"), 1);

    auto root = Listen("Root");
    // Clearing tells the listeners nothing, although Root had a value of 1. The root node exists
    // again afterwards, but registered paths have to be added anew.
    tree.Clear();
    EXPECT_TRUE(root->Heard.empty());
    EXPECT_TRUE(tree.HasNode("Root"));
    EXPECT_FALSE(tree.HasNode(std::string(Paths::Lobby_StageChange)));
}

TEST_F(RedDotServiceTest, ASubscriberAddedDuringAPassWaitsForTheNext)
{
    tree.RegisterNode("Root/Leaf");
    auto late = std::make_shared<Listener>();
    // Subscribes the late listener from inside a notification, the case where the subscriber list
    // grows while it is being walked.
    struct Adder : std::enable_shared_from_this<Adder>
    {
        RedDotService* Tree;
        std::shared_ptr<Listener> Late;
        void OnValue(std::int32_t) { Tree->Subscribe("Root/Leaf", Late->Callback()); }
    };
    auto adder = std::make_shared<Adder>();
    // Both members are set before the subscription, because OnValue dereferences them on the first
    // notification.
    adder->Tree = &tree;
    adder->Late = late;
    tree.Subscribe("Root/Leaf", {adder.get(), &Adder::OnValue});
    tree.SetLeafValue("Root/Leaf", 1);
    EXPECT_TRUE(late->Heard.empty());
    // Late joined during the pass for 1 and hears 2 first. Adder subscribes it once more during
    // this pass, and that addition has to wait too, so 2 is heard once.
    tree.SetLeafValue("Root/Leaf", 2);
    EXPECT_EQ(late->Heard, (std::vector<std::int32_t>{2}));
}

// Sets the id and leaves the other fields at their defaults, for tables where the tests need no
// more than the key.
template <typename T>
T WithId(std::int32_t id)
{
    T row;
    row.Id = id;
    return row;
}

SkinConfig Skin(std::int32_t id, Data::Skins::SkinSlotType slot, std::int32_t rank)
{
    auto row = WithId<SkinConfig>(id);
    row.Slot = slot;
    row.Rank = rank;
    return row;
}

PassConfig Pass(std::int32_t passId)
{
    PassConfig row;
    row.PassId = passId;
    return row;
}

// Serves row types whose key is Id. PassConfig is keyed by PassId, so it is added directly
// instead.
template <typename T>
void Add(Tavrik::DataExtensions::ConfigsProvider& configs, std::vector<T> rows)
{
    configs.AddConfigs<T>([](const T& row) { return row.Id; }, rows);
}

// Holds rows on both sides of the installer's rules: passes with and without a node of their own,
// Body skins of rank 1 and 2 beside a Weapon skin, and stages 1 and 99. Tables added without rows
// are there because the installer may require the table itself.
void AddItemConfigs(Tavrik::DataExtensions::ConfigsProvider& configs)
{
    using Slot = Data::Skins::SkinSlotType;
    Add(configs, std::vector{WithId<SkillConfig>(101)});
    Add(configs, std::vector{WithId<UnitConfig>(7)});
    Add(configs, std::vector<AncientWeaponListConfig>{});
    Add(configs, std::vector<RelicConfig>{});
    Add(configs, std::vector<ProfileIconConfig>{});
    Add(configs, std::vector<ProfileFrameConfig>{});
    configs.AddConfigs<PassConfig>([](const PassConfig& row) { return row.PassId; },
                                   std::vector{Pass(100), Pass(200), Pass(300)});
    Add(configs, std::vector{Skin(1, Slot::Body, 1), Skin(2, Slot::Body, 2), Skin(3, Slot::Weapon, 1)});
    Add(configs, std::vector{WithId<StageConfig>(1), WithId<StageConfig>(99)});
}

// The tables whose groups cannot do without them, each added without rows.
using AddTable = void (*)(Tavrik::DataExtensions::ConfigsProvider&);
// The position in this array is the number that the missing-table test prints when it fails.
const AddTable RequiredTables[] = {
    [](Tavrik::DataExtensions::ConfigsProvider& c) { Add(c, std::vector<SkillConfig>{}); },
    [](Tavrik::DataExtensions::ConfigsProvider& c) { Add(c, std::vector<UnitConfig>{}); },
    [](Tavrik::DataExtensions::ConfigsProvider& c) { Add(c, std::vector<RelicConfig>{}); },
    [](Tavrik::DataExtensions::ConfigsProvider& c) { Add(c, std::vector<ProfileIconConfig>{}); },
    [](Tavrik::DataExtensions::ConfigsProvider& c) { Add(c, std::vector<ProfileFrameConfig>{}); },
};

TEST(RedDotInstallerTest, WithoutConfigsOnlyTheFixedPathsStand)
{
    RedDotService tree;
    RedDotInstaller::Install(tree, nullptr);
    for (std::string_view path : {Paths::ActionBar_Upgrade, Paths::Lobby_StageChange, Paths::Lobby_Ark_Patrol,
                                  Paths::Lobby_Horde_Pass, Paths::Settings_Notice, Paths::SkinCell_Weapon})
        EXPECT_TRUE(tree.HasNode(std::string(path))) << path;
    EXPECT_TRUE(tree.HasNode(Paths::NewbieTrainingDayLeaf(7)));
    // Lobby_LaunchingEvent depends on configs being passed at all, not on their rows: the test
    // with empty tables does find it.
    EXPECT_FALSE(tree.HasNode(std::string(Paths::Lobby_LaunchingEvent)));
    EXPECT_FALSE(tree.HasNode(Paths::Lobby_StageChange_Stage(1)));
}

TEST(RedDotInstallerTest, EachItemGetsItsLeavesByItsRow)
{
    RedDotService tree;
    Tavrik::DataExtensions::ConfigsProvider configs;
    AddItemConfigs(configs);
    RedDotInstaller::Install(tree, &configs);

    EXPECT_TRUE(tree.HasNode(Paths::SkillTabNewLeaf(101)));
    EXPECT_TRUE(tree.HasNode(Paths::UnitTabEnhanceLeaf(7)));
    // The bunker has a leaf beside those of the units, and it does not come from a unit row, as
    // the test without rows shows.
    EXPECT_TRUE(tree.HasNode(Paths::ArkUnitEditLeaf(RedDotInstaller::ArkBunkerTargetId)));
    EXPECT_TRUE(tree.HasNode(Paths::ArkUnitEditLeaf(7)));
    // Passes 100 and 200 have rows but get no node under PassNode, while 300 does, so a row alone
    // is not enough.
    EXPECT_FALSE(tree.HasNode(Paths::PassNode(100)));
    EXPECT_FALSE(tree.HasNode(Paths::PassNode(200)));
    EXPECT_TRUE(tree.HasNode(Paths::PassNode(300)));
    EXPECT_TRUE(tree.HasNode(Paths::SkinRankUpableBodyLeaf(1)));
    // Skin 2 has rank 2 and gets the leaf for new skins but none for ranking up, unlike skin 1 of
    // rank 1. Skin 3 is a weapon, so it has Weapon leaves and no Body ones.
    EXPECT_TRUE(tree.HasNode(Paths::SkinNewLeaf(2)));
    EXPECT_FALSE(tree.HasNode(Paths::SkinRankUpableBodyLeaf(2)));
    EXPECT_TRUE(tree.HasNode(Paths::SkinCellActionableWeaponLeaf(3)));
    EXPECT_FALSE(tree.HasNode(Paths::SkinUnlockableBodyLeaf(3)));
    EXPECT_TRUE(tree.HasNode(Paths::Lobby_StageChange_Stage(1)));
    EXPECT_FALSE(tree.HasNode(Paths::Lobby_StageChange_Stage(99)));
    EXPECT_TRUE(tree.HasNode(std::string(Paths::Lobby_LaunchingEvent)));
}

TEST(RedDotInstallerTest, TablesWithoutRowsRegisterNoItems)
{
    RedDotService tree;
    Tavrik::DataExtensions::ConfigsProvider configs;
    // These five tables are enough for the install to finish; the skin, stage, pass and ancient
    // weapon tables are left out here.
    for (auto add : RequiredTables)
        add(configs);
    RedDotInstaller::Install(tree, &configs);
    EXPECT_TRUE(tree.HasNode(std::string(Paths::Lobby_LaunchingEvent)));
    EXPECT_TRUE(tree.HasNode(Paths::ArkUnitEditLeaf(RedDotInstaller::ArkBunkerTargetId)));
    EXPECT_EQ(tree.GetValue("Root"), 0);
}

// The tables that every item leaf of its group comes from stop the install when they are missing; the
// ones whose groups are optional are passed over.
TEST(RedDotInstallerTest, AMissingTableOfARequiredGroupEndsTheInstallWithItsError)
{
    using Configs = Tavrik::DataExtensions::ConfigsProvider;
    for (std::size_t missing = 0; missing < std::size(RequiredTables); ++missing)
    {
        // Tree and configs are new in each round, so exactly one required table is missing and
        // nothing from an earlier install remains.
        RedDotService tree;
        Configs configs;
        for (std::size_t table = 0; table < std::size(RequiredTables); ++table)
            if (table != missing)
                RequiredTables[table](configs);
        EXPECT_THROW(RedDotInstaller::Install(tree, &configs), Engine::KeyNotFoundError) << "table " << missing;
    }
}

TEST(SkillBuildRedDotCoordinatorTest, TheSkillBuildEntryFollowsTheSkinBranch)
{
    RedDotService tree;
    Tavrik::DataExtensions::ConfigsProvider configs;
    AddItemConfigs(configs);
    RedDotInstaller::Install(tree, &configs);
    // Created after the install, when the skin nodes it follows are already registered.
    auto coordinator = SkillBuildRedDotCoordinator::Create(tree);
    const std::string skillBuild(Paths::Lobby_SkillTab_SkillBuild);

    tree.SetLeafValue(Paths::SkinRankUpableBodyLeaf(1), 1);
    EXPECT_EQ(tree.GetValue(std::string(Paths::Lobby_Skin_RankUpable)), 1);
    EXPECT_EQ(tree.GetValue(skillBuild), 1);
    // Taking the leaf back to 0 must also clear the skill build entry, so the link works in both
    // directions and does not just switch on.
    tree.SetLeafValue(Paths::SkinRankUpableBodyLeaf(1), 0);
    EXPECT_EQ(tree.GetValue(skillBuild), 0);
    // A different kind of leaf, in the other slot, shows that the entry follows more of the skin
    // branch than ranking up. The value also reaches the parent, Lobby_SkillTab.
    tree.SetLeafValue(Paths::SkinUnlockableWeaponLeaf(3), 1);
    EXPECT_EQ(tree.GetValue(skillBuild), 1);
    EXPECT_EQ(tree.GetValue(std::string(Paths::Lobby_SkillTab)), 1);
}

} // namespace
