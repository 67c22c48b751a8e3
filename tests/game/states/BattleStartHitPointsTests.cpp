// The bunker's hit points at a battle's start: its skins' and traits' shares, through the game flow.
#include "game/states/GameStatechartTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing::Statechart;

// The bunker of a battle starts with the flat hit points of the best owned rank of each skin line,
// equipped or not.
TEST_F(GameStatechartTest, OwnedSkinsRaiseTheBunkersHitPointsWhenABattleStarts)
{
    using Quellmark::Data::Skins::SkinSlotType;
    auto skin = [](std::int32_t id, SkinSlotType slot, std::int32_t rank, float hp) {
        Quellmark::SkinConfig row;
        row.Id = id;
        row.Slot = slot;
        row.GroupKey = "ember";
        row.Rank = rank;
        row.EffectValue1 = hp;
        return row;
    };
    Tavrik::DataExtensions::ConfigsProvider skinTables;
    skinTables.AddConfigs<Quellmark::SkinConfig>([](const Quellmark::SkinConfig& row) { return row.Id; },
                                                 std::vector{skin(101, SkinSlotType::Body, 1, 100),
                                                             skin(103, SkinSlotType::Body, 3, 350),
                                                             skin(201, SkinSlotType::Weapon, 1, 25)});
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Quellmark::SkinCatalogService catalog(&skinTables);
    Quellmark::SkinEquipService equip(catalog, store, *broker, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto effects = std::make_shared<Quellmark::SkinEffectService>(catalog, equip, *broker);
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ISkinEffectService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinEffectService>(effects));
    for (auto id : {101, 103, 201})
        ASSERT_TRUE(equip.Grant(id));
    equip.Unequip(SkinSlotType::Body);

    EnterBattle();

    EXPECT_EQ(session->Player().MaxHp(), 1000 + 350 + 25);
    EXPECT_EQ(session->Player().CurrentHp.Value(), 1375);
    // The skin services end with this test; nothing may reach them afterwards.
    Tavrik::Services::MainInstaller::Clean();
}

// A trait's bunker percent, drawn into a slot whether the trait screen is open yet or not, scales the
// base and the skins' flat hit points together when a battle starts.
TEST_F(GameStatechartTest, ATraitsBunkerPercentScalesTheBaseAndTheSkinsHitPoints)
{
    class FlatSkins final : public Quellmark::Contracts::ISkinEffectService
    {
    public:
        Quellmark::Contracts::SkinEffectTotals GetTotals(Quellmark::Data::Skins::SkinSlotType) override { return {}; }
        const std::vector<Quellmark::Contracts::SkinEffectContribution>&
        GetContributions(Quellmark::Data::Skins::SkinSlotType) override
        {
            return _none;
        }
        float GetBunkerHpFlat() override { return 100.0f; }
        float GetSkinDamageMultiplier() override { return 0.0f; }

    private:
        std::vector<Quellmark::Contracts::SkinEffectContribution> _none;
    };
    class ReinforcedWalls final : public Quellmark::Contracts::ITraitEffectService
    {
    public:
        float GetUnitDamagePercent() override { return 0; }
        float GetUnitMoveSpeedPercent() override { return 0; }
        float GetManaRecoveryPercent() override { return 0; }
        float GetCriticalRatePercent() override { return 0; }
        float GetCriticalDamagePercent() override { return 0; }
        float GetElementDamagePercent(Quellmark::ElementType) override { return 0; }
        float GetBunkerMaxHpPercent() override { return 8; }
        float GetDamageTakenReductionPercent() override { return 0; }
        std::int32_t GetWaveMineralBonus() override { return 0; }
        std::int32_t GetWaveBunkerHeal() override { return 0; }
        float GetBossDamagePercent() override { return 0; }
        float GetDebuffedEnemyFinalDamagePercent() override { return 0; }
        std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t, Quellmark::TraitEffectType) override
        {
            return std::nullopt;
        }
        void Invalidate() override {}
    };
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ISkinEffectService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinEffectService>(std::make_shared<FlatSkins>()));
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ITraitEffectService>(
        std::static_pointer_cast<Quellmark::Contracts::ITraitEffectService>(std::make_shared<ReinforcedWalls>()));

    EnterBattle();

    EXPECT_EQ(session->Player().MaxHp(), 1188);
    EXPECT_EQ(session->Player().CurrentHp.Value(), 1188);
    Tavrik::Services::MainInstaller::Clean();
}

} // namespace
