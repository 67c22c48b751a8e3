/*
 * Builds the sub-skill handlers and message binders of a battle from one bundle of services.
 * Handlers go to the registry, while binders, which live by their subscriptions, go into the
 * returned list. Optional services arrive as null pointers: some decide whether an object is made
 * at all, others are passed on unchecked. A few objects hold a bare pointer to a handler made
 * earlier, so both the order of creation and the handlers' lifetime matter.
 */
#include "game/battle/units/subskills/UnitSubSkillHandlers.h"

#include "game/battle/units/ISubSkillRegistry.h"
#include "game/battle/units/subskills/AssassinSubSkillHandlers.h"
#include "game/battle/units/subskills/BerserkerSubSkillHandlers.h"
#include "game/battle/units/subskills/GuardianSubSkillHandlers.h"
#include "game/battle/units/subskills/MedicSubSkillHandlers.h"
#include "game/battle/units/subskills/ScvSubSkillHandlers.h"
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"
#include "game/battle/units/subskills/UnitElementUpgradeBonusBinder.h"

namespace Quellmark {

std::vector<std::shared_ptr<void>> RegisterUnitSubSkills(ISubSkillRegistry& registry, const UnitSubSkillServices& s)
{
    std::vector<std::shared_ptr<void>> binders;
    // These point at the services themselves and not at the bundle, so the bundle may go after the
    // call but the services may not.
    auto* rng = &s.Rng;
    auto* units = &s.Units;
    const auto* collection = &s.UnitCollection;
    const auto* configs = &s.Configs;
    auto* broker = &s.MessageBroker;
    const auto* rows = s.PlainRows;

    // The handler keeps the zone service as a reference, so it cannot be made without one.
    if (s.GroundZones)
    {
        // Shared between the registry and the entry added to the binders. That entry's deleter
        // captures its own shared pointer, so the handler is still alive when Dispose runs, even
        // if nobody else holds it by then.
        auto fireZone = std::make_shared<BrownBearFireZoneHandler>(s.GroundZones, &s.Board, broker, s.Traits);
        registry.Register(fireZone);
        // The registry may outlive the broker; the handler's subscription ends with the binders.
        binders.push_back(std::shared_ptr<void>(fireZone.get(), [fireZone](void*) { fireZone->Dispose(); }));
    }
    registry.Register(std::make_shared<GuardianShieldGrantHandler>(rng, units, collection, configs, rows));
    auto battleForm = std::make_shared<GuardianBattleFormHandler>(rng, units, collection, configs, s.Traits);
    registry.Register(battleForm);
    // Only the debuff service decides here; Vfx and the plain rows may still be null.
    if (s.Debuffs)
        binders.push_back(std::make_shared<GuardianShieldKnockbackBinder>(broker, units, s.Debuffs, &s.EnemySpawner,
                                                                          &s.Board, configs, s.Vfx, rows));
    // The binder gets a bare pointer that does not keep the battle form handler alive, so the
    // registry's share has to last at least as long as the binder.
    binders.push_back(std::make_shared<GuardianBattleFormShieldBinder>(broker, units, configs, battleForm.get(), rows));
    if (s.Commands)
        registry.Register(std::make_shared<ScvGasMiningHandler>(rng, s.Commands, s.UnitUpgrades, s.Vfx));
    registry.Register(std::make_shared<TorchSteampackHandler>(rng, units, collection, configs, rows, s.MatchedWeapons));
    if (s.Shurikens)
        registry.Register(
            std::make_shared<AssassinSpinningShurikenHandler>(s.Shurikens, &s.EnemySpawner, s.MatchedWeapons));
    registry.Register(std::make_shared<AssassinTripleThrowHandler>(rng, units, collection, configs, rows));
    // Made before the bunker heal handler, which takes a bare pointer to it; the two must be
    // dropped together or the heal handler first.
    auto manaRestore =
        std::make_shared<MedicUnitManaRestoreHandler>(rng, units, collection, configs, broker, s.RowOverrides);
    registry.Register(manaRestore);
    registry.Register(
        std::make_shared<MedicBunkerHealHandler>(rng, units, collection, s.ModuleDamage, manaRestore.get()));
    registry.Register(std::make_shared<MedicBlindHandler>(rng, units, collection));
    registry.Register(std::make_shared<MedicWoundInfectionHandler>(rng, units));
    if (s.UnitUpgrades)
        binders.push_back(
            std::make_shared<MedicInGameUpgradeBonusBinder>(broker, units, s.UnitUpgrades, configs, s.RowOverrides));
    if (s.ElementUpgrades)
        binders.push_back(
            std::make_shared<UnitElementUpgradeBonusBinder>(broker, units, s.ElementUpgrades, configs, s.RowOverrides));
    // Registered even when UnitUpgrades is null, unlike the medic's upgrade binder above.
    registry.Register(std::make_shared<BerserkerRagnarokHandler>(rng, units, s.UnitUpgrades));
    registry.Register(std::make_shared<BerserkerBunkerEmpowerHandler>(units, &s.Session));
    registry.Register(std::make_shared<BerserkerTapDancerHandler>(units));
    registry.Register(std::make_shared<MindControlProcHandler>(rng, units));
    return binders;
}

} // namespace Quellmark
