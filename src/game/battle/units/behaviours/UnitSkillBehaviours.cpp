/*
 * Assembles the list of factories from which the unit service gets its skill behaviours. Nothing
 * is constructed here: each factory waits for a skill engine and then makes a new shared behaviour
 * from that engine and the services it captured. The factories capture by value, yet the bundle
 * holds references and pointers, so all copies lead to the same service objects, which must
 * outlive the factories and the behaviours made from them.
 */
#include "game/battle/units/behaviours/UnitSkillBehaviours.h"

#include "game/battle/units/behaviours/AssassinSkillBehaviour.h"
#include "game/battle/units/behaviours/DarkPriestBehaviour.h"
#include "game/battle/units/behaviours/KeycatBehaviour.h"
#include "game/battle/units/behaviours/RocketmanBehaviour.h"
#include "game/battle/units/behaviours/ScvMiningBehaviour.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/battle/units/behaviours/SnowbeeBehaviour.h"
#include "game/battle/units/behaviours/TorchBurnBehaviour.h"
#include "game/battle/units/behaviours/VoltmanChainLightningBehaviour.h"

namespace Quellmark {

// The bundle and the hit services are locals of this call, so a lambda that captured them by
// reference would dangle once the list is returned. The order of the calls below is the order of
// the returned list.
std::vector<UnitServiceDependencies::BehaviourFactory> BuildUnitSkillBehaviours(UnitSkillBehaviourServices s)
{
    // Groups what a hit needs for the behaviours that deal damage themselves. Combat is a
    // reference and always present, while the damage texts and relics may be null; UnitSkillHits
    // copes with a null relic service by using a multiplier of 1.
    const UnitHitServices hits{s.Combat, s.DamageTexts, s.Relics};
    std::vector<UnitServiceDependencies::BehaviourFactory> factories;
    // Takes the engine only to match the factory signature; this behaviour is built from services
    // alone.
    factories.emplace_back([s](IUnitSkillEngine&) {
        return std::make_shared<GuardianShieldBehaviour>(s.Session, s.SessionCommands, s.Vfx, s.Board);
    });
    factories.emplace_back(
        [hits, s](IUnitSkillEngine& engine) { return std::make_shared<OrbitStunBehaviour>(engine, hits, s.Debuffs); });
    // Captures nothing, since the engine is all that this behaviour is given.
    factories.emplace_back(
        [](IUnitSkillEngine& engine) { return std::make_shared<PercentCurrentHpAoEBehaviour>(engine); });
    factories.emplace_back([hits, s](IUnitSkillEngine& engine) {
        return std::make_shared<BerserkerAttackBehaviour>(engine, hits, s.Vfx);
    });
    factories.emplace_back([](IUnitSkillEngine& engine) { return std::make_shared<MedicHealBehaviour>(engine); });
    // The session is passed on as the reference held in the bundle, so the behaviour is handed the
    // live session and not a snapshot.
    factories.emplace_back([hits, s](IUnitSkillEngine& engine) {
        return std::make_shared<SkillConsumeExplosionBehaviour>(engine, s.Session, hits);
    });
    factories.emplace_back([hits, s](IUnitSkillEngine& engine) {
        return std::make_shared<AssassinSkillBehaviour>(engine, s.Configs, hits, s.Projectiles, s.Vfx, s.ShadowClones,
                                                        s.Traits);
    });
    factories.emplace_back([s](IUnitSkillEngine& engine) {
        return std::make_shared<VoltmanChainLightningBehaviour>(engine, s.UnitCollection);
    });
    // Services structs are filled by designated initializers, whose names must follow the order in
    // which the struct declares its members; reordering them here or there stops the build.
    factories.emplace_back([s](IUnitSkillEngine& engine) {
        return std::make_shared<SnowbeeBehaviour>(engine, SnowbeeBehaviour::Services{.Rng = s.Rng,
                                                                                     .Board = s.Board,
                                                                                     .UnitCollection = s.UnitCollection,
                                                                                     .MessageBroker = s.MessageBroker});
    });
    // Debuffs and effects may each be null. Without debuffs the flames deal damage but do not
    // burn; without effects the cast falls back to a fixed capsule and one tick carrying the full
    // damage.
    factories.emplace_back([hits, s](IUnitSkillEngine& engine) {
        return std::make_shared<TorchBurnBehaviour>(engine, hits, s.Debuffs, s.Vfx);
    });
    factories.emplace_back([s](IUnitSkillEngine& engine) {
        return std::make_shared<ScvMiningBehaviour>(
            engine, ScvMiningBehaviour::Services{.Commands = s.SessionCommands,
                                                 .Rng = s.Rng,
                                                 .MessageBroker = s.MessageBroker,
                                                 .Vfx = s.Vfx,
                                                 .UnitCollection = s.UnitCollection,
                                                 .Gacha = s.Gacha,
                                                 .SummonProbability = s.SummonProbability,
                                                 .UnitUpgrades = s.UnitUpgrades});
    });
    // Session is wanted as a pointer here. The bundle's member is a reference, so its address is
    // that of the session itself and not of something inside the lambda's copy, and it stays valid
    // after the factory is gone.
    factories.emplace_back([s](IUnitSkillEngine& engine) {
        return std::make_shared<DarkPriestBehaviour>(engine,
                                                     DarkPriestBehaviour::Services{.Rng = s.Rng,
                                                                                   .MessageBroker = s.MessageBroker,
                                                                                   .Debuffs = s.Debuffs,
                                                                                   .Vfx = s.Vfx,
                                                                                   .Session = &s.Session,
                                                                                   .UnitCollection = s.UnitCollection,
                                                                                   .SkillCollection = s.SkillCollection,
                                                                                   .VoidSpawns = s.VoidSpawns});
    });
    factories.emplace_back([s](IUnitSkillEngine& engine) {
        return std::make_shared<RocketmanBehaviour>(engine,
                                                    RocketmanBehaviour::Services{.Rng = s.Rng,
                                                                                 .Board = s.Board,
                                                                                 .Relics = s.Relics,
                                                                                 .MessageBroker = s.MessageBroker,
                                                                                 .Traits = s.Traits});
    });
    // The hit services travel inside the Services struct here instead of as a separate constructor
    // argument.
    factories.emplace_back([hits, s](IUnitSkillEngine& engine) {
        return std::make_shared<KeycatBehaviour>(engine, KeycatBehaviour::Services{.Configs = s.Configs,
                                                                                   .Hits = hits,
                                                                                   .Rng = s.Rng,
                                                                                   .MessageBroker = s.MessageBroker,
                                                                                   .Traits = s.Traits,
                                                                                   .Vfx = s.Vfx});
    });
    return factories;
}

} // namespace Quellmark
