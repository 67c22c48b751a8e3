#pragma once

#include "game/data/types/SkillId.h"

namespace Quellmark {

struct AttackContext;
struct ConeArea;

// The shape of what one firing of a skill does. One pattern object serves every skill whose row names
// it; work that outlives a firing is kept per skill.
class IAttackPattern
{
public:
    virtual ~IAttackPattern() = default;

    // True when the firing took place (something launched, spawned, hit or queued); false leaves the
    // skill's cooldown at 0 so that it tries again next frame.
    virtual bool Execute(const AttackContext& context) = 0;
    virtual bool IsPersistent() const = 0;
    // True when a firing strikes only a targetable enemy within its range of where it fires, and fails
    // without changing or drawing anything while none stands there: such a firing is not prepared then.
    virtual bool StrikesOnlyInRange() const { return false; }
};

// A standing effect, switched on while its skill is held instead of firing on a cooldown.
class IPersistentAttackPattern : public IAttackPattern
{
public:
    virtual void ActivatePersistent(const AttackContext& context) = 0;
    // Every frame, with a context built for this frame.
    virtual void UpdatePersistent(const AttackContext& context, float deltaTime) = 0;
    virtual void DeactivatePersistent() = 0;
};

// A pattern that goes on working for several frames after a firing.
class ITickableAttackPattern
{
public:
    virtual ~ITickableAttackPattern() = default;

    virtual void Tick(float deltaTime) = 0;
    // Drops every queued piece of work; one asked for during the pattern's own update waits for its end.
    virtual void ResetPendingState() = 0;
    virtual void RemoveSkillPending(SkillId skillId) = 0;
};

// A pattern whose launched objects the enemies' projectile destruction can remove.
class ILaunchedProjectilePurgeTarget
{
public:
    virtual ~ILaunchedProjectilePurgeTarget() = default;

    // How many it removed.
    virtual int PurgeLaunchedInCone(const ConeArea& area) = 0;
};

} // namespace Quellmark
