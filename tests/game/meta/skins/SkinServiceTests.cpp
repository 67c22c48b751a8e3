/*
 * Checks the skin services together: the catalogue built from config rows, ownership and
 * equipping, shards, selection boxes, the bonuses of owned skins, and the texts and order the skin
 * screens show. A skin line is a group of ranks, and its shards are kept under the id of its first
 * rank, so a call with any rank of the line leads to the same count. The fixture writes a save
 * with Stored and then builds the services with Start, which also links the equip and shard
 * services to each other. After that a test reads the store, wallet, toasts, red dots and the
 * order of messages. Refusals are checked as closely as successes, since they must leave no write
 * behind.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/contracts/SkillResearchBonus.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/skins/SkinEffectService.h"
#include "game/meta/skins/SkinEquipService.h"
#include "game/meta/skins/SkinSelectionBoxService.h"
#include "game/meta/skins/SkinShardService.h"
#include "game/meta/skins/SkinSkillEffectService.h"
#include "game/meta/skins/ui/SkinDetailContentBuilder.h"
#include "game/meta/skins/ui/SkinDetailPopupData.h"
#include "game/meta/skins/ui/SkinEffectFormat.h"
#include "game/meta/skins/ui/SkinTabBoard.h"
#include "game/meta/skins/ui/SkinTabPanelView.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Data::Skins::SkinEquipData;
using Data::Skins::SkinRarity;
using Data::Skins::SkinShardData;
using Data::Skins::SkinSlotType;
using Names = std::vector<std::string>;

// EffectValue1 carries the health of a body skin and EffectValue2 the damage percent of a weapon
// skin, as the effect test reads them.
SkinConfig Skin(std::int32_t id, SkinSlotType slot, std::string group, std::int32_t rank, float hp = 0,
                float damage = 0, SkinRarity rarity = SkinRarity::Legendary)
{
    SkinConfig row;
    row.Id = id;
    row.Slot = slot;
    row.GroupKey = std::move(group);
    row.Rank = rank;
    row.EffectValue1 = hp;
    row.EffectValue2 = damage;
    row.Rarity = rarity;
    return row;
}

// Rows keyed by their place, so that one table can hold a repeated id.
template <typename Row>
void AddRows(Tavrik::DataExtensions::ConfigsProvider& configs, std::vector<Row> rows)
{
    // The key function ignores the row and counts upwards, giving 1, 2, 3 and so on. The counter
    // sits behind a shared pointer so that copies of the function go on from the same number.
    auto next = std::make_shared<std::int32_t>(0);
    configs.AddConfigs<Row>([next](const Row&) { return ++*next; }, rows);
}

class SkinCatalogTest : public ::testing::Test
{
protected:
    Tavrik::DataExtensions::ConfigsProvider configs;
};

// The rows mix valid skins with the cases to reject or set apart: a repeated id, id 0, a hidden
// row, an empty group, a group without rank 1 and a slot value outside the two known ones.
TEST_F(SkinCatalogTest, RegistersVisibleRowsOnceAndOrdersGroupsByRank)
{
    auto hidden = Skin(7, SkinSlotType::Body, "veil", 1);
    hidden.IsHidden = true;
    AddRows<SkinConfig>(configs, {Skin(5, SkinSlotType::Body, "ash", 5), Skin(3, SkinSlotType::Body, "ash", 1),
                                  Skin(4, SkinSlotType::Body, "ash", 2), Skin(3, SkinSlotType::Body, "dup", 1),
                                  Skin(3, SkinSlotType::Weapon, "ash", 1), Skin(0, SkinSlotType::Body, "ash", 3),
                                  hidden, Skin(9, SkinSlotType::Body, "", 1), Skin(12, SkinSlotType::Body, "late", 2),
                                  Skin(14, static_cast<SkinSlotType>(4), "odd", 1)});
    SkinCatalogService catalog(&configs);

    std::vector<std::int32_t> bodyIds;
    for (const auto& skin : catalog.GetAll(SkinSlotType::Body))
        bodyIds.push_back(skin->Id());
    // The order is that of the table, not of id or rank. Skin 14 is listed here because its
    // unknown slot falls back to the body list.
    EXPECT_EQ(bodyIds, (std::vector<std::int32_t>{5, 3, 4, 9, 12, 14})) << "id 0, the hidden row and a repeat skipped";
    EXPECT_EQ(catalog.GetBody(3)->GroupKey(), "ash") << "the first row with an id wins";
    EXPECT_EQ(catalog.GetWeapon(3)->Slot(), SkinSlotType::Weapon) << "the same id lives apart in each slot";
    EXPECT_EQ(catalog.GetBody(7), nullptr);
    EXPECT_EQ(catalog.GetBody(-1), nullptr);

    // The highest rank is 5 although "ash" has just the ranks 1, 2 and 5. A maximum rank is
    // therefore no promise that the ranks below it exist, and the lookup of rank 3 gives null.
    EXPECT_EQ(catalog.GetMaxRank(SkinSlotType::Body, "ash"), 5);
    EXPECT_EQ(catalog.TryGetByGroupRank(SkinSlotType::Body, "ash", 2)->Id(), 4);
    EXPECT_EQ(catalog.TryGetByGroupRank(SkinSlotType::Body, "ash", 3), nullptr);
    EXPECT_EQ(catalog.TryGetByGroupRank(SkinSlotType::Body, "ash", 0), nullptr);
    EXPECT_EQ(catalog.GetMaxRank(SkinSlotType::Body, ""), 0) << "a skin of no group";
    EXPECT_EQ(catalog.TryGetByGroupRank(SkinSlotType::Body, "late", 1), nullptr);
    EXPECT_EQ(catalog.GetMaxRank(SkinSlotType::Body, "odd"), 0) << "an unknown slot value groups under its own value";

    std::vector<std::int32_t> heads;
    for (const auto& skin : catalog.GetGroupHeads(SkinSlotType::Body))
        heads.push_back(skin->Id());
    // "late" is headed by its rank 2, as it has no rank 1. Skin 9 has no group and heads nothing,
    // and "dup" vanished with its repeated row.
    EXPECT_EQ(heads, (std::vector<std::int32_t>{3, 12, 14}))
        << "the lowest rank heads its group, by id; an unknown slot's heads join the body's";
    EXPECT_TRUE(catalog.GetAll(static_cast<SkinSlotType>(4)).empty());
}

// The first catalogue has a provider without a skin table, the second has no provider. Both must
// construct normally and answer with empty lists.
TEST_F(SkinCatalogTest, AMissingTableOrProviderLeavesItEmpty)
{
    SkinCatalogService withoutTable(&configs);
    SkinCatalogService withoutProvider(nullptr);
    EXPECT_TRUE(withoutTable.GetAll(SkinSlotType::Body).empty());
    EXPECT_TRUE(withoutProvider.GetGroupHeads(SkinSlotType::Weapon).empty());
}

// Two skin lines of three ranks in both slots: "ash" (body 11-13, weapon 21-23) and "ice" (body 31-33).
class SkinServicesTest : public ::testing::Test
{
protected:
    SkinServicesTest()
    {
        AddRows<SkinConfig>(
            configs, {Skin(11, SkinSlotType::Body, "ash", 1, 100), Skin(12, SkinSlotType::Body, "ash", 2, 200),
                      Skin(13, SkinSlotType::Body, "ash", 3, 300), Skin(21, SkinSlotType::Weapon, "ash", 1, 0, 5),
                      Skin(22, SkinSlotType::Weapon, "ash", 2, 0, 10), Skin(23, SkinSlotType::Weapon, "ash", 3, 0, 15),
                      Skin(31, SkinSlotType::Body, "ice", 1, 50), Skin(32, SkinSlotType::Body, "ice", 2, 75),
                      Skin(33, SkinSlotType::Body, "ice", 3, 90)});
        catalog = std::make_unique<SkinCatalogService>(&configs);
        // These three kinds of dot hang on the head of a group and carry its slot in the path. The
        // "New" dots below hang on a single skin id.
        for (const auto* prefix : {"Root/Lobby/Skin/RankUpable/", "Root/SkinCell/", "Root/Lobby/Skin/Unlockable/"})
            for (const auto* leaf : {"Body/11", "Body/31", "Weapon/21"})
                redDots.RegisterNode(std::string(prefix) + leaf);
        for (auto id : {11, 12, 13, 21, 22, 31})
            redDots.RegisterNode("Root/Lobby/Skin/New/" + std::to_string(id));
    }

    // Writes both records of the save, so a test that leaves out shards starts with none and not
    // with old ones. It comes before Start, and an equipped body of 0 means an empty slot.
    void Stored(std::vector<std::int32_t> owned, std::int32_t equippedBody = 0,
                std::vector<Data::Skins::SkinShardEntry> shards = {})
    {
        // This local hides the fixture's service of the same name, as the shards parameter does,
        // so neither service is touched here.
        SkinEquipData equip;
        equip.OwnedSkinIds = std::move(owned);
        equip.EquippedBodyId = equippedBody;
        store.AddOrReplaceData(std::make_shared<SkinEquipData>(std::move(equip)));
        store.AddOrReplaceData(std::make_shared<SkinShardData>(SkinShardData{.Shards = std::move(shards)}));
    }

    void Start()
    {
        // The equip service comes first because the shard service takes a reference to it.
        equip = std::make_unique<SkinEquipService>(*catalog, store, log, &toasts, nullptr, nullptr, &wallet,
                                                   &walletCommands, &redDots);
        shards = std::make_unique<SkinShardService>(*catalog, *equip, store, log, &toasts, nullptr, nullptr, &redDots,
                                                    &walletCommands);
        // Closes the circle between the two services: rank-ups run in the equip service but can be
        // paid with shards, so it needs the shard service before a test acts.
        equip->SetShardService(shards.get());
        // Writes and messages from the setup are dropped, so a check for an empty list speaks
        // about the test's own actions.
        store.Saved.clear();
        log.Names.clear();
    }

    SkinEquipData& Equip() { return *store.GetData<SkinEquipData>(); }

    // Members are built in this order and destroyed in reverse. The store needs the preferences,
    // the wallet needs the store, and the services below go before the things they refer to.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::RecordingRedDots redDots;
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    std::unique_ptr<SkinCatalogService> catalog;
    std::unique_ptr<SkinEquipService> equip;
    std::unique_ptr<SkinShardService> shards;
};

// Skins 11 and 31 each have one shard, which is the price of an unlock, and no skin is equipped.
// The shard is spent before the skin is granted, and equipping comes last, which the message order
// shows.
TEST_F(SkinServicesTest, AnUnlockGrantsRankOneAndEquipsItIntoAnEmptySlotOnly)
{
    Stored({}, 0, {{.GroupHeadId = 11, .Count = 1}, {.GroupHeadId = 31, .Count = 1}});
    Start();
    EXPECT_EQ(redDots.GetValue("Root/Lobby/Skin/Unlockable/Body/11"), 1);
    EXPECT_EQ(redDots.GetValue("Root/SkinCell/Body/11"), 1);

    ASSERT_TRUE(shards->TryUnlock(13)) << "any rank of the group unlocks its first";
    EXPECT_TRUE(equip->IsOwned(11));
    EXPECT_FALSE(equip->IsOwned(13));
    EXPECT_EQ(equip->GetEquipped(SkinSlotType::Body), 11);
    EXPECT_EQ(shards->GetShardCount(12), 0);
    EXPECT_EQ(log.Names, (Names{"SkinShardChangedMessage", "SkinGrantedMessage", "SkinEquippedMessage"}));
    EXPECT_EQ(toasts.Shown, (Names{std::string(LocalizationKeys::ToastSkinUnlocked)}));
    EXPECT_EQ(redDots.GetValue("Root/Lobby/Skin/New/11"), 1);
    EXPECT_EQ(redDots.GetValue("Root/Lobby/Skin/Unlockable/Body/11"), 0);
    EXPECT_TRUE(equip->IsNewUnseen(11));

    ASSERT_TRUE(shards->TryUnlock(31));
    EXPECT_EQ(equip->GetEquipped(SkinSlotType::Body), 11) << "a later grant leaves the equipped skin";
    EXPECT_EQ(Equip().OwnedSkinIds, (std::vector<std::int32_t>{11, 31}));

    toasts.Shown.clear();
    store.Saved.clear();
    log.Names.clear();
    // The two refusals differ: an owned skin is refused silently, while 21 has no shard and gets a
    // toast.
    EXPECT_FALSE(shards->TryUnlock(11)) << "owned already";
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_FALSE(shards->TryUnlock(21));
    EXPECT_EQ(toasts.Shown, (Names{std::string(LocalizationKeys::ToastSkinShardInsufficient)}));
    EXPECT_TRUE(store.Saved.empty()) << "a refused unlock writes nothing";
    EXPECT_TRUE(log.Names.empty());

    // Viewing clears both the unseen state and its red dot; owning the skin is not affected.
    equip->MarkViewed(11);
    EXPECT_FALSE(equip->IsNewUnseen(11));
    EXPECT_EQ(redDots.GetValue("Root/Lobby/Skin/New/11"), 0);
}

// A skin of the wrong slot is refused without a toast, a skin that is not owned with one.
// Unequipping the weapon slot, which is empty already, must not save or publish either.
TEST_F(SkinServicesTest, EquipRefusesWhatItCannotWearWithoutSaving)
{
    Stored({11, 21}, 11);
    Start();
    EXPECT_FALSE(equip->Equip(SkinSlotType::Body, 21)) << "a weapon skin on the body";
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_FALSE(equip->Equip(SkinSlotType::Weapon, 22));
    EXPECT_EQ(toasts.Shown, (Names{std::string(LocalizationKeys::ToastSkinNotOwned)}));
    equip->Unequip(SkinSlotType::Weapon);
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_TRUE(log.Names.empty());

    ASSERT_TRUE(equip->Equip(SkinSlotType::Weapon, 21));
    EXPECT_TRUE(equip->IsEquipped(21));
    // Ownership and the equipped id are separate fields, so revoking has to reset the slot to 0 as
    // well; otherwise the save would name a skin that is no longer owned.
    ASSERT_TRUE(equip->Revoke(11));
    EXPECT_EQ(Equip().EquippedBodyId, 0);
    EXPECT_EQ(log.Names.back(), "SkinEquippedMessage") << "revoking the equipped skin clears its slot";
    EXPECT_FALSE(equip->IsOwned(11));
}

// Skin 11 has one shard and the wallet five stones. The shard pays for 11 to 12 and the stones
// stay at 5; then 31 has no shard, so its step to 32 brings them to 4.
TEST_F(SkinServicesTest, ARankUpPaysAShardBeforeStonesAndMovesTheEquippedRank)
{
    Stored({11, 31}, 11, {{.GroupHeadId = 11, .Count = 1}});
    wallet.SkinRankUpStone().SetValue(5);
    Start();
    EXPECT_EQ(redDots.GetValue("Root/Lobby/Skin/RankUpable/Body/11"), 1);

    auto moved = equip->TryRankUp(11);
    ASSERT_EQ(moved, 12);
    EXPECT_EQ(shards->GetShardCount(11), 0);
    EXPECT_EQ(wallet.SkinRankUpStone().Value(), 5) << "the shard paid";
    // The new rank replaces the old one in the save: 11 is removed and 12 is added at the end.
    EXPECT_EQ(Equip().OwnedSkinIds, (std::vector<std::int32_t>{31, 12}));
    EXPECT_EQ(Equip().EquippedBodyId, 12);
    // A rank-up does not make the new rank count as unseen, so no "New" dot appears for a skin the
    // player already had.
    EXPECT_FALSE(equip->IsNewUnseen(12));
    EXPECT_EQ(redDots.GetValue("Root/Lobby/Skin/New/11"), 0);
    EXPECT_EQ(log.Names, (Names{"SkinShardChangedMessage", "SkinRankUpMessage", "SkinEquippedMessage"}));
    EXPECT_EQ(toasts.Shown, (Names{std::string(LocalizationKeys::ToastSkinRankedUp)}));

    // No shard left: a stone of the slot pays, and the other owned group keeps its equipped state.
    log.Names.clear();
    ASSERT_EQ(equip->TryRankUp(31), 32);
    EXPECT_EQ(wallet.SkinRankUpStone().Value(), 4);
    EXPECT_EQ(Equip().EquippedBodyId, 12);
    // Skin 31 was not the equipped one, so its rank-up must not announce a change of equipment.
    EXPECT_EQ(std::count(log.Names.begin(), log.Names.end(), "SkinEquippedMessage"), 0);
}

// The four cases are the last rank, no means to pay, a rank that is not owned, and an unknown id.
// For 12 the refusal holds although the save owns the higher rank 13 of the same line.
TEST_F(SkinServicesTest, RefusedRankUpsLeaveWalletAndSaveAsTheyWere)
{
    Stored({13, 21});
    wallet.SkinRankUpStone().SetValue(3);
    Start();
    struct Case
    {
        std::int32_t SkinId;
        std::string_view Toast;
    };
    // An empty toast text stands for a refusal without any toast, as for the unknown id 99.
    for (auto [skinId, toast] :
         {Case{13, LocalizationKeys::ToastSkinMaxRank}, Case{21, LocalizationKeys::ToastSkinRankUpInsufficient},
          Case{12, LocalizationKeys::ToastSkinNotOwned}, Case{99, {}}})
    {
        toasts.Shown.clear();
        EXPECT_EQ(equip->TryRankUp(skinId), std::nullopt) << skinId;
        EXPECT_EQ(toasts.Shown, toast.empty() ? Names{} : Names{std::string(toast)}) << skinId;
    }
    EXPECT_EQ(wallet.SkinRankUpStone().Value(), 3) << "body stones never pay for a weapon skin";
    EXPECT_EQ(wallet.SkinRankUpStoneWeapon().Value(), 0);
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_TRUE(log.Names.empty());
    EXPECT_EQ(Equip().OwnedSkinIds, (std::vector<std::int32_t>{13, 21}));
}

// One of the four shards pays for rank 3. The line then has no further use for the other three,
// which become three weapon stones, and the conversion toast takes the place of the usual rank-up
// toast.
TEST_F(SkinServicesTest, ReachingTheLastRankTurnsLeftoverShardsIntoStones)
{
    Stored({22}, 0, {{.GroupHeadId = 21, .Count = 4}});
    Start();
    ASSERT_EQ(equip->TryRankUp(22), 23);
    EXPECT_EQ(shards->GetShardCount(21), 0);
    EXPECT_EQ(wallet.SkinRankUpStoneWeapon().Value(), 3) << "one shard paid, three converted";
    EXPECT_EQ(toasts.Shown, (Names{std::string(LocalizationKeys::ToastSkinShardConverted)}));

    // Owned at the last rank, new shards arrive as stones and the count stays.
    EXPECT_TRUE(shards->WillConvertToRankUpStone(21));
    // Three more shards turn into stones at once, 3 + 3 = 6. The call names 22, which is no longer
    // owned, so the check is made for the line and not for that single skin.
    shards->AddShards(22, 3);
    EXPECT_EQ(wallet.SkinRankUpStoneWeapon().Value(), 6);
    EXPECT_EQ(shards->GetShardCount(21), 0);
}

// The stored list names head 11 twice and also holds a negative id. The repeat is not added up: a
// spend of 5 fails although both entries together hold 8, while a spend of 4 empties the line.
TEST_F(SkinServicesTest, ShardSpendsAreAllOrNothing)
{
    Stored({}, 0, {{.GroupHeadId = 11, .Count = 4}, {.GroupHeadId = -3, .Count = 9}, {.GroupHeadId = 11, .Count = 4}});
    Start();
    EXPECT_FALSE(shards->TrySpendShards(12, 5));
    // A spend of zero is refused rather than treated as a success.
    EXPECT_FALSE(shards->TrySpendShards(12, 0));
    EXPECT_TRUE(store.Saved.empty());
    ASSERT_TRUE(shards->TrySpendShards(12, 4));
    EXPECT_EQ(shards->GetShardCount(13), 0);
    EXPECT_EQ(store.GetData<SkinShardData>()->Shards.front().Count, 0);
    // Adding nothing, or adding to an unknown skin, is ignored. The one write counted below is
    // that of the spend.
    shards->AddShards(11, 0);
    shards->AddShards(99, 2);
    EXPECT_EQ(store.Saved.size(), 1u);
}

// A box points to its candidates through GroupId, and they come sorted by Order, so 11 is first
// although its row is second.
TEST_F(SkinServicesTest, ASelectionBoxGrantsAShardOfThePickOnce)
{
    SkinSelectionBoxConfig box;
    box.Id = 1;
    box.GroupId = 7;
    AddRows<SkinSelectionBoxConfig>(configs, {box});
    AddRows<SkinSelectionGroupConfig>(configs, {{.Id = 1, .GroupId = 7, .Order = 2, .SkinShardSkinId = 31},
                                                {.Id = 2, .GroupId = 7, .Order = 1, .SkinShardSkinId = 11}});
    Stored({});
    Start();
    SkinSelectionBoxService boxes(configs, *shards);
    ASSERT_EQ(boxes.TryGetBox(1)->GroupId, 7);
    ASSERT_EQ(boxes.GetCandidates(7).size(), 2u);
    EXPECT_EQ(boxes.GetCandidates(7).front().SkinShardSkinId, 11);
    EXPECT_TRUE(boxes.GetCandidates(8).empty());

    EXPECT_FALSE(boxes.GrantSelected(500));
    boxes.SetSelection(500, 11);
    // A second choice for the same key replaces the first, so the shard goes to 31. Granting also
    // removes the choice, which keeps one box from paying out twice.
    boxes.SetSelection(500, 31);
    ASSERT_TRUE(boxes.GrantSelected(500));
    EXPECT_EQ(shards->GetShardCount(31), 1);
    EXPECT_EQ(boxes.TryGetSelection(500), std::nullopt);
    boxes.SetSelection(501, 11);
    boxes.ClearSelection(501);
    EXPECT_FALSE(boxes.GrantSelected(501));
}

// One skin of each group counts, the one of the highest owned rank: 12 gives 200 and not 100 +
// 200, and 31 adds 50. The weapon value of 10 is a percentage and comes out as the fraction 0.10.
TEST_F(SkinServicesTest, TheBestOwnedSkinOfEachGroupCountsEquippedOrNot)
{
    Stored({11, 12, 31, 22});
    Start();
    SkinEffectService effects(*catalog, *equip, log);
    EXPECT_FLOAT_EQ(effects.GetBunkerHpFlat(), 200 + 50) << "rank 2 of ash beats rank 1";
    EXPECT_FLOAT_EQ(effects.GetSkinDamageMultiplier(), 0.10f);
    EXPECT_EQ(effects.GetTotals(SkinSlotType::Body).ContributingGroupCount, 2);
    ASSERT_EQ(effects.GetContributions(SkinSlotType::Body).size(), 2u);
    EXPECT_EQ(effects.GetContributions(SkinSlotType::Body).front().SkinId, 12);

    // The bonus rests on ownership, so empty slots leave it at 250.
    equip->Unequip(SkinSlotType::Body);
    equip->Unequip(SkinSlotType::Weapon);
    EXPECT_FLOAT_EQ(effects.GetBunkerHpFlat(), 250);

    wallet.SkinRankUpStone().SetValue(1);
    // The rank-up goes through the equip service and not through this one. The total was read
    // before, so a kept value has to be renewed: 200 + 75 = 275.
    ASSERT_EQ(equip->TryRankUp(31), 32);
    EXPECT_FLOAT_EQ(effects.GetBunkerHpFlat(), 200 + 75) << "a rank-up marks the bonus stale";
}

// The two extra rows, one without a target skill and one without a group, must be dropped; the
// single active effect below shows that they are.
TEST_F(SkinServicesTest, SkinSkillsFollowTheHighestOwnedBodyRank)
{
    BunkerSkinSkillConfig row;
    row.GroupKey = "ash";
    row.TargetSkillId = 101;
    row.EffectParam = SkillResearchEffectParam::DamagePercent;
    row.EffectOp = SkillResearchEffectOp::Add;
    row.ValueABase = 10;
    row.ValueADelta = 5;
    row.SizeMultiplier = 1;
    row.DamageMultiplier = 1;
    auto orphan = row;
    orphan.TargetSkillId = 0;
    auto keyless = row;
    keyless.GroupKey.clear();
    AddRows<BunkerSkinSkillConfig>(configs, {row, orphan, keyless});
    Stored({21, 22, 23});
    Start();
    SkinSkillEffectService skills(&configs, *catalog, *equip, log);

    auto bonus = Contracts::SkillResearchBonus::Identity();
    skills.ApplyTo(bonus, 101);
    EXPECT_EQ(bonus.DamagePercentAdd, 0) << "owning only the weapon line activates nothing";
    EXPECT_TRUE(skills.GetActiveEffects().empty());

    // Grants rank 3 directly, without ranks 1 and 2. The value counts the steps above rank 1: 10 +
    // (3 - 1) x 5 = 20.
    ASSERT_TRUE(equip->Grant(13));
    skills.ApplyTo(bonus, 101);
    EXPECT_FLOAT_EQ(bonus.DamagePercentAdd, 20) << "10 + 2 ranks x 5";
    ASSERT_EQ(skills.GetActiveEffects().size(), 1u);
    EXPECT_EQ(skills.GetActiveEffects().front().Rank, 3);

    EXPECT_FLOAT_EQ(skills.TryResolve("ash", 1)->ValueA, 10);
    // A rank below 1 is held at rank 1, so the step does not count backwards to 5.
    EXPECT_FLOAT_EQ(skills.TryResolve("ash", 0)->ValueA, 10);
    EXPECT_EQ(skills.TryResolve("", 1), std::nullopt);
    EXPECT_EQ(skills.TryResolve("ice", 1), std::nullopt);
}

// One skin skill row a group, evaluated at the rank asked for.
class ScriptedSkinSkills final : public Contracts::ISkinSkillEffectService
{
public:
    void ApplyTo(Contracts::SkillResearchBonus&, std::int32_t) override {}
    std::optional<Contracts::SkinSkillEffectResolved> TryResolve(std::string_view groupKey,
                                                                 std::int32_t rank) const override
    {
        if (groupKey != "ash")
            return std::nullopt;
        // ValueA grows with the rank, 5 x 2 = 10 at rank 2, and ValueC has three decimals so that
        // rounding shows in the text.
        return Contracts::SkinSkillEffectResolved{.GroupKey = "ash",
                                                  .Rank = rank,
                                                  .TargetSkillId = 101,
                                                  .ValueA = 5.0f * static_cast<float>(rank),
                                                  .ValueB = 0,
                                                  .ValueC = 1.256f,
                                                  .NameKey = "skin.skill.name.ash",
                                                  .DescriptionKey = "skin.skill.desc.ash"};
    }
    const std::vector<Contracts::SkinSkillEffectResolved>& GetActiveEffects() override { return _none; }

private:
    std::vector<Contracts::SkinSkillEffectResolved> _none;
};

// A second argument asks for a certain rank; without it the highest owned rank is shown, or rank 1
// if the line is not owned.
TEST_F(SkinServicesTest, TheDetailShowsTheOwnedRankOrTheFirstAndHoldsAnOverrideToTheLast)
{
    Stored({11, 13});
    Start();
    const Ui::SkinDetailContentBuilder::Services services{
        .Catalog = catalog.get(), .Equip = equip.get(), .Shards = shards.get()};
    struct Case
    {
        Ui::SkinDetailPopupData Data;
        std::int32_t Rank;
        bool Owned;
        std::int32_t PairedWeapon;
    };
    for (const auto& [data, rank, owned, paired] : {
             // The save owns 11 and 13, so 11 opens at rank 3 with weapon 23. Asking 12 for rank 2
             // keeps that rank and counts as owned, since the line is. For 31 the rank 9 is held
             // at 3, and "ice" has no weapon line to pair with.
             Case{Ui::SkinDetailPopupData(11), 3, true, 23},
             Case{Ui::SkinDetailPopupData(12, 2), 2, true, 22},
             Case{Ui::SkinDetailPopupData(31, 9), 3, false, 0},
             Case{Ui::SkinDetailPopupData(32), 1, false, 0},
             Case{Ui::SkinDetailPopupData(22), 1, false, 0},
         })
    {
        const auto content = Ui::SkinDetailContentBuilder::TryBuild(services, data);
        ASSERT_TRUE(content) << data.SkinId;
        EXPECT_EQ(content->Rank, rank) << data.SkinId;
        EXPECT_EQ(content->Owned, owned) << data.SkinId;
        EXPECT_EQ(content->PairedWeaponSkinId, paired) << data.SkinId << " (a weapon never has a pair)";
        // Progress towards an unlock is shown just for a line that is not owned yet.
        EXPECT_EQ(content->HasShardProgress(), !owned) << data.SkinId;
    }
    EXPECT_FALSE(Ui::SkinDetailContentBuilder::TryBuild(services, Ui::SkinDetailPopupData(99)));
    EXPECT_FALSE(Ui::SkinDetailContentBuilder::TryBuild({}, Ui::SkinDetailPopupData(11))) << "no catalogue";
}

TEST_F(SkinServicesTest, ASkinSkillFillsEveryPlaceholderAndOnlyBodiesHaveOne)
{
    for (const auto& [value, text] :
         std::vector<std::pair<float, std::string>>{{3.00001f, "3"}, {2.5f, "2.5"}, {1.256f, "1.26"}, {-4.0f, "-4"}})
        EXPECT_EQ(Ui::SkinSkillDescriptionFormatter::FormatValue(value), text);
    ::Testing::FakeLocalization localization;
    localization.Texts = {{"skin.skill.name.ash", "Ash Trail"}, {"skin.skill.desc.ash", "+{a}% and {a}, {b} {c}"}};
    ScriptedSkinSkills skills;
    const auto skill = Ui::SkinSkillDescriptionFormatter::TryBuild(&skills, &localization, nullptr, SkinSlotType::Body,
                                                                   "ash", 2, "skin_icon");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->Name, "Ash Trail");
    EXPECT_EQ(skill->Description, "+10% and 10, 0 1.26");
    EXPECT_EQ(skill->Level, 2);
    EXPECT_EQ(skill->IconAddress, "skin_icon") << "without the skill's row the skin's icon stands in";
    // The skill's own icon when its row has one; the skin's icon when the skill table is not there at all.
    Tavrik::DataExtensions::ConfigsProvider skillRows;
    // The id matches the target skill of the scripted effect, which is how the formatter finds
    // this icon.
    SkillConfig target;
    target.Id = 101;
    target.IconAddressable = "skill_icon";
    skillRows.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; }, std::vector<SkillConfig>{target});
    // The fixture's provider holds no skill table in this test, so the second pair checks that a
    // missing table leads to the skin's icon and not to a failure.
    for (const auto& [rows, icon] : std::vector<std::pair<const Tavrik::DataExtensions::ConfigsProvider*, std::string>>{
             {&skillRows, "skill_icon"}, {&configs, "skin_icon"}})
    {
        const auto shown = Ui::SkinSkillDescriptionFormatter::TryBuild(&skills, &localization, rows, SkinSlotType::Body,
                                                                       "ash", 2, "skin_icon");
        ASSERT_TRUE(shown) << icon;
        EXPECT_EQ(shown->IconAddress, icon);
    }
    EXPECT_FALSE(Ui::SkinSkillDescriptionFormatter::TryBuild(&skills, &localization, nullptr, SkinSlotType::Weapon,
                                                             "ash", 2, "skin_icon"));
    EXPECT_FALSE(Ui::SkinSkillDescriptionFormatter::TryBuild(&skills, &localization, nullptr, SkinSlotType::Body, "ice",
                                                             2, "skin_icon"));
    // The plus is a fixed prefix and not a computed sign, which is why -5 reads "+-5".
    EXPECT_EQ(Ui::SkinEffectFormat::Flat(120), "+120");
    EXPECT_EQ(Ui::SkinEffectFormat::Percent(7.5f), "+7.5%");
    EXPECT_EQ(Ui::SkinEffectFormat::Flat(-5), "+-5");
}

// Groups a and c are owned and c is the rarer of the two, so the order is c, a. Group b is not
// owned and comes last whatever its rarity.
TEST_F(SkinCatalogTest, TheCollectionListsOwnedGroupsFirstThenTheRarerAndWrapsItsArrows)
{
    AddRows<SkinConfig>(configs, {Skin(301, SkinSlotType::Weapon, "a", 1, 0, 1, SkinRarity::Legendary),
                                  Skin(305, SkinSlotType::Weapon, "b", 1, 0, 1, SkinRarity::Transcend),
                                  Skin(302, SkinSlotType::Weapon, "c", 1, 0, 1, SkinRarity::Mythic)});
    SkinCatalogService catalog(&configs);
    // This fixture holds configs alone, so the save is built here by hand.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    SkinEquipData owned;
    owned.OwnedSkinIds = {301, 302};
    store.AddOrReplaceData(std::make_shared<SkinEquipData>(std::move(owned)));
    ::Testing::MessageLog log;
    // The equip service accepts null for the toasts, wallet, red dots and the rest when a test
    // just asks what is owned.
    SkinEquipService equip(catalog, store, log, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Ui::SkinTabBoard board(SkinSlotType::Weapon, {}, &catalog, &equip);
    // Building also selects the first group of the sorted order, and the offsets below count from
    // there.
    board.Build();
    Names order;
    for (const auto& head : board.Order())
        order.push_back(head->GroupKey());
    EXPECT_EQ(order, (Names{"c", "a", "b"}));
    EXPECT_EQ(board.SelectedHead()->GroupKey(), "c");
    board.SelectOffset(-1);
    EXPECT_EQ(board.SelectedHead()->GroupKey(), "b") << "back from the first is the last";
    board.SelectOffset(+1);
    EXPECT_EQ(board.SelectedHead()->GroupKey(), "c");
}

} // namespace
} // namespace Quellmark
