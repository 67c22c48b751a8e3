#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <cstdint>

// Three relic effects of a battle, each a chance roll against the relic's effect value in percent:
// a half-price skill draw at a judgment wave, gas when the bunker first falls to a quarter of its hit
// points, and gas shortly after a run starts. Each success is announced for the combat log.

namespace Quellmark {

class GameSessionModel;
class PlayerModel;
struct WavePhaseChangedMessage;

class IHalfCostSaleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHalfCostSaleService> Declared{"Quellmark",
                                                                                      "IHalfCostSaleService"};

    virtual ~IHalfCostSaleService() = default;

    virtual bool IsActive() const = 0;
    // Half the cost, at least 1, while the sale lasts.
    virtual std::int32_t ApplyDiscount(std::int32_t cost) const = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void ResetSession() = 0;
};

class ILowHpGasBonusService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILowHpGasBonusService> Declared{"Quellmark",
                                                                                       "ILowHpGasBonusService"};

    virtual ~ILowHpGasBonusService() = default;

    virtual void ResetSession() = 0;
};

class IRunStartGasBonusService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRunStartGasBonusService> Declared{"Quellmark",
                                                                                          "IRunStartGasBonusService"};

    virtual ~IRunStartGasBonusService() = default;

    virtual void StartSession() = 0;
    virtual void StopSession() = 0;
};

// Halves the skill draw price for 20 seconds when a judgment wave (1, 11, ... 71) starts spawning.
class HalfCostSaleService final : public IHalfCostSaleService
{
public:
    static constexpr float DurationSeconds = 20.0f;
    static constexpr std::int32_t JudgmentWaveInterval = 10;
    static constexpr std::int32_t MaxJudgmentWaveIndex = 71;

    // Without a relic service the relic counts as not owned.
    HalfCostSaleService(Contracts::IRelicService* relicService, Tavrik::Services::IRngService& rng,
                        Tavrik::Services::IMessageBrokerService& messageBroker);
    ~HalfCostSaleService() override;

    bool IsActive() const override { return _remainingSeconds > 0.0f; }
    std::int32_t ApplyDiscount(std::int32_t cost) const override;
    void Update(float deltaTime) override;
    // Ends the sale without a message.
    void ResetSession() override;
    void Dispose();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnWavePhaseChanged(const WavePhaseChangedMessage& message);

    Contracts::IRelicService* _relicService;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    float _remainingSeconds = 0.0f;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

// Two gas, once a run, when the bunker first falls to a quarter of its hit points.
class LowHpGasBonusService final : public ILowHpGasBonusService
{
public:
    static constexpr std::int32_t GasBonusAmount = 2;
    static constexpr std::int32_t ThresholdNumerator = 1;
    static constexpr std::int32_t ThresholdDenominator = 4;

    LowHpGasBonusService(Contracts::IRelicService* relicService, Tavrik::Services::IRngService& rng,
                         Tavrik::Services::IMessageBrokerService& messageBroker,
                         Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands, PlayerModel& player);
    ~LowHpGasBonusService() override;

    void ResetSession() override { _consumed = false; }
    void Dispose();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnHpChanged(const std::int32_t& previous, const std::int32_t& hp);

    Contracts::IRelicService* _relicService;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    PlayerModel& _player;
    bool _consumed = false;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

// One gas, once a run, about three seconds of game time after it starts.
class RunStartGasBonusService final : public IRunStartGasBonusService
{
public:
    static constexpr float TriggerDelaySeconds = 3.0f;
    static constexpr std::int32_t GasBonusAmount = 1;

    RunStartGasBonusService(Contracts::IRelicService* relicService, Tavrik::Services::IRngService& rng,
                            Tavrik::Services::IMessageBrokerService& messageBroker,
                            Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                            Tavrik::Services::ITickService& tick);
    ~RunStartGasBonusService() override;

    void StartSession() override;
    void StopSession() override;
    void Dispose();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnDelayElapsed(float deltaTime);

    Contracts::IRelicService* _relicService;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    Tavrik::Services::ITickService& _tick;
    bool _consumed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
