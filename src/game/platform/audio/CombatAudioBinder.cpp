/*
 * Maps game messages to sound effects. The constructor subscribes one handler per message type,
 * and the broker then calls the handlers, which pick an audio id and pass it to the audio service.
 * Some sounds are fixed, others depend on a message field, a skill's config row or an id carried
 * by the message itself. No handler keeps state between messages; the only thing that changes is
 * the subscription flag, which Dispose clears once.
 */
#include "game/platform/audio/CombatAudioBinder.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"

namespace Quellmark {

CombatAudioBinder::CombatAudioBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                                     IAudioService& audioService,
                                     const Tavrik::DataExtensions::IConfigsProvider& configsProvider)
    : _messageBroker(messageBroker)
    , _audioService(audioService)
    , _configsProvider(configsProvider)
{
    // Each subscription here needs its counterpart in Dispose. A message type added to one list
    // alone would either leave the broker with a handler on a destroyed object or unsubscribe
    // something never registered.
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &CombatAudioBinder::OnEnemyDied});
    _messageBroker.Subscribe<BountyEnemyDiedMessage>({this, &CombatAudioBinder::OnBountyEnemyDied});
    _messageBroker.Subscribe<SkillFiredMessage>({this, &CombatAudioBinder::OnSkillFired});
    _messageBroker.Subscribe<SkillAcquiredMessage>({this, &CombatAudioBinder::OnSkillAcquired});
    _messageBroker.Subscribe<SkillMergedMessage>({this, &CombatAudioBinder::OnSkillMerged});
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &CombatAudioBinder::OnUnitSummoned});
    _messageBroker.Subscribe<BountySummonedMessage>({this, &CombatAudioBinder::OnBountySummoned});
    _messageBroker.Subscribe<RelicGachaResultMessage>({this, &CombatAudioBinder::OnRelicGachaResult});
    _messageBroker.Subscribe<LevelUpMessage>({this, &CombatAudioBinder::OnLevelUp});
    _messageBroker.Subscribe<WavePhaseChangedMessage>({this, &CombatAudioBinder::OnWavePhaseChanged});
    _messageBroker.Subscribe<PlayerDamagedMessage>({this, &CombatAudioBinder::OnPlayerDamaged});
    _messageBroker.Subscribe<PlayerDiedMessage>({this, &CombatAudioBinder::OnPlayerDied});
    _messageBroker.Subscribe<ArkBunkerFiredMessage>({this, &CombatAudioBinder::OnArkBunkerFired});
    _messageBroker.Subscribe<ArkSteampackChangedMessage>({this, &CombatAudioBinder::OnArkSteampackChanged});
    _messageBroker.Subscribe<KeycatCopyCastMessage>({this, &CombatAudioBinder::OnKeycatCopyCast});
}

CombatAudioBinder::~CombatAudioBinder()
{
    // Covers an owner that never called Dispose; after an explicit call this one returns at once.
    // The broker is held by reference, so it must still exist here.
    Dispose();
}

void CombatAudioBinder::Dispose()
{
    // The exchange reads the flag and clears it in one step: the first call sees true and goes on
    // to unsubscribe, later calls see false and return.
    if (!std::exchange(_subscribed, false))
        return;
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
    _messageBroker.Unsubscribe<BountyEnemyDiedMessage>(this);
    _messageBroker.Unsubscribe<SkillFiredMessage>(this);
    _messageBroker.Unsubscribe<SkillAcquiredMessage>(this);
    _messageBroker.Unsubscribe<SkillMergedMessage>(this);
    _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
    _messageBroker.Unsubscribe<BountySummonedMessage>(this);
    _messageBroker.Unsubscribe<RelicGachaResultMessage>(this);
    _messageBroker.Unsubscribe<LevelUpMessage>(this);
    _messageBroker.Unsubscribe<WavePhaseChangedMessage>(this);
    _messageBroker.Unsubscribe<PlayerDamagedMessage>(this);
    _messageBroker.Unsubscribe<PlayerDiedMessage>(this);
    _messageBroker.Unsubscribe<ArkBunkerFiredMessage>(this);
    _messageBroker.Unsubscribe<ArkSteampackChangedMessage>(this);
    _messageBroker.Unsubscribe<KeycatCopyCastMessage>(this);
}

void CombatAudioBinder::OnEnemyDied(const EnemyDiedMessage& message)
{
    // One message type serves bosses and ordinary enemies, so the flag picks the sound. Bounty
    // enemies have their own message and share the boss sound.
    _audioService.PlaySfx(message.IsBoss ? AudioIds::Sfx_Boss_Death : AudioIds::Sfx_Enemy_Death);
}

void CombatAudioBinder::OnBountyEnemyDied(const BountyEnemyDiedMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Boss_Death);
}

void CombatAudioBinder::OnSkillFired(const SkillFiredMessage& message)
{
    // The projectile sound is the fallback: it stays for an empty element id or one not matched
    // below. The comparison is exact and case-sensitive, so "Fire" gets the fire sound while
    // "fire" gets the projectile one.
    std::string_view sound = AudioIds::Sfx_Projectile_Fire;
    if (message.ElementId == "Fire")
        sound = AudioIds::Sfx_Skill_Fire;
    else if (message.ElementId == "Ice")
        sound = AudioIds::Sfx_Skill_Ice;
    else if (message.ElementId == "Thunder")
        sound = AudioIds::Sfx_Skill_Thunder;
    _audioService.PlaySfx(sound);
}

void CombatAudioBinder::OnSkillAcquired(const SkillAcquiredMessage& message)
{
    // Declared outside the try so that it outlives it: after a caught error it is still empty and
    // takes the same exit as a skill without a row.
    std::optional<SkillConfig> row;
    try
    {
        // Two kinds of absence meet here: a missing table arrives as KeyNotFoundError, a missing
        // row as an empty optional. Other exceptions are not caught and reach the broker.
        row = _configsProvider.TryGetConfig<SkillConfig>(message.SkillConfigId);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // No skill table: the acquisition stays silent.
    }
    if (!row)
        return;
    // The sound follows the grade in the skill's config, not the skill itself. A grade that maps
    // to an empty id plays nothing.
    if (const auto sound = AudioIds::GachaGrade(row->Grade); !sound.empty())
        _audioService.PlaySfx(sound);
}

void CombatAudioBinder::OnSkillMerged(const SkillMergedMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Skill_Merge);
}

void CombatAudioBinder::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // The message is also sent with the flag false, or can be; only true makes a sound.
    if (message.IsSummoned)
        _audioService.PlaySfx(AudioIds::Sfx_Unit_Summon);
}

void CombatAudioBinder::OnBountySummoned(const BountySummonedMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Bounty_Summon);
}

void CombatAudioBinder::OnRelicGachaResult(const RelicGachaResultMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Gacha_Finish);
}

void CombatAudioBinder::OnLevelUp(const LevelUpMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_LevelUp);
}

void CombatAudioBinder::OnWavePhaseChanged(const WavePhaseChangedMessage& message)
{
    // Only the change into Spawning marks a wave's start; changes to other phases are silent.
    if (message.NewPhase == GamePhase::Spawning)
        _audioService.PlaySfx(AudioIds::Sfx_Wave_Start);
}

void CombatAudioBinder::OnPlayerDamaged(const PlayerDamagedMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Player_Hit);
}

void CombatAudioBinder::OnPlayerDied(const PlayerDiedMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Defeat);
}

void CombatAudioBinder::OnArkBunkerFired(const ArkBunkerFiredMessage& message)
{
    // The id comes from the sender, so a new bunker sound needs no change here. An empty id means
    // silence.
    if (!message.SfxId.empty())
        _audioService.PlaySfx(message.SfxId);
}

// A burst's end names no sound: nothing plays then.
void CombatAudioBinder::OnArkSteampackChanged(const ArkSteampackChangedMessage& message)
{
    if (!message.SfxId.empty())
        _audioService.PlaySfx(message.SfxId);
}

void CombatAudioBinder::OnKeycatCopyCast(const KeycatCopyCastMessage&)
{
    _audioService.PlaySfx(AudioIds::Sfx_Unit_Keycat_Copy);
}

} // namespace Quellmark
