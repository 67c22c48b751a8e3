/*
 * Builds a runtime for each equipped weapon at the start of a run, ticks them and ends them
 * together. StartCombat fills two views of the same shared objects: _active, packed for ticking
 * and cooldown changes, and _bySlot, with gaps, for the slot queries. Update marks itself as busy,
 * and StopCombat then only leaves a request that is carried out as the update returns. StopNow is
 * the one place that empties both views and calls OnRunEnd.
 */
#include "game/battle/weapons/AncientWeaponCombatService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/weapons/IAncientWeaponRuntime.h"
#include "game/battle/weapons/runtimes/AegisRuntime.h"
#include "game/battle/weapons/runtimes/CollectorRuntime.h"
#include "game/battle/weapons/runtimes/MicroRuntime.h"
#include "game/battle/weapons/runtimes/MonochromeRuntime.h"
#include "game/battle/weapons/runtimes/OmegaRuntime.h"
#include "game/battle/weapons/runtimes/OverdriveRuntime.h"
#include "game/battle/weapons/runtimes/PrismRuntime.h"
#include "game/battle/weapons/runtimes/UnitMatchedWeaponRuntime.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/AncientWeaponFeature.h"

namespace Quellmark {

namespace {

// A table that ships without rows reads as missing: missing means no row.
template <typename Row>
std::optional<Row> FindRow(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t id)
{
    // A missing provider counts as a missing row too. Exceptions other than KeyNotFoundError still
    // reach the caller.
    if (!configs)
        return std::nullopt;
    try
    {
        return configs->TryGetConfig<Row>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

} // namespace

AncientWeaponCombatService::AncientWeaponCombatService(const AncientWeaponRuntimeContext& context)
{
    if constexpr (AncientWeaponFeature::Enabled)
        _context = context;
}

AncientWeaponCombatService::~AncientWeaponCombatService() = default;

// Needs a filled _context, which StartCombat checks before calling. A null result means that the
// slot stays empty for this run.
std::shared_ptr<IAncientWeaponRuntime> AncientWeaponCombatService::CreateRuntime(std::int32_t weaponId,
                                                                                 bool passiveOnly) const
{
    const auto& context = *_context;
    const auto row = FindRow<AncientWeaponListConfig>(context.Configs, weaponId);
    // A weapon without a row gets 0 here and can still be built by its id below, unless
    // passiveOnly is set.
    const std::int32_t matchedUnit = row ? row->MatchedUnitId : 0;
    // A passive run keeps only the weapons matched to a unit: with MatchedUnitId 0 the weapon is
    // left out, with 7 it goes on to the unit check.
    if (passiveOnly && matchedUnit <= 0)
        return nullptr;
    // The match wins over the id: a matched weapon whose unit has no row gets no runtime, even if
    // its id appears in the switch.
    if (matchedUnit > 0)
    {
        if (!FindRow<UnitConfig>(context.Configs, matchedUnit))
            return nullptr;
        return std::make_shared<UnitMatchedWeaponRuntime>(weaponId, matchedUnit, context);
    }
    switch (weaponId)
    {
    case PrismRuntime::Id: return std::make_shared<PrismRuntime>(weaponId, context);
    case CollectorRuntime::Id: return std::make_shared<CollectorRuntime>(weaponId, context);
    case OverdriveRuntime::Id: return std::make_shared<OverdriveRuntime>(weaponId, context);
    case MonochromeRuntime::Id: return std::make_shared<MonochromeRuntime>(weaponId, context);
    case MicroRuntime::Id: return std::make_shared<MicroRuntime>(weaponId, context);
    case OmegaRuntime::Id: return std::make_shared<OmegaRuntime>(weaponId, context);
    case AegisRuntime::Id: return std::make_shared<AegisRuntime>(weaponId, context);
    default: return nullptr;
    }
}

void AncientWeaponCombatService::StartCombat(bool passiveOnly)
{
    // Outside an update this ends the previous run first; otherwise the new runtimes would be
    // added behind the old ones and both would tick.
    StopCombat();
    if (!_context)
        return;
    // The weapon service is bound after the battle's services; it is found at the first run.
    if (!_context->Weapons)
        if (auto weapons = Tavrik::Services::MainInstaller::TryResolve<Contracts::IAncientWeaponService>())
            _context->Weapons = weapons->get();
    // If the lookup found nothing, no run begins and _running stays false; the next start looks
    // again.
    if (!_context->Weapons)
        return;
    for (std::int32_t slot = 0; slot < Slots; ++slot)
    {
        const std::int32_t weaponId = _context->Weapons->GetSlotWeaponId(slot);
        if (weaponId <= 0)
            continue;
        auto runtime = CreateRuntime(weaponId, passiveOnly);
        if (!runtime)
            continue;
        // Runs before the runtime is listed, so a cooldown change triggered from inside it does
        // not reach this runtime yet.
        runtime->OnRunStart();
        _active.push_back(runtime);
        // With slots 0 and 2 equipped, _active holds two entries while _bySlot[1] stays null.
        _bySlot[static_cast<std::size_t>(slot)] = std::move(runtime);
    }
    _running = !_active.empty();
}

void AncientWeaponCombatService::Update(float deltaTime)
{
    // A nested call from inside a tick is ignored; it would tick weapons twice and clear the busy
    // flag under the outer loop.
    if (!_running || _updating)
        return;
    _updating = true;
    // The destructor does the closing work on every way out, exceptions included. It clears
    // _updating first, so a StopCombat called from OnRunEnd acts directly. OnRunEnd must not throw
    // here, since an exception leaving a destructor ends the program.
    struct EndOfUpdate
    {
        AncientWeaponCombatService& Service;
        ~EndOfUpdate()
        {
            Service._updating = false;
            if (Service._stopPending)
                Service.StopNow();
        }
    } endOfUpdate{*this};
    // A weapon's hit may end the run; the stop then waits for this loop, which leaves at once.
    for (std::size_t i = 0; i < _active.size() && !_stopPending; ++i)
    {
        // The local copy keeps the runtime alive for its whole tick. If the first of three weapons
        // asks for a stop, the other two are not ticked, but all three get OnRunEnd.
        const auto runtime = _active[i];
        runtime->Tick(deltaTime);
    }
}

void AncientWeaponCombatService::StopCombat()
{
    if (_updating)
    {
        _stopPending = true;
        return;
    }
    StopNow();
}

void AncientWeaponCombatService::StopNow()
{
    _stopPending = false;
    // The list is moved out and all state reset before any OnRunEnd runs. A callback then sees a
    // stopped service, and a further stop finds nothing to end a second time.
    auto ending = std::move(_active);
    _active.clear();
    _bySlot = {};
    _running = false;
    for (const auto& runtime : ending)
        runtime->OnRunEnd();
}

void AncientWeaponCombatService::ResetAllCooldowns()
{
    for (const auto& runtime : _active)
        runtime->ResetCooldown();
}

void AncientWeaponCombatService::ReduceAllCooldowns(float seconds)
{
    // Zero and negative amounts are dropped, so a reduction cannot lengthen a cooldown.
    if (seconds <= 0)
        return;
    for (const auto& runtime : _active)
        runtime->ReduceCooldown(seconds);
}

std::optional<Contracts::AncientWeaponHudState>
AncientWeaponCombatService::TryGetSlotHudState(std::int32_t slotIndex) const
{
    const auto* runtime = SlotRuntime(slotIndex);
    if (!runtime)
        return std::nullopt;
    return Contracts::AncientWeaponHudState{.WeaponId = runtime->WeaponId(),
                                            .CooldownRatio01 = runtime->CooldownRatio01(),
                                            .IsActive = runtime->IsActive(),
                                            .BadgeKind = runtime->BadgeKind(),
                                            .BadgeValue = runtime->BadgeValue()};
}

const IAncientWeaponRuntime* AncientWeaponCombatService::SlotRuntime(std::int32_t slotIndex) const
{
    // Checked before the cast, because a negative slot would become a huge index.
    if (slotIndex < 0 || slotIndex >= Slots)
        return nullptr;
    // The array keeps ownership; the pointer must not be held past the end of the run.
    return _bySlot[static_cast<std::size_t>(slotIndex)].get();
}

} // namespace Quellmark
