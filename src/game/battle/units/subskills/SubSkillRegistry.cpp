/*
 * Maps sub-skill ids to handlers and runs those that a unit has unlocked. A dispatch walks the
 * unit's unlocked ids, finds the handler, fetches the current row and passes both on; an id
 * without a handler or a row is skipped. Handlers with per-run state are also kept in a second
 * list, which CleanupSession walks. The registrations themselves survive the cleanup.
 */
#include "game/battle/units/subskills/SubSkillRegistry.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/data/messages/SkillMessages.h"

#include <algorithm>

namespace Quellmark {

SubSkillRegistry::SubSkillRegistry(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                   const IUnitSubSkillStatsResolver* statsResolver,
                                   Tavrik::Services::IMessageBrokerService* messageBroker)
    : _configsProvider(configsProvider)
    , _statsResolver(statsResolver)
    , _messageBroker(messageBroker)
{}

// The last registration for an id wins and takes over the place of the earlier one. Registering
// the same object again does not add it twice to the session list, so it is reset once per
// cleanup.
void SubSkillRegistry::Register(std::shared_ptr<ISubSkillHandler> handler)
{
    if (!handler)
        return;
    const auto id = handler->SubSkillId();
    const auto same = std::find_if(_handlers.begin(), _handlers.end(), [id](const Entry& e) { return e.Id == id; });
    if (same != _handlers.end())
        same->Handler = handler;
    else
        _handlers.push_back({id, handler});
    // A replaced handler keeps its place here: its per-run state is still forgotten at the run's end.
    if (dynamic_cast<ISubSkillSessionState*>(handler.get()) &&
        std::find(_sessionStateHandlers.begin(), _sessionStateHandlers.end(), handler) == _sessionStateHandlers.end())
        _sessionStateHandlers.push_back(std::move(handler));
}

ISubSkillHandler* SubSkillRegistry::Find(std::int32_t subSkillId) const
{
    for (const auto& entry : _handlers)
        if (entry.Id == subSkillId)
            return entry.Handler.get();
    return nullptr;
}

// The resolver's answer is final: when it has no row, the table is not asked and the sub-skill is
// skipped.
std::optional<UnitSubSkillConfig> SubSkillRegistry::TryGetConfig(std::int32_t subSkillId) const
{
    if (_statsResolver)
        return _statsResolver->TryGetEffective(subSkillId);
    return _configsProvider.TryGetConfig<UnitSubSkillConfig>(subSkillId);
}

void SubSkillRegistry::DispatchOnCast(IUnitSubSkillContext& unit)
{
    // Held by value: a handler may refresh the unit's stats, which replaces the set.
    const auto unlocked = unit.UnitStats().UnlockedSubSkills;
    if (!unlocked)
        return;
    for (const auto id : *unlocked)
    {
        auto* handler = Find(id);
        if (!handler)
            continue;
        const auto config = TryGetConfig(id);
        if (!config)
            continue;
        // The message goes out only when the handler reports that its rule triggered, and after
        // its effects have been applied. Without a broker the handlers still run.
        if (handler->OnMainSkillCast(unit, *config) && _messageBroker)
            _messageBroker->Publish(UnitSubSkillProcMessage{.UnitConfigId = unit.UnitConfigId(), .SubSkillId = id});
    }
}

void SubSkillRegistry::DispatchTick(IUnitSubSkillContext& unit, float deltaTime)
{
    // Copied for the same reason as in DispatchOnCast: the set has to outlive a stats refresh
    // inside the loop.
    const auto unlocked = unit.UnitStats().UnlockedSubSkills;
    if (!unlocked)
        return;
    for (const auto id : *unlocked)
    {
        // The tick test comes before the row look-up, which spares cast-only handlers that look-up
        // on every frame.
        auto* handler = Find(id);
        if (!handler || !handler->IsTickHandler())
            continue;
        if (const auto config = TryGetConfig(id))
            handler->OnTick(unit, *config, deltaTime);
    }
}

void SubSkillRegistry::CleanupSession()
{
    for (std::size_t i = 0; i < _sessionStateHandlers.size(); ++i)
        if (auto* state = dynamic_cast<ISubSkillSessionState*>(_sessionStateHandlers[i].get()))
            state->ResetSession();
}

} // namespace Quellmark
