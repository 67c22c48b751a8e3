/*
 * Adds up the damage and bunker bonuses of the frames whose effect counts and keeps the sums with
 * a list of what each frame gives. The getters call EnsureFresh first, which rebuilds everything
 * through Recompute when the dirty flag is set or the earliest expiry has been reached. A change
 * message only sets the flag, so several changes in a row cost one rebuild at the next read.
 */
#include "game/meta/profile/ProfileFrameEffectService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/ProfileCosmeticModel.h"

namespace Quellmark {

namespace {

// GetContributions returns a reference, so the empty answer needs an object that outlives the
// call.
const std::vector<Contracts::ProfileFrameEffectContribution> NoContributions;

std::vector<ProfileFrameConfig> FramesOrNone(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<ProfileFrameConfig>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

} // namespace

ProfileFrameEffectService::ProfileFrameEffectService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                     const IProfileCosmeticModel& model,
                                                     const Tavrik::Services::ITimeService& time,
                                                     Tavrik::Services::IMessageBrokerService& messageBroker)
    : _model(model)
    , _time(time)
    , _frames(FramesOrNone(configs))
{
    // The handler is bound to this object, whose lifetime token is ended in the destructor.
    messageBroker.Subscribe<ProfileFrameEffectChangedMessage>({this, &ProfileFrameEffectService::OnFrameEffectChanged});
}

ProfileFrameEffectService::~ProfileFrameEffectService()
{
    // Ended in the body, while all members still exist.
    _lifetime.End();
}

float ProfileFrameEffectService::GetDamageMultiplier()
{
    EnsureFresh();
    // The values are percentages and the result is a fraction: frames with 5 and 10 give 15 / 100
    // = 0.15, and no frame gives 0.
    return _damagePercentSum / 100.0f;
}

float ProfileFrameEffectService::GetBunkerHpPercent()
{
    EnsureFresh();
    return _bunkerHpSum;
}

// The list behind the reference is cleared and refilled by a later rebuild, so copy what must last
// beyond the next call.
const std::vector<Contracts::ProfileFrameEffectContribution>&
ProfileFrameEffectService::GetContributions(ProfileFrameEffectTarget target)
{
    EnsureFresh();
    switch (target)
    {
    case ProfileFrameEffectTarget::Damage: return _damageContributions;
    case ProfileFrameEffectTarget::BunkerHp: return _bunkerHpContributions;
    default: return NoContributions;
    }
}

// Asks the model afresh instead of using the kept sums; an id without a row is inactive.
bool ProfileFrameEffectService::IsEffectActive(std::int32_t frameId)
{
    for (const auto& frame : _frames)
        if (frame.Id == frameId)
            return HasActiveEffect(frame);
    return false;
}

bool ProfileFrameEffectService::HasActiveEffect(const ProfileFrameConfig& frame) const
{
    if (frame.EffectTarget == ProfileFrameEffectTarget::None || frame.EffectValue == 0.0f ||
        !_model.IsFrameOwned(frame.Id))
        return false;
    // A duration below one day means no time limit: owning the frame is enough.
    if (frame.EffectDurationDays < 1)
        return true;
    // A timed frame counts only with an expiry still ahead.
    return _model.IsFrameEffectActive(frame.Id);
}

void ProfileFrameEffectService::EnsureFresh()
{
    // MaxValue stands for no timed effect and is tested first to spare the clock read. At the
    // exact moment of expiry the sums already count as stale.
    if (!_dirty && (_nextExpiryUtc == Engine::DateTime::MaxValue() || _time.DateTimeUtcNow() < _nextExpiryUtc))
        return;
    Recompute();
}

void ProfileFrameEffectService::Recompute()
{
    _damageContributions.clear();
    _bunkerHpContributions.clear();
    _damagePercentSum = 0.0f;
    _bunkerHpSum = 0.0f;
    // Stays at MaxValue when no active frame is timed. With expiries at 10:00 and 12:00 it ends at
    // 10:00, and the rebuild at that time finds 12:00 as the next one.
    auto earliest = Engine::DateTime::MaxValue();
    for (const auto& frame : _frames)
    {
        if (!HasActiveEffect(frame))
            continue;
        if (frame.EffectDurationDays > 0)
            if (auto expiry = _model.TryGetFrameEffectExpiry(frame.Id); expiry && *expiry < earliest)
                earliest = *expiry;
        const Contracts::ProfileFrameEffectContribution contribution{
            .FrameId = frame.Id, .NameKey = frame.NameKey, .Value = frame.EffectValue};
        if (frame.EffectTarget == ProfileFrameEffectTarget::Damage)
        {
            _damagePercentSum += frame.EffectValue;
            _damageContributions.push_back(contribution);
        }
        else if (frame.EffectTarget == ProfileFrameEffectTarget::BunkerHp)
        {
            _bunkerHpSum += frame.EffectValue;
            _bunkerHpContributions.push_back(contribution);
        }
    }
    _nextExpiryUtc = earliest;
    _dirty = false;
}

void ProfileFrameEffectService::OnFrameEffectChanged(const ProfileFrameEffectChangedMessage&)
{
    _dirty = true;
}

} // namespace Quellmark
