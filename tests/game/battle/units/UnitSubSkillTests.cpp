// The units' sub-skills: each rule's effect on enemies, allies and the bunker.
#include "game/battle/units/UnitCastTestSupport.h"

#include "framework/services/RngServiceExtensions.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace UnitCastTesting;

// The unit service with the sub-skills of units at level 12, each case with only the sub-skills named.
class UnitSubSkillTest : public UnitCastTest
{
protected:
    UnitSubSkillTest()
        : UnitCastTest(true)
    {
        battle.Broker.Subscribe<UnitSubSkillProcMessage>(
            {listening, [this](const UnitSubSkillProcMessage& message) { procs.push_back(message.SubSkillId); }});
    }

    ~UnitSubSkillTest() override { listening.End(); }

    std::shared_ptr<ActiveUnit> SummonWith(std::int32_t unitId, EffectiveUnitStats::SubSkillSet subSkillIds)
    {
        auto unit = Summon(unitId);
        if (unit)
            unit->Stats.UnlockedSubSkills = std::make_shared<const EffectiveUnitStats::SubSkillSet>(subSkillIds);
        return unit;
    }

    void ClearBoard()
    {
        units->DismissAll();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        projectiles.DespawnAll();
        debuffs.On.clear();
        procs.clear();
        subSkills->shurikens.Thrown.clear();
        subSkills->thrown.Spawned.clear();
        skillObjects = {};
        skillShots = {};
        freeDraws = {};
        summonLevels = {};
        voidSpawns = {};
        debuffs.AcceptMindControl = false;
        battle.Session.Player().ShieldCount.SetValue(0);
        battle.Session.Player().CurrentHp.SetValue(battle.Session.Player().MaxHp());
    }

    bool HasDebuff(const Engine::Handle<EnemyFacade>& enemy, DebuffType type) const
    {
        const auto found = debuffs.On.find(enemy->Model().get());
        if (found == debuffs.On.end())
            return false;
        return std::any_of(found->second.begin(), found->second.end(),
                           [type](const RecordedDebuffs::Applied& applied) { return applied.Type == type; });
    }

    // One mining trip ended and the next begun, without the wait of the lock after a cast.
    void Trip(const std::shared_ptr<ActiveUnit>& miner)
    {
        miner->ManaLockRemaining = 0;
        CastAndRun(miner, 0.1f);
    }

    std::vector<std::int32_t> procs;
    Engine::LifetimeToken listening;
};

TEST_F(UnitSubSkillTest, TheMedicsBlindFindsTheSturdiestEnemyWithinItsRangeOfFiveFromTheBunker)
{
    auto medic = SummonWith(Medic, {5009});
    ASSERT_FLOAT_EQ(medic->Stats.SkillRange, 5);
    const auto bunker = battle.Board.PlayerPosition();
    const auto weaker = Enemy(bunker + Vector2{1, 0}, 1000);
    const auto sturdiest = Enemy(bunker + Vector2{0, 4.9f}, 2000);
    const auto beyond = Enemy(bunker + Vector2{0, -5.2f}, 9000);
    CastAndRun(medic);
    EXPECT_TRUE(HasDebuff(sturdiest, DebuffType::Blind));
    EXPECT_FALSE(HasDebuff(weaker, DebuffType::Blind));
    EXPECT_FALSE(HasDebuff(beyond, DebuffType::Blind)) << "5.2 from the bunker is out of its reach";
}

TEST_F(UnitSubSkillTest, EachSubSkillWithARuleActsOnEnemiesAlliesOrTheBunker)
{
    struct Board
    {
        std::shared_ptr<ActiveUnit> Unit;
        Engine::Handle<EnemyFacade> Enemy;
    };
    struct Case
    {
        const char* Name;
        std::int32_t UnitId;
        EffectiveUnitStats::SubSkillSet SubSkills;
        // The proc message that the cast announces; 0 for none.
        std::int32_t Proc;
        std::function<void(Board&)> Check;
        bool Casts = true;
    };
    auto& player = battle.Session.Player();
    const std::vector<Case> cases{
        {"fire zone on the bunker",
         Torch,
         {1003},
         0,
         [this](Board& b) {
             ASSERT_EQ(subSkills->zones.ActiveZones().size(), 1u);
             const auto zone = subSkills->zones.ActiveZones()[0];
             EXPECT_NEAR((zone->Owner().Transform().Position().XY() - battle.Board.PlayerPosition()).SqrLength(), 0,
                         1e-6f);
             EXPECT_GT(Lost(b.Enemy), 0);
             units->Dismiss(Torch);
             EXPECT_TRUE(subSkills->zones.ActiveZones().empty());
         },
         false},
        {"steampack",
         Torch,
         {1004, 1009},
         1004,
         [](Board& b) {
             EXPECT_TRUE(b.Unit->IsSteampackActive());
             EXPECT_FLOAT_EQ(b.Unit->SteampackDamageMul, 1.2f);
         }},
        {"spinning shuriken",
         Assassin,
         {2003},
         0,
         [this](Board& b) {
             ASSERT_EQ(subSkills->shurikens.Thrown.size(), 1u);
             const auto& thrown = subSkills->shurikens.Thrown[0];
             const auto toEnemy = (b.Enemy->Position() - thrown.From).Normalized();
             EXPECT_NEAR(thrown.Direction.X, toEnemy.X, 1e-4f);
             EXPECT_NEAR(thrown.Direction.Y, toEnemy.Y, 1e-4f);
         }},
        // The boosted extra fan holds 3 x 1.5 + 0.5 = 5 stars, beside the main fan's 5.
        {"triple throw",
         Assassin,
         {2004, 2009},
         2004,
         [this](Board&) { EXPECT_EQ(subSkills->thrown.Spawned.size(), 10u); }},
        // Beside the medic's own heal, 3 % of the bunker's 1,000.
        {"bunker heal",
         Medic,
         {5003},
         5003,
         [&player](Board& b) {
             const auto own = Engine::RoundToInt(static_cast<float>(player.MaxHp()) * b.Unit->Stats.HealPercent / 100);
             EXPECT_EQ(player.CurrentHp.Value(), player.MaxHp() - 500 + own + 30);
         }},
        {"wound infection",
         Medic,
         {5004},
         5004,
         [this](Board& b) { EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::HealReduction)); }},
        {"blind", Medic, {5009}, 5009, [this](Board& b) { EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::Blind)); }},
        {"mana to another unit",
         Medic,
         {5006},
         5006,
         [this](Board&) {
             const auto& torch = *units->ActiveUnits().front();
             EXPECT_GE(torch.CurrentMana, 0.3f * torch.Stats.ManaAmount);
         }},
        {"mind dominate",
         DarkPriest,
         {6006},
         6006,
         [this](Board& b) { EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::MindControl)); }},
        {"berserk", Berserker, {7003}, 7003, [](Board& b) { EXPECT_TRUE(b.Unit->IsBerserkActive()); }},
        // Half the bunker's health lost: 1 + 0.8 x 0.5.
        {"bunker empower",
         Berserker,
         {7004},
         0,
         [](Board& b) { EXPECT_FLOAT_EQ(b.Unit->BunkerEmpowerMul, 1.4f); },
         false},
        {"tap dancer", Berserker, {7012}, 0, [](Board& b) { EXPECT_FLOAT_EQ(b.Unit->TapDancerMoveSpeedMul, 1.1f); }},
        {"shield grant with its stack",
         Guardian,
         {8003, 8009},
         8003,
         [&player](Board&) { EXPECT_EQ(player.ShieldCount.Value(), 3); }},
        {"battle form", Guardian, {8012}, 8012, [](Board& b) { EXPECT_TRUE(b.Unit->IsBattleFormActive()); }},
        {"shield knockback",
         Guardian,
         {8006},
         0,
         [this, &player](Board& b) {
             player.ShieldCount.SetValue(2);
             battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
             EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::Knockback));
         },
         false},
        // 10 % of the 1,000 left after the flat strike, on top of it.
        {"vital strike",
         Berserker,
         {7005},
         0,
         [](Board& b) {
             const auto lost = Lost(b.Enemy);
             const auto strike = (lost - 100) * 10 / 9;
             EXPECT_GE(strike, 1);
             EXPECT_NEAR(lost, strike + (1000 - strike) / 10, 1);
         }},
        // Level 12: a 30 + 2 x 12 % frostbite chance a cast, shared by every ball.
        {"snowball icicles, refund, frostbite and split",
         Snowbee,
         {4003, 4004, 4009, 4012},
         0,
         [this](Board& b) {
             ASSERT_FALSE(skillObjects.Snowballs.empty());
             for (int cast = 0; cast < 20 && skillObjects.Snowballs.back().FrostbiteDuration == 0; ++cast)
                 CastAndRun(b.Unit);
             const auto& ball = skillObjects.Snowballs.back();
             EXPECT_TRUE(ball.SpawnIcicles);
             EXPECT_EQ(ball.IcicleCount, 6);
             EXPECT_FLOAT_EQ(ball.IcicleSpeed, 8);
             EXPECT_FLOAT_EQ(ball.IcicleLifetime, 1);
             EXPECT_FLOAT_EQ(ball.IcicleDamageMultiplier, 1);
             EXPECT_FLOAT_EQ(ball.IceCooldownReductionPerHit, 0.3f);
             EXPECT_FLOAT_EQ(ball.FrostbiteDuration, 3);
             EXPECT_NE(std::find(procs.begin(), procs.end(), 4009), procs.end());
             EXPECT_TRUE(ball.IcicleSplitEnabled);
             EXPECT_EQ(ball.IcicleSplitCount, 4);
             EXPECT_FLOAT_EQ(ball.IcicleSplitScaleMultiplier, 0.5f);
             EXPECT_FLOAT_EQ(ball.IcicleSplitDamageMultiplier, 0.5f);
             EXPECT_FLOAT_EQ(ball.IcicleSplitSpreadDeg, 90);
         }},
        // Level 12: a 20 + 5 x 12 % electrocute chance and 3 x 12 damage a second.
        {"storm electrocute, mana on kill and growth",
         Voltman,
         {9002, 9006, 9009, 9012},
         0,
         [this](Board&) {
             ASSERT_EQ(skillObjects.Storms.size(), 1u);
             const auto& storm = skillObjects.Storms[0];
             EXPECT_TRUE(storm.ApplyElectrocute);
             EXPECT_FLOAT_EQ(storm.ElectrocuteDuration, 3);
             EXPECT_FLOAT_EQ(storm.ElectrocuteChance, 80);
             EXPECT_EQ(storm.ElectrocuteDotDamagePerSecond, 36);
             EXPECT_TRUE(storm.StormGrowthEnabled);
             EXPECT_FLOAT_EQ(storm.StormGrowthMaxScale, 2.5f);
             EXPECT_EQ(storm.ManaGainPerKill, 10);
         }},
        // A tenth of a giant chance a launch: the seeded draws give one within a few launches.
        {"split missiles, their blasts and the giant missile",
         Rocketman,
         {10006, 10009, 10012},
         0,
         [this](Board& b) {
             ASSERT_FALSE(skillObjects.Rockets.empty());
             const auto& split = skillObjects.Rockets[0].Split;
             EXPECT_EQ(split.Count, 4);
             EXPECT_FLOAT_EQ(split.LaunchDuration, 0.1f);
             EXPECT_FLOAT_EQ(split.TurnRateDeg, 720);
             EXPECT_FLOAT_EQ(split.Lifetime, 3);
             EXPECT_GE(split.Damage, 1);
             EXPECT_GT(split.ExplosionRadius, 0);
             EXPECT_GE(split.ExplosionDamage, 1);
             for (int cast = 0; cast < 60 && skillObjects.Giants.empty(); ++cast)
                 CastAndRun(b.Unit);
             ASSERT_FALSE(skillObjects.Giants.empty());
             const auto& giant = skillObjects.Giants[0];
             EXPECT_FLOAT_EQ(giant.Speed, 0.6f);
             EXPECT_FLOAT_EQ(giant.Lifetime, 8);
             EXPECT_FLOAT_EQ(giant.ContactRadius, 1.5f);
             EXPECT_FLOAT_EQ(giant.TickInterval, 0.2f);
             EXPECT_GE(giant.TickDamage, 1);
             EXPECT_NE(std::find(procs.begin(), procs.end(), 10012), procs.end());
         }},
        // Three flames 45 degrees apart: enemies beside the aim burn too.
        {"triple flame",
         Torch,
         {1012},
         0,
         [this](Board& b) {
             const auto origin = units->GetSkillOrigin(*b.Unit);
             const float side = 45 * 3.14159265f / 180;
             auto left = Enemy(origin + Vector2{1.6f * std::cos(side), 1.6f * std::sin(side)});
             auto right = Enemy(origin + Vector2{1.6f * std::cos(side), -1.6f * std::sin(side)});
             CastAndRun(b.Unit, 2.0f);
             EXPECT_GT(Lost(left), 0);
             EXPECT_GT(Lost(right), 0);
         }},
        // The clone trails its unit and repeats the five stars at half damage.
        {"shadow clone",
         Assassin,
         {2012},
         0,
         [this](Board&) {
             EXPECT_EQ(subSkills->clones.CloneCount(), 1u);
             const auto& spawned = subSkills->thrown.Spawned;
             ASSERT_EQ(spawned.size(), 10u);
             EXPECT_FLOAT_EQ(spawned[9].Damage.BaseDamage, spawned[4].Damage.BaseDamage * 0.5f);
         }},
        // A 10 + 1 x 12 % chance as each trip begins: a strike pays 5 gas.
        {"gas strike",
         Miner,
         {3003},
         3003,
         [this, &player](Board& b) {
             const auto gas = player.Gas.Value();
             for (int trip = 0; trip < 60 && player.Gas.Value() == gas; ++trip)
                 Trip(b.Unit);
             EXPECT_EQ(player.Gas.Value(), gas + 5);
         },
         false},
        {"free skill draw",
         Miner,
         {3006},
         3006,
         [this](Board& b) {
             for (int trip = 0; trip < 100 && freeDraws.Draws == 0; ++trip)
                 Trip(b.Unit);
             EXPECT_EQ(freeDraws.Draws, 1);
         },
         false},
        {"free summon level",
         Miner,
         {3009},
         3009,
         [this](Board& b) {
             for (int trip = 0; trip < 100 && summonLevels.Granted == 0; ++trip)
                 Trip(b.Unit);
             EXPECT_EQ(summonLevels.Granted, 1);
         },
         false},
        // Two voidlings a cast; superior ones at 20 %, and two more from each voidling's kill.
        {"voidlings, superior ones and their chain",
         DarkPriest,
         {6003, 6009},
         0,
         [this](Board&) {
             EXPECT_EQ(voidSpawns.Spawned, 2);
             EXPECT_TRUE(voidSpawns.Superior);
             EXPECT_FLOAT_EQ(voidSpawns.SuperiorChance, 20);
             EXPECT_TRUE(voidSpawns.Chain);
             EXPECT_EQ(voidSpawns.ChainPerKill, 2);
         }},
        // A quarter of the dominations take an enemy within 2 of the first along.
        {"multi dominate",
         DarkPriest,
         {6006, 6012},
         6012,
         [this](Board& b) {
             const auto beside = Enemy(b.Enemy->Position() + Vector2{0, 1});
             debuffs.AcceptMindControl = true;
             for (int cast = 0; cast < 40 && !HasDebuff(beside, DebuffType::MindControl); ++cast)
                 CastAndRun(b.Unit);
             EXPECT_TRUE(HasDebuff(beside, DebuffType::MindControl));
         }},
        // Burning ground where the rocket lands, and a fire upgrade level while the rocketman is on the board.
        {"scorch",
         Rocketman,
         {10003},
         0,
         [this](Board&) {
             ASSERT_FALSE(skillObjects.Rockets.empty());
             const auto& rocket = skillObjects.Rockets[0];
             EXPECT_FLOAT_EQ(rocket.ScorchDuration, 3);
             EXPECT_FLOAT_EQ(rocket.ScorchFireMultiplier, 1.5f);
             EXPECT_FLOAT_EQ(rocket.ScorchProbability, 100);
             EXPECT_GT(subSkills->elements->Get(ElementType::Fire)->IngameUpgradeModifier(),
                       subSkills->elements->Get(ElementType::Ice)->IngameUpgradeModifier());
         }},
        // The claw reaches 2.5 + 1; every copy takes a second off the skills' cooldowns.
        {"claw, its reach and the cooldown cut",
         Keycat,
         {11003, 11006, 11009},
         11003,
         [this](Board& b) {
             EXPECT_FLOAT_EQ(skillShots.CooldownCut, 1);
             battle.Spawner->DespawnAll();
             battle.Spawner->Update(0);
             const auto far = Enemy(units->ResolveUnitFiringPosition(*b.Unit) + Vector2{3.2f, 0});
             Run(4.0f, b.Unit.get());
             EXPECT_GT(Lost(far), 0);
         }},
        // A tenth of the copies come twice as large and hard.
        {"giant copy",
         Keycat,
         {11012},
         11012,
         [this](Board& b) {
             const auto giant = [this] {
                 return std::find_if(skillShots.Shots.begin(), skillShots.Shots.end(),
                                     [](const RecordedSkillShots::Shot& shot) { return shot.Scale > 1; });
             };
             for (int cast = 0; cast < 60 && giant() == skillShots.Shots.end(); ++cast)
                 CastAndRun(b.Unit);
             ASSERT_NE(giant(), skillShots.Shots.end());
             EXPECT_FLOAT_EQ(giant()->Scale, 2);
             EXPECT_FLOAT_EQ(giant()->Damage, skillShots.Shots.front().Damage * 2);
         }},
        {"upgrade bonus",
         Medic,
         {},
         0,
         [this](Board&) {
             EXPECT_EQ(subSkills->upgrades.EffectiveLevel(), subSkills->upgrades.CurrentLevel() + 2);
             units->Dismiss(Medic);
             EXPECT_EQ(subSkills->upgrades.EffectiveLevel(), subSkills->upgrades.CurrentLevel());
         },
         false},
        {"element boost",
         Miner,
         {},
         0,
         [this](Board&) {
             for (const auto element : {ElementType::Fire, ElementType::Ice, ElementType::Thunder})
                 EXPECT_FLOAT_EQ(subSkills->elements->Get(element)->IngameUpgradeModifier(), 1.5f);
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        if (std::string_view(c.Name) == "mana to another unit")
        {
            auto torch = SummonWith(Torch, {});
            torch->Stats.ManaRecoveryRate = 0;
        }
        Board board;
        // The upgrade and element binders hear the summon itself, with the unit's own level-12 set.
        board.Unit = c.SubSkills.empty() ? Summon(c.UnitId) : SummonWith(c.UnitId, c.SubSkills);
        ASSERT_TRUE(board.Unit && board.Unit->Facade);
        const bool nearBunker = !c.Casts && (c.UnitId == Torch || c.UnitId == Guardian);
        board.Enemy = Enemy(nearBunker ? battle.Board.PlayerPosition() + Vector2{1, 0}
                                       : units->GetSkillOrigin(*board.Unit) + Vector2{1.0f, 0});
        battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 500});
        if (c.Casts)
            CastAndRun(board.Unit);
        else
            Run(1.5f, board.Unit.get());
        c.Check(board);
        if (c.Proc != 0)
            EXPECT_NE(std::find(procs.begin(), procs.end(), c.Proc), procs.end());
        ClearBoard();
    }
}

// An Ark card may grant a later sub-skill before an earlier one: they roll and announce themselves in the
// order they were granted, not by id.
TEST_F(UnitSubSkillTest, SubSkillsActInTheOrderTheyWereAddedNotByTheirIds)
{
    SummonWith(Torch, {});
    auto medic = SummonWith(Medic, {UnitSubSkillIds::MedicLv9Blind, UnitSubSkillIds::MedicLv6UnitManaRestore});
    Enemy(units->GetSkillOrigin(*medic) + Vector2{1.0f, 0});
    CastAndRun(medic);
    EXPECT_EQ(procs,
              (std::vector<std::int32_t>{UnitSubSkillIds::MedicLv9Blind, UnitSubSkillIds::MedicLv6UnitManaRestore}));
    ClearBoard();
}

// The two modes that the shipped rows leave off: the medic's mana gift tied to its bunker heal, and the
// guardian's battle form taken when the bunker's last shield layer breaks.
TEST_F(UnitSubSkillTest, TheLinkedManaGiftAndTheShieldBreakBattleFormFollowTheirModes)
{
    auto rows = battle.Configs->GetConfigsList<UnitSubSkillConfig>();
    for (auto& row : rows)
        if (row.Id == UnitSubSkillIds::MedicLv6UnitManaRestore)
        {
            row.IntParam1 = 2;
            row.FloatParam1 = 7;
        }
        else if (row.Id == UnitSubSkillIds::GuardianLv12BattleForm)
            row.IntParam1 = 1;
    Tavrik::DataExtensions::ConfigsProvider modes;
    modes.AddConfigs<UnitSubSkillConfig>([](const UnitSubSkillConfig& row) { return row.Id; }, rows);
    battle.Configs->AddAllConfigs(modes.GetAllConfigs());

    // Locked, the torch gathers no mana of its own.
    auto torch = SummonWith(Torch, {});
    torch->ManaLockRemaining = 100;
    auto medic = SummonWith(Medic, {UnitSubSkillIds::MedicLv3BunkerHeal, UnitSubSkillIds::MedicLv6UnitManaRestore});
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 500});
    CastAndRun(medic);
    // The gift is flat, to every other unit, and announced before the heal that brought it.
    EXPECT_FLOAT_EQ(torch->CurrentMana, 7);
    EXPECT_EQ(procs, (std::vector<std::int32_t>{UnitSubSkillIds::MedicLv6UnitManaRestore,
                                                UnitSubSkillIds::MedicLv3BunkerHeal}));
    ClearBoard();

    auto guardian = SummonWith(Guardian, {UnitSubSkillIds::GuardianLv12BattleForm});
    Enemy(units->GetSkillOrigin(*guardian) + Vector2{1.5f, 0});
    CastAndRun(guardian);
    EXPECT_FALSE(guardian->IsBattleFormActive());
    auto& player = battle.Session.Player();
    player.ShieldCount.SetValue(2);
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
    EXPECT_FALSE(guardian->IsBattleFormActive());
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
    EXPECT_TRUE(guardian->IsBattleFormActive());
    EXPECT_EQ(std::count(procs.begin(), procs.end(), UnitSubSkillIds::GuardianLv12BattleForm), 1);
    ClearBoard();
}

// The shipped tap dance: each cast within 3 s of the last adds a tenth to the berserker's speed, a lull of
// 3 s ends it, and a series ends 10 s after its first cast however the casts keep coming.
TEST_F(UnitSubSkillTest, TheTapDanceStacksWithEachCastAndEndsAfterALullOrItsSeries)
{
    auto berserker = SummonWith(Berserker, {UnitSubSkillIds::BerserkerLv12TapDancer});
    ASSERT_TRUE(berserker && berserker->Facade);
    Enemy(units->GetSkillOrigin(*berserker) + Vector2{1.5f, 0}, 1000000);
    const auto castThenWait = [&](float seconds) {
        berserker->ManaLockRemaining = 0;
        CastAndRun(berserker, seconds);
    };
    for (const float stacked : {1.1f, 1.2f, 1.3f})
    {
        castThenWait(1);
        EXPECT_NEAR(berserker->TapDancerMoveSpeedMul, stacked, 1e-4f);
    }
    Run(2.5f, berserker.get());
    EXPECT_FLOAT_EQ(berserker->TapDancerMoveSpeedMul, 1);

    for (int cast = 0; cast < 10; ++cast)
        castThenWait(1);
    // Half a second after the tenth cast the window is still open, but the series has run out; the next
    // cast starts another.
    Run(0.5f, berserker.get());
    EXPECT_FLOAT_EQ(berserker->TapDancerMoveSpeedMul, 1);
    castThenWait(0.5f);
    EXPECT_NEAR(berserker->TapDancerMoveSpeedMul, 1.1f, 1e-4f);
}

// The level-12 torch breathes three flames 45 degrees apart: enemies beside its aim burn too, which a
// single flame leaves alone.
TEST_F(UnitSubSkillTest, TheTorchsTripleFlameAlsoBurnsEnemiesFortyFiveDegreesOffItsAim)
{
    for (const bool triple : {false, true})
    {
        SCOPED_TRACE(triple ? "triple flame" : "one flame");
        auto torch = triple ? SummonWith(Torch, {UnitSubSkillIds::TorchLv12TripleFlame}) : SummonWith(Torch, {});
        ASSERT_TRUE(torch && torch->Facade);
        const auto origin = units->GetSkillOrigin(*torch);
        const float reach = 1.6f;
        const float side = 45 * 3.14159265f / 180;
        // The nearest enemy draws the aim.
        auto ahead = Enemy(origin + Vector2{reach - 0.3f, 0});
        auto left = Enemy(origin + Vector2{reach * std::cos(side), reach * std::sin(side)});
        auto right = Enemy(origin + Vector2{reach * std::cos(side), -reach * std::sin(side)});
        CastAndRun(torch, 2.0f);
        EXPECT_GT(Lost(ahead), 0);
        EXPECT_EQ(Lost(left) > 0, triple);
        EXPECT_EQ(Lost(right) > 0, triple);
        ClearBoard();
    }
}

// A fire zone whose time is up goes back to its pool; the torch lays a new one on the bunker rather than
// moving the view it held, which may already serve another zone.
TEST_F(UnitSubSkillTest, ATorchsFireZoneThatEndsIsLaidAgain)
{
    auto torch = SummonWith(Torch, {UnitSubSkillIds::BrownBearLv3FireZone});
    ASSERT_TRUE(torch && torch->Facade);
    Run(0.2f, torch.get());
    auto& zones = subSkills->zones;
    ASSERT_EQ(zones.ActiveZones().size(), 1u);
    zones.DespawnZone(zones.ActiveZones()[0]);
    zones.Update(0);
    ASSERT_TRUE(zones.ActiveZones().empty());
    Run(0.2f, torch.get());
    ASSERT_EQ(zones.ActiveZones().size(), 1u);
    const auto zone = zones.ActiveZones()[0];
    EXPECT_NEAR((zone->Owner().Transform().Position().XY() - battle.Board.PlayerPosition()).SqrLength(), 0, 1e-6f);
    ClearBoard();
}

TEST_F(UnitSubSkillTest, TheAssassinsCloneThrowsItsFiveStarFanAgainAtHalfDamage)
{
    auto assassin = SummonWith(Assassin, {UnitSubSkillIds::AssassinLv12ShadowClone});
    ASSERT_EQ(subSkills->clones.CloneCount(), 1u);
    const auto clone = subSkills->clones.FindClone(assassin->Facade);
    ASSERT_TRUE(clone);
    const auto origin = units->GetSkillOrigin(*assassin);
    Enemy(origin + Vector2{3, 0}, 100000);
    CastAndRun(assassin, 0.25f);
    const auto& spawned = subSkills->thrown.Spawned;
    ASSERT_EQ(spawned.size(), 5u);
    const auto center = spawned[2].Direction;
    for (std::size_t i = 0; i < 5; ++i)
    {
        const float turned = std::atan2(center.X * spawned[i].Direction.Y - center.Y * spawned[i].Direction.X,
                                        Vector2::Dot(center, spawned[i].Direction)) *
                             180 / 3.14159265f;
        EXPECT_NEAR(std::fabs(turned), std::fabs(-30.0f + 15.0f * static_cast<float>(i)), 0.01f) << "star " << i;
    }

    Run(0.6f, assassin.get());
    ASSERT_EQ(spawned.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(spawned[5 + i].Damage.BaseDamage, spawned[i].Damage.BaseDamage * 0.5f) << "star " << i;
        EXPECT_NEAR(Vector2::Dot(spawned[5 + i].Direction, spawned[i].Direction), 1, 1e-5f) << "star " << i;
    }
    // From the clone, which trails its unit.
    EXPECT_LT((spawned[5].SpawnPosition - clone->Position()).SqrLength(), 1);
    EXPECT_GT((spawned[5].SpawnPosition - spawned[0].SpawnPosition).SqrLength(), 1e-4f);

    units->Dismiss(Assassin);
    EXPECT_EQ(subSkills->clones.CloneCount(), 0u);
}

} // namespace
} // namespace Quellmark
