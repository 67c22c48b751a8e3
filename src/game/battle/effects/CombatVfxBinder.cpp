/*
 * Listens on the message broker for damage to the bunker and for blows its shield absorbed, and
 * shows both as effects. Each handler places a crack through SpawnCrackTowards and then, where it
 * applies, a floating text at the attacker. The subscriptions last from the constructor to
 * Dispose, which the destructor also calls.
 */
#include "game/battle/effects/CombatVfxBinder.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/effects/FloatingTextLabels.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/platform/localization/ILocalizationService.h"

#include <cmath>
#include <numbers>

namespace Quellmark {

CombatVfxBinder::CombatVfxBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                                 Contracts::IVfxService* vfxService, const BoardBounds& boardBounds,
                                 const ILocalizationService* localizationService,
                                 Contracts::IDamageTextService* damageTextService)
    : _messageBroker(messageBroker)
    , _vfxService(vfxService)
    , _damageTextService(damageTextService)
    , _localizationService(localizationService)
    , _boardBounds(boardBounds)
{
    _messageBroker.Subscribe<PlayerDamagedMessage>({this, &CombatVfxBinder::OnPlayerDamaged});
    _messageBroker.Subscribe<BunkerShieldAbsorbedMessage>({this, &CombatVfxBinder::OnShieldAbsorbed});
    _subscribed = true;
}

CombatVfxBinder::~CombatVfxBinder()
{
    Dispose();
    _lifetime.End();
}

void CombatVfxBinder::Dispose()
{
    // The exchange clears the flag as it reads it, so a second call, such as the destructor's
    // after an explicit Dispose, does nothing.
    if (!std::exchange(_subscribed, false))
        return;
    _messageBroker.Unsubscribe<PlayerDamagedMessage>(this);
    _messageBroker.Unsubscribe<BunkerShieldAbsorbedMessage>(this);
}

void CombatVfxBinder::OnPlayerDamaged(const PlayerDamagedMessage& message)
{
    SpawnCrackTowards(message.AttackerPosition);
    // Only a blow stopped by invincibility gets its number here; for other damage this handler
    // shows just the crack.
    if (message.IsInvincibleBlocked && _damageTextService)
        _damageTextService->ShowDamageText(message.Damage, message.AttackerPosition, FloatingTextStyle::CriticalDamage);
}

void CombatVfxBinder::OnShieldAbsorbed(const BunkerShieldAbsorbedMessage& message)
{
    SpawnCrackTowards(message.AttackerPosition);
    if (_damageTextService && _localizationService)
        _damageTextService->ShowLabel(_localizationService->Get(FloatingTextLabels::BunkerShieldBlockKey),
                                      message.AttackerPosition, FloatingTextStyle::Immune);
}

void CombatVfxBinder::SpawnCrackTowards(Engine::Vector2 attackerPosition)
{
    if (!_vfxService)
        return;
    const Engine::Vector2 center = _boardBounds.PlayerPosition();
    Engine::Vector2 toward{attackerPosition.X - center.X, attackerPosition.Y - center.Y};
    // An attacker within 0.01 units of the centre gives no usable direction. Straight up is used
    // instead, which also keeps the division by length below away from zero.
    if (toward.X * toward.X + toward.Y * toward.Y <= 0.0001f)
        toward = {0, 1};
    const float length = std::sqrt(toward.X * toward.X + toward.Y * toward.Y);
    const Engine::Vector2 unit{toward.X / length, toward.Y / length};
    const float angle = std::atan2(toward.Y, toward.X) * 180.0f / std::numbers::pi_v<float>;
    // Longer than a string holds in place: made once, not at every hit.
    static const std::string key(PlayerHitVfxKey);
    // The crack sits on a circle around the bunker, turned so that its up axis points outwards.
    // With the centre at (0, 0) and the attacker at (3, 4), the unit vector is (0.6, 0.8), the
    // position (0.84, 1.12) and the rotation about 53.1 - 90 = -36.9 degrees.
    _vfxService->SpawnEffect({center.X + unit.X * PlayerHitVfxRadius, center.Y + unit.Y * PlayerHitVfxRadius}, key, 1,
                             angle - YForwardCorrectionDeg);
}

} // namespace Quellmark
