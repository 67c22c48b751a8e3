#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {
class SpriteHandleScope;
struct BossSpawnedMessage;
} // namespace Quellmark

namespace Quellmark::Ui {

// Opens the wave-start banner when a wave with a start reward begins, closing one still on screen
// first. Made by the battle HUD when it opens; inert once disposed.
class WaveStartPopupController final
{
public:
    WaveStartPopupController(Tavrik::DataExtensions::IConfigsProvider& configs, IGameSessionModel& session,
                             Tavrik::UiService::IUiService& ui);
    ~WaveStartPopupController();
    WaveStartPopupController(const WaveStartPopupController&) = delete;
    WaveStartPopupController& operator=(const WaveStartPopupController&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnWaveChanged(const std::int32_t& previous, const std::int32_t& current);

    Tavrik::DataExtensions::IConfigsProvider& _configs;
    IGameSessionModel& _session;
    Tavrik::UiService::IUiService& _ui;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

// Opens the boss warning with the boss's name and portrait whenever a boss enters the battle. The
// portraits stay loaded in its own sprite scope until it is disposed.
class BossSpawnPopupController final
{
public:
    BossSpawnPopupController(Tavrik::DataExtensions::IConfigsProvider& configs,
                             Tavrik::Services::IMessageBrokerService& broker, Tavrik::UiService::IUiService& ui);
    ~BossSpawnPopupController();
    BossSpawnPopupController(const BossSpawnPopupController&) = delete;
    BossSpawnPopupController& operator=(const BossSpawnPopupController&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnBossSpawned(const BossSpawnedMessage& message);
    static Engine::Task<> ShowAsync(std::shared_ptr<struct BossShowContext> context, std::int32_t enemyConfigId);

    Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IMessageBrokerService& _broker;
    Tavrik::UiService::IUiService& _ui;
    std::shared_ptr<struct BossShowContext> _context;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
