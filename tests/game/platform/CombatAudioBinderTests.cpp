/*
 * Publishes battle, skill, shop and progression messages on a real broker and compares the sound
 * names that reach a recording audio service. The binder under test sits between the two and looks
 * up skill grades in the fixture's configs. Each batch of messages is followed by one check of the
 * whole list, so a missing, extra or misplaced sound fails it. The last batch goes out after the
 * binder is disposed and must leave the list empty.
 */
#include "game/platform/audio/CombatAudioBinder.h"
#include "game/platform/audio/IAudioService.h"

#include "game/platform/RecordingAudioService.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

using Testing::RecordingAudioService;

class CombatAudioBinderTest : public ::testing::Test
{
protected:
    CombatAudioBinderTest()
    {
        // Grade 3 has a sound of its own; grade 7 is there to show that a skill row with a grade
        // outside the sounds stays silent.
        SkillConfig third;
        third.Id = 103;
        third.Grade = 3;
        SkillConfig odd;
        odd.Id = 107;
        odd.Grade = 7;
        _configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; }, std::vector{third, odd});
    }

    // Hands over the names recorded so far and leaves an empty list, so each check sees just the
    // sounds since the one before.
    std::vector<std::string> Played() { return std::exchange(_audio.Played, {}); }

    Tavrik::Services::MessageBrokerService _broker;
    Tavrik::DataExtensions::ConfigsProvider _configs;
    RecordingAudioService _audio;
};

TEST_F(CombatAudioBinderTest, MapsEachMessageToItsSound)
{
    CombatAudioBinder binder(_broker, _audio, _configs);

    _broker.Publish(EnemyDiedMessage{.IsBoss = true, .IsActualKill = false});
    _broker.Publish(EnemyDiedMessage{});
    _broker.Publish(BountyEnemyDiedMessage{});
    // Element names match by exact case: "fire" and the empty text both fall back to
    // Sfx_Projectile_Fire.
    for (std::string element : {"Fire", "Ice", "Thunder", "fire", ""})
        _broker.Publish(SkillFiredMessage{.SkillConfigId = 0, .ElementId = element});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sfx_Boss_Death", "Sfx_Enemy_Death", "Sfx_Boss_Death",
                                                  "Sfx_Skill_Fire", "Sfx_Skill_Ice", "Sfx_Skill_Thunder",
                                                  "Sfx_Projectile_Fire", "Sfx_Projectile_Fire"}));

    _broker.Publish(SkillAcquiredMessage{.SkillConfigId = 103});
    _broker.Publish(SkillAcquiredMessage{.SkillConfigId = 107});
    // No row has id 999, so like grade 7 it adds no sound; of the three acquired skills only 103
    // is heard, as Sfx_Gacha_Grade_3.
    _broker.Publish(SkillAcquiredMessage{.SkillConfigId = 999});
    _broker.Publish(SkillMergedMessage{});
    _broker.Publish(UnitSummonedMessage{.IsSummoned = false});
    _broker.Publish(UnitSummonedMessage{.IsSummoned = true});
    _broker.Publish(BountySummonedMessage{});
    _broker.Publish(RelicGachaResultMessage{});
    _broker.Publish(LevelUpMessage{});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sfx_Gacha_Grade_3", "Sfx_Skill_Merge", "Sfx_Unit_Summon",
                                                  "Sfx_Bounty_Summon", "Sfx_Gacha_Finish", "Sfx_LevelUp"}));

    // Three phase changes yield a single Sfx_Wave_Start.
    for (auto phase : {GamePhase::Preparing, GamePhase::Spawning, GamePhase::Fighting})
        _broker.Publish(WavePhaseChangedMessage{.NewPhase = phase});
    // A hit blocked by invincibility still sounds.
    _broker.Publish(PlayerDamagedMessage{.IsInvincibleBlocked = true});
    _broker.Publish(PlayerDiedMessage{});
    _broker.Publish(ArkBunkerFiredMessage{.SfxId = "Sfx_Projectile_Fire"});
    _broker.Publish(ArkSteampackChangedMessage{.Active = true, .SfxId = "Sfx_Rocket_Launch"});
    // The Ark messages carry their own sound name; an empty one plays nothing.
    _broker.Publish(ArkSteampackChangedMessage{.Active = false, .SfxId = ""});
    _broker.Publish(ArkBunkerFiredMessage{.SfxId = ""});
    _broker.Publish(KeycatCopyCastMessage{});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sfx_Wave_Start", "Sfx_Player_Hit", "Sfx_Defeat",
                                                  "Sfx_Projectile_Fire", "Sfx_Rocket_Launch", "Sfx_Unit_Keycat_Copy"}));

    binder.Dispose();
    _broker.Publish(EnemyDiedMessage{});
    _broker.Publish(KeycatCopyCastMessage{});
    EXPECT_TRUE(Played().empty());
}

} // namespace
