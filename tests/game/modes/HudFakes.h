/*
 * Gives battle HUD tests a clock and an enemy lookup that they can steer and inspect through
 * public members. HeldTime moves the speed step and notes who holds a pause, but holding one does
 * not switch the observable paused flag. BoardOfBosses hands out the same shared model that the
 * test got from Add, so a change the test makes to it is what the HUD sees.
 */
#pragma once

#include "framework/data/ObservableField.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/platform/time/IGameTimeService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

// What the modes' HUD tests stand in for: the battle's speed and pauses, and a board of bosses.
namespace Testing {

// Battle speed with the steps the test allows, and the owners of the pauses it holds.
class HeldTime final : public Quellmark::IGameTimeService
{
public:
    Tavrik::DataExtensions::ObservableField<float>& SpeedMultiplier() override { return _multiplier; }
    Tavrik::DataExtensions::ObservableField<std::int32_t>& SpeedStepIndex() override { return _step; }
    Tavrik::DataExtensions::ObservableField<bool>& IsPaused() override { return _paused; }
    std::int32_t SpeedStepCount() const override { return 2; }
    std::int32_t MaxAllowedStepIndex() const override { return MaxAllowed; }
    void SetSpeedStep(std::int32_t index) override { _step.SetValue(index); }
    // Wraps to 0 at the allowed limit: with MaxAllowed at 1 the steps go 0, 1, 0. The comparison
    // also catches a step that SetSpeedStep put above the limit.
    void CycleSpeed() override { _step.SetValue(_step.Value() >= MaxAllowed ? 0 : _step.Value() + 1); }
    void RefreshSpeedLimit() override {}
    void SetGameplayActive(bool) override {}
    void PromoteToMaxAllowed() override {}
    void RequestPause(const void* key) override
    {
        // The set keeps a key once however often it is requested, while the counter goes up on
        // each call.
        pauses.insert(key);
        ++requests;
    }
    void ReleasePause(const void* key) override
    {
        pauses.erase(key);
        ++releases;
    }
    void ReleaseAllPauses() override { pauses.clear(); }

    std::int32_t MaxAllowed = 1;
    std::set<const void*> pauses;
    int requests = 0;
    int releases = 0;

private:
    Tavrik::DataExtensions::ObservableField<float> _multiplier{1};
    Tavrik::DataExtensions::ObservableField<std::int32_t> _step{0};
    Tavrik::DataExtensions::ObservableField<bool> _paused{false};
};

class BoardOfBosses final : public Quellmark::Contracts::IEnemyLookup
{
public:
    std::shared_ptr<Quellmark::EnemyModel> FindEnemyModel(std::int32_t instanceId) const override
    {
        const auto found = enemies.find(instanceId);
        return found == enemies.end() ? nullptr : found->second;
    }
    std::shared_ptr<Quellmark::EnemyModel> Add(std::int32_t instanceId, std::int64_t hp)
    {
        Quellmark::ScaledEnemyData data;
        data.ConfigId = 900;
        data.Hp = hp;
        data.IsBoss = true;
        auto boss = std::make_shared<Quellmark::EnemyModel>(data);
        boss->InstanceId = instanceId;
        // Adding an id again replaces the boss in the lookup; holders of the earlier model keep
        // it.
        enemies[instanceId] = boss;
        return boss;
    }
    std::map<std::int32_t, std::shared_ptr<Quellmark::EnemyModel>> enemies;
};

} // namespace Testing
