#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/battle/core/IDisposable.h"
#include "game/contracts/GameForward.h"

#include <string_view>

namespace Quellmark {

class BoardBounds;
struct PlayerDamagedMessage;
struct BunkerShieldAbsorbedMessage;

// Shows the bunker's hits: bound so that it lives as long as the battle's services; it has no
// operations of its own.
class ICombatVfxBinder : public IDisposable
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICombatVfxBinder> Declared{"Quellmark.Battle",
                                                                                  "ICombatVfxBinder"};
};

// Turns the bunker's damage messages into a crack on the bunker's rim towards the attacker, and a
// floating text at the attacker for a blow that the bunker ignored or its shield absorbed.
class CombatVfxBinder final : public ICombatVfxBinder
{
public:
    static constexpr std::string_view PlayerHitVfxKey = "VFX_Bunker_Crack";
    static constexpr float PlayerHitVfxRadius = 1.4f;
    // The crack's picture points along its local up axis.
    static constexpr float YForwardCorrectionDeg = 90;

    // Each service but the broker and the board may be absent; what it would show is then skipped.
    CombatVfxBinder(Tavrik::Services::IMessageBrokerService& messageBroker, Contracts::IVfxService* vfxService,
                    const BoardBounds& boardBounds, const ILocalizationService* localizationService,
                    Contracts::IDamageTextService* damageTextService);
    ~CombatVfxBinder() override;

    void Dispose() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnPlayerDamaged(const PlayerDamagedMessage& message);
    void OnShieldAbsorbed(const BunkerShieldAbsorbedMessage& message);
    void SpawnCrackTowards(Engine::Vector2 attackerPosition);

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IVfxService* _vfxService;
    Contracts::IDamageTextService* _damageTextService;
    const ILocalizationService* _localizationService;
    const BoardBounds& _boardBounds;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
