#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quellmark {
struct RelicProcMessage;
struct StageBoxAcquiredMessage;
struct UnitSubSkillProcMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

class CombatLogView;

// Turns relic triggers, unit sub-skill procs and stage-box drops into lines of a combat log view. A
// relic or sub-skill that fires again within SameLogCooldownSeconds of real time writes no second
// line, and each built line is kept for the controller's life. The HUDs make one when they open and
// dispose it when they close. Without a relic service no relic line is written.
class CombatLogController final
{
public:
    static constexpr float SameLogCooldownSeconds = 0.6f;
    static constexpr std::string_view LogFormat = "[<color=#28FFAB>{0}</color>] : {1}";
    static constexpr std::string_view UnitLogFormat = "[<color=#FFB040>{0}</color>] : {1}";

    CombatLogController(Tavrik::Services::IMessageBrokerService& broker, Contracts::IRelicService* relics,
                        ILocalizationService& localization, Tavrik::DataExtensions::IConfigsProvider& configs,
                        Engine::Handle<CombatLogView> view);
    ~CombatLogController();
    CombatLogController(const CombatLogController&) = delete;
    CombatLogController& operator=(const CombatLogController&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    // The localization key of a relic's line, or none for a relic that writes no line.
    static std::optional<std::string_view> RelicLogKey(std::int32_t relicId);

private:
    using TimingMap = std::unordered_map<std::int32_t, float>;

    void OnRelicProc(const RelicProcMessage& message);
    void OnUnitSubSkillProc(const UnitSubSkillProcMessage& message);
    void OnStageBoxAcquired(const StageBoxAcquiredMessage& message);
    std::optional<std::string> GetLogText(std::int32_t relicId);
    std::optional<std::string> GetUnitLogText(std::int32_t unitConfigId, std::int32_t subSkillId);
    std::string ResolveSubSkillDisplayName(std::int32_t subSkillId);
    void BuildArkCardNameKeys();
    void TryPush(TimingMap& timings, std::int32_t key, const std::optional<std::string>& line);

    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IRelicService* _relics;
    ILocalizationService& _localization;
    Tavrik::DataExtensions::IConfigsProvider& _configs;
    Engine::Handle<CombatLogView> _view;

    std::unordered_map<std::int32_t, std::string> _textCache;
    TimingMap _lastLogTime;
    std::unordered_map<std::int32_t, std::optional<std::string>> _unitTextCache;
    TimingMap _unitLastLogTime;
    std::optional<std::unordered_map<std::int32_t, std::string>> _arkCardNameKeys;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
