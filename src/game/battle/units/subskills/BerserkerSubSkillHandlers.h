#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <map>

namespace Quellmark {

class IInGameUnitUpgradeService;
class IUnitService;
class PlayerModel;

// A chance on cast to throw the berserker into a berserk: faster steps and mana, more so with each
// in-battle unit upgrade level. No new roll while a berserk runs.
class BerserkerRagnarokHandler final : public ISubSkillHandler
{
public:
    BerserkerRagnarokHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                             const IInGameUnitUpgradeService* upgradeService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IInGameUnitUpgradeService* _upgradeService;
};

// Every frame: the more health the bunker has lost, the faster the berserker moves and fills its mana.
class BerserkerBunkerEmpowerHandler final : public ISubSkillHandler
{
public:
    BerserkerBunkerEmpowerHandler(IUnitService* unitService, IGameSessionModel* gameSession);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return true; }
    bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return false; }
    void OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float deltaTime) override;

    // 1 at full health, 1 + FloatParam1 at none, never above FloatParam2 when that is set.
    static float ResolveMultiplier(const PlayerModel& player, const UnitSubSkillConfig& config);

private:
    IUnitService& _unitService;
    IGameSessionModel& _gameSession;
};

// Casts in quick succession stack a move-speed and mana bonus; the series lapses when the window
// after a cast runs out, or when it has run its longest time.
class BerserkerTapDancerHandler final : public ISubSkillHandler, public ISubSkillSessionState
{
public:
    struct TapDancerState
    {
        std::int32_t Stack = 0;
        float WindowRemaining = 0;
        float SessionElapsed = 0;
    };

    explicit BerserkerTapDancerHandler(IUnitService* unitService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return true; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float deltaTime) override;
    void ResetSession() override;

    std::int32_t GetStack(std::int32_t unitConfigId) const;
    // What is left of the series, 0..1 of the window: sizes the unit's effect.
    static float ComputeDurationRemainingRate(const TapDancerState& state, const UnitSubSkillConfig& config);

private:
    IUnitService& _unitService;
    std::map<std::int32_t, TapDancerState> _stateByUnitConfigId;
};

} // namespace Quellmark
