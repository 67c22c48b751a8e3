// The outgame bonuses as a real battle takes them: the shipped rows, the real services that own the
// player's relics and traits, and the battle's own damage pipeline.

#include "engine/core/JsonValue.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/stats/CombatDpsTracker.h"
#include "game/battle/support/FixedRng.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/weapons/NullCriticalProvider.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/data/types/DamagePayload.h"
#include "game/meta/relics/RelicService.h"
#include "game/meta/research/SkillResearchService.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/skins/SkinEffectService.h"
#include "game/meta/skins/SkinEquipService.h"
#include "game/meta/skins/SkinSkillEffectService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/meta/traits/TraitEffectService.h"
#include "game/meta/traits/TraitService.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quellmark {
namespace {

// Registers the shipped table of the row type.
template <typename Row>
void AddShippedTable(Tavrik::DataExtensions::ConfigsProvider& configs)
{
    // Without the variable the path starts at the working directory, so a run from elsewhere has
    // to set it. A file that can't be opened raises nothing here: the text just stays empty and
    // goes to the parser like that.
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    auto name = std::string(ConfigTableName<Row>());
    std::ifstream file(std::filesystem::path(source ? source : ".") / "content" / "configs" / (name + ".json"));
    std::ostringstream text;
    text << file.rdbuf();
    auto json = Engine::JsonValue::Parse(text.str());
    auto asset = ConfigTables::AssetFromJson(name, &json);
    // The assertion returns from this helper alone, so the constructor that called it still goes
    // on to the next table. GoogleTest then skips the test body, because a fatal failure was
    // recorded during construction.
    ASSERT_NE(asset, nullptr) << name;
    asset->RegisterTo(configs);
}

template <typename Row>
Row ShippedRow(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t id)
{
    // A missing row is a non-fatal failure, since ASSERT can't be used in a function that returns
    // a value. The caller goes on with a default row, so later mismatches in the same test may
    // only follow from this one.
    auto row = configs.TryGetConfig<Row>(id);
    EXPECT_TRUE(row) << id;
    return row.value_or(Row{});
}

// The English text that the shipped texts hold under the key.
std::string ShippedEnglish(std::string_view file, std::string_view key)
{
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    std::ifstream stream(std::filesystem::path(source ? source : ".") / "content" / "texts" / std::string(file));
    std::ostringstream text;
    text << stream.rdbuf();
    auto json = Engine::JsonValue::Parse(text.str());
    // Either lookup may come back null. An absent key or an absent "en" entry gives an empty
    // string, which fails the caller's comparison instead of crashing it.
    const auto* entry = json.Find(key);
    const auto* english = entry ? entry->Find("en") : nullptr;
    return english ? english->AsString() : std::string();
}

// GoogleTest builds a new fixture for each test, so the store, wallet and session start fresh
// every time. The services under test are locals of the test bodies and are destroyed before the
// members they refer to.
class BattleBonusTest : public ::testing::Test
{
protected:
    BattleBonusTest()
    {
        // The tracker is reached statically, so it isn't renewed with the fixture and has to be
        // reset by hand.
        CombatDpsTracker::Reset();
        AddShippedTable<RelicConfig>(configs);
        AddShippedTable<RelicUpgradeConfig>(configs);
        AddShippedTable<TraitConfig>(configs);
        AddShippedTable<TraitSlotUnlockConfig>(configs);
        AddShippedTable<TraitRerollCostConfig>(configs);
        AddShippedTable<TraitGradeWeightConfig>(configs);
        AddShippedTable<SkillResearchNodeConfig>(configs);
        AddShippedTable<UnitConfig>(configs);
        AddShippedTable<SkinConfig>(configs);
        AddShippedTable<BunkerSkinSkillConfig>(configs);
    }

    static std::shared_ptr<EnemyModel> Enemy(bool boss)
    {
        // The HP is far above the hits of around 100 dealt here, so the remaining health can't cut
        // the damage that is compared.
        ScaledEnemyData data;
        data.ConfigId = 7;
        data.Hp = 100000;
        data.IsBoss = boss;
        return std::make_shared<EnemyModel>(data);
    }

    // Deals one fire hit of base 100 through a newly built CombatService and returns the damage.
    // Bonus sources left null take no part. The relic multiplier put in the payload is asked for
    // by element alone and knows nothing of the target, so a boss bonus has to enter through the
    // services handed to CombatService.
    std::int32_t HitFor100(Contracts::IRelicService* relics, Contracts::ITraitEffectService* traits, bool boss,
                           Contracts::ISkinEffectService* skins = nullptr)
    {
        CombatService combat{commands, relics, noCritical, variance, nullptr, nullptr, skins, nullptr, nullptr, traits};
        auto payload = DamagePayload::ForUnitAttack(100, ElementType::Fire,
                                                    relics ? relics->GetDamageMultiplier(ElementType::Fire) : 1.0f, 0,
                                                    false, false, false);
        payload.SkillId = SkillId{ElementType::Fire, 3};
        return combat.ApplyDirectDamage(Enemy(boss), payload);
    }

    // Members are initialised in the order of declaration, and later ones are built from earlier
    // ones: preferences, then store, then wallet, then walletCommands. Keep that order when adding
    // or moving members.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::RecordingRedDots redDots;
    ::Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    GameSessionModel session{PlayerConfig{.MaxHp = 1000}};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    NullCriticalProvider noCritical;
    // The exact expectations rest on this generator and noCritical: with no bonus, a hit of 100
    // must come out as 100.
    std::shared_ptr<::Testing::FixedRng> variance = std::make_shared<::Testing::FixedRng>();
};

TEST_F(BattleBonusTest, OwnedRelicsRaiseHitsByTheValuesTheirTextsName)
{
    RelicService relics(configs, walletCommands, log, store, toasts, localization, wallet, &redDots, nullptr, nullptr);
    EXPECT_EQ(HitFor100(&relics, nullptr, true), 100) << "no relic owned";

    // Level 1 of the all-damage relic gives its BaseValue; the boss relic at level 3 two steps more.
    relics.AddCopies(RelicIds::AllDamage, 1);
    // The first copy gives level 1. The gold and three further copies are in place before the two
    // upgrades, which bring the relic to level 3.
    relics.AddCopies(RelicIds::BossDamage, 1);
    wallet.Gold().SetValue(100000);
    relics.AddCopies(RelicIds::BossDamage, 3);
    ASSERT_TRUE(relics.TryUpgrade(RelicIds::BossDamage));
    ASSERT_TRUE(relics.TryUpgrade(RelicIds::BossDamage));

    auto all = ShippedRow<RelicConfig>(configs, RelicIds::AllDamage);
    auto boss = ShippedRow<RelicConfig>(configs, RelicIds::BossDamage);
    EXPECT_NE(all.Description.find("{1}"), std::string::npos);
    const float allPercent = all.BaseValue;
    const float bossPercent = boss.BaseValue + 2 * boss.PerLevelValue;
    // The boss relic is already owned here, so this also checks that it adds nothing against an
    // ordinary enemy.
    EXPECT_EQ(HitFor100(&relics, nullptr, false), static_cast<std::int32_t>(100 * (1 + allPercent / 100)));
    // The two percentages are summed before they multiply the hit: 10 and 20 would give 130, not
    // the 132 of one applied after the other. The cast drops any fraction.
    EXPECT_EQ(HitFor100(&relics, nullptr, true),
              static_cast<std::int32_t>(100 * (1 + allPercent / 100 + bossPercent / 100)));
}

TEST_F(BattleBonusTest, ATraitInAnOpenSlotRaisesHitsOnBossesByItsRolledValue)
{
    // The boss-damage trait of grade SS in the first slot, open from the first row's total unit level.
    const auto bossTraitId = (static_cast<std::int32_t>(TraitEffectType::BossDamagePercent) - 1) * 5 + 5;
    auto row = ShippedRow<TraitConfig>(configs, bossTraitId);
    // Guards the computed id, which counts on five consecutive ids per effect type with SS last. A
    // type of value 3 would give (3 - 1) * 5 + 5 = 15.
    ASSERT_EQ(row.EffectType, TraitEffectType::BossDamagePercent);
    TraitData stored;
    stored.UnlockedSlotCount = 1;
    stored.Slots = {{.TraitId = bossTraitId, .Value = row.MaxValue}};
    // The filled slot goes straight into the store before TraitService is built over it. No roll
    // takes place, so the trait's value is known to be MaxValue.
    store.AddOrReplaceData(std::make_shared<TraitData>(stored));

    struct Units final : ::Testing::NeutralUnitCollection
    {
        std::int32_t GetTotalUnitLevel() const override { return 5; }
    } units;
    UserProfileModel profile{store, configs};
    TraitService traits(configs, store, log, units, profile, wallet, walletCommands, toasts, localization, redDots,
                        std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(1)));
    ASSERT_EQ(traits.UnlockedSlotCount(), 1);
    TraitEffectService effects(configs.GetConfigsList<TraitConfig>(), &traits, &units);

    EXPECT_EQ(HitFor100(nullptr, &effects, false), 100);
    // On a hit of 100 one percent is one point, so the value can be added directly: 20 would give
    // 120.
    EXPECT_EQ(HitFor100(nullptr, &effects, true), 100 + row.MaxValue);
}

TEST_F(BattleBonusTest, AResearchedFireNodeRaisesFireUnitsAndSkillsByItsPercent)
{
    struct Skills final : ::Testing::NeutralSkillCollection
    {
        std::int32_t GetTotalSkillLevel() const override { return 1; }
    } skills;
    SkillResearchService research(configs.GetConfigsList<SkillResearchNodeConfig>(), {}, store, log, skills, wallet,
                                  walletCommands, toasts, localization, nullptr, nullptr);
    // Research is the only bonus source given to the resolver, so a change between the two Resolve
    // calls can come from nowhere else. The same resolver is asked twice and must pick up research
    // done in between.
    UnitStatsResolver units(configs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &research, nullptr);
    const auto torch = units.Resolve(1).BaseDamage;

    // The fire branch's root: "Fire skills and fire units deal {a}% more damage".
    auto root = research.GetNodes().front();
    ASSERT_EQ(root.Branch, ElementType::Fire);
    ASSERT_EQ(root.EffectParam, SkillResearchEffectParam::DamagePercent);
    // Nothing is added to the wallet in this test, so the root has to be obtainable with the
    // wallet as constructed.
    ASSERT_TRUE(research.TryResearch(root.Id));
    EXPECT_FLOAT_EQ(units.Resolve(1).BaseDamage, torch * (1 + root.ValueA / 100));
    EXPECT_FLOAT_EQ(research.GetBonus(101).ApplyDamageChannels(2.0f), 2.0f * (1 + root.ValueA / 100));
    // Compared exactly, because a skill of another branch must get its factor back untouched,
    // without even a rounding difference.
    EXPECT_EQ(research.GetBonus(201).ApplyDamageChannels(2.0f), 2.0f) << "an ice skill gains nothing";
}

TEST_F(BattleBonusTest, OwnedSkinsRaiseHitsBunkerHpAndTheirSkillByTheirTexts)
{
    SkinCatalogService catalog(&configs);
    SkinEquipService equip(catalog, store, log, &toasts, &localization, nullptr, &wallet, &walletCommands, nullptr);
    SkinEffectService effects(catalog, equip, log);
    SkinSkillEffectService skinSkills(&configs, catalog, equip, log);
    EXPECT_EQ(HitFor100(nullptr, nullptr, false, &effects), 100) << "no skin owned";

    // The ember line at its third rank in both slots: "All damage +6%", "Bunker max HP +350", and its
    // skin skill "Seeker Ember deals {a}% more damage (+5% per rank)" at 5 + 2 x 5.
    auto weapon = catalog.TryGetByGroupRank(Data::Skins::SkinSlotType::Weapon, "ember", 3);
    auto body = catalog.TryGetByGroupRank(Data::Skins::SkinSlotType::Body, "ember", 3);
    ASSERT_TRUE(weapon && body);
    // These two checks tie the literals 6 and 350 used below to the shipped texts. A balance
    // change has to update both the texts and the numbers here.
    EXPECT_EQ(ShippedEnglish("skin.json", weapon->DescriptionKey()), "All damage +6%");
    EXPECT_EQ(ShippedEnglish("skin.json", body->DescriptionKey()), "Bunker max HP +350");
    ASSERT_TRUE(equip.Grant(weapon->Id()));
    ASSERT_TRUE(equip.Grant(body->Id()));
    // The expectation repeats the float arithmetic instead of stating 106. The float nearest to
    // 1.06 lies slightly below it, so the product falls just short of 106 and the cast yields 105.
    EXPECT_EQ(HitFor100(nullptr, nullptr, false, &effects), static_cast<std::int32_t>(100 * (1 + 6 / 100.0f)));
    EXPECT_FLOAT_EQ(effects.GetBunkerHpFlat(), 350);

    auto skill = skinSkills.TryResolve("ember", 3);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->TargetSkillId, 101);
    EXPECT_FLOAT_EQ(skill->ValueA, 15);
    // Starting from the identity bonus leaves the skin skill as the only contribution, so a factor
    // of 2 becomes 2 * 1.15 = 2.3.
    auto bonus = Contracts::SkillResearchBonus::Identity();
    skinSkills.ApplyTo(bonus, 101);
    EXPECT_FLOAT_EQ(bonus.ApplyDamageChannels(2.0f), 2.0f * 1.15f);
}

} // namespace
} // namespace Quellmark
