#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/units/ISubSkillRegistry.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/ICombatSessionCleanup.h"
#include "game/data/configs/UnitConfigs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

class ISubSkillSessionState;

// Runs a unit's unlocked sub-skills, in the order the unit gained them, through the one handler held
// for each id: on every cast of its main skill, and every frame for the handlers that tick. A cast
// rule that triggers is announced with UnitSubSkillProcMessage, which the combat log shows.
class SubSkillRegistry final : public ISubSkillRegistry, public ICombatSessionCleanup
{
public:
    SubSkillRegistry(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                     const IUnitSubSkillStatsResolver* statsResolver,
                     Tavrik::Services::IMessageBrokerService* messageBroker);

    void Register(std::shared_ptr<ISubSkillHandler> handler) override;
    void DispatchOnCast(IUnitSubSkillContext& unit) override;
    void DispatchTick(IUnitSubSkillContext& unit, float deltaTime) override;

    void CleanupSession() override;
    std::string_view CleanupName() const override { return "SubSkillRegistry"; }

private:
    struct Entry
    {
        std::int32_t Id = 0;
        std::shared_ptr<ISubSkillHandler> Handler;
    };

    ISubSkillHandler* Find(std::int32_t subSkillId) const;
    std::optional<UnitSubSkillConfig> TryGetConfig(std::int32_t subSkillId) const;

    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const IUnitSubSkillStatsResolver* _statsResolver;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    std::vector<Entry> _handlers;
    std::vector<std::shared_ptr<ISubSkillHandler>> _sessionStateHandlers;
};

} // namespace Quellmark
