#pragma once

#include "backend/Server.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Lifetime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Preferences.h"
#include "engine/net/HttpClient.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ICriticalSaveUx.h"
#include "game/server/KilledGame.h"
#include "game/server/faults/FaultyHttp.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Testing::Faults {

// What every call shares within one start of the game: the store and the server client, the wallet and
// the profile, the reward granter of the game's own records and the profile frames.
struct FaultGame
{
    FaultGame(Quellmark::Server::DataAndServerStack& stack, const Tavrik::DataExtensions::ConfigsProvider& configs);

    Quellmark::Server::DataAndServerStack& stack;
    const Tavrik::DataExtensions::ConfigsProvider& configs;
    MessageLog log{};
    RecordingToasts toasts{};
    RecordingRedDots redDots{};
    FakeLocalization localization{};
    Quellmark::UserProfileModel profile;
    Quellmark::WalletModel wallet;
    Quellmark::ArkWalletModel arkWallet;
    Quellmark::StaminaModel stamina;
    Quellmark::ProfileCosmeticModel cosmeticModel;
    Tavrik::Services::CommandService<Quellmark::UserProfileModel> profileCommands;
    Tavrik::Services::CommandService<Quellmark::WalletModel> walletCommands;
    Tavrik::Services::CommandService<Quellmark::ArkWalletModel> arkWalletCommands;
    Tavrik::Services::CommandService<Quellmark::StaminaModel> staminaCommands;
    Tavrik::Services::CommandService<Quellmark::ProfileCosmeticModel> cosmeticCommands;
    Quellmark::RewardGranter granter;
    Quellmark::ProfileCosmeticService cosmetics;
};

// The real local server, in process, that the schedules of a call share: each schedule plays a
// player of its own (a device and its accounts) and moves the server's clock on only by whole weeks.
class FaultServer
{
public:
    FaultServer();
    ~FaultServer();

    Backend::Server& Server() { return *_server; }
    SettableServerClock& Clock() { return *_clock; }
    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    TempFolder _folder;
    std::shared_ptr<SettableServerClock> _clock = std::make_shared<SettableServerClock>();
    std::unique_ptr<Backend::Server> _server;
};

class FaultWorld;

// The device's preferences, which outlive a start: while `Full` is set the disk refuses every save, and
// a kill loses what was set since the last save that went through.
class FaultDisk final : public Engine::MemoryPreferences
{
public:
    void Save() override;
    void LoseUnsaved();

    bool Full = false;

private:
    Values _kept;
};

// The player's answers to a durable save's question whether to try again, as the schedule has them: yes
// after its frames, up to three times, then no. The game is paused as the question comes up, as a player
// who leaves it to think does: the store is written and the sync's push goes out.
class FaultQuestions final : public Quellmark::Server::ICriticalSaveUx
{
public:
    // Asked by the start numbered `start`; a start killed meanwhile is paused no more.
    FaultQuestions(FaultWorld& world, int start)
        : _world(world)
        , _start(start)
    {}

    Engine::Task<> ShowLoadingAsync(Engine::CancellationToken) override { co_return; }
    void HideLoading() override {}
    Engine::Task<bool> AskRetryAsync(bool allowCancel, Engine::CancellationToken cancellation) override;

    int Asked = 0;

private:
    FaultWorld& _world;
    int _start;
    std::vector<Engine::Task<>> _pauses;
};

// The game started, killed and started again against one real local server, in process, on a clock of
// frames: each frame is a sixtieth of a second of the game's time, and a request under way takes none
// of it, so that the debounce, the client's waits between tries and the kills fall on the same frames
// however fast the machine answers. The server keeps its database and the device its preferences;
// each start builds the store, the client and the calls' services anew.
class FaultWorld
{
public:
    // The player numbered `player` on the shared server.
    FaultWorld(FaultServer& server, int player);
    ~FaultWorld();

    // A new start: login and the load of the save, as the boot does before the services are made.
    FaultGame& Launch();
    // Drops the game where it stands; its services must go first, by the caller's hand.
    void Kill();
    // Everything waiting pushed, as an ordinary quit does.
    bool Quit();
    // The game killed and started again (under whichever account the device's session now names).
    FaultGame& Restart();

    void Frame();
    void Frames(int count);
    // The task's result once it has ended; at most 20 s of frames and no more than a few seconds of
    // the machine's time later.
    template <typename T>
    T Run(Engine::Task<T> task)
    {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200);

    void WriteServerFile(const std::string& name, const std::string& text);

    FaultGame& Game() { return *_game; }
    bool Running() const { return _game != nullptr; }
    FaultPlan& Plan() { return _plan; }
    FaultyHttp& Connection() { return *_connections.back(); }
    Backend::Server& GameServer() { return _server.Server(); }
    SettableServerClock& ServerClock() { return _server.Clock(); }
    const std::string& DeviceId() const { return _device.Id; }
    int Player() const { return _player; }
    // Makes a name of the player's own from `name` (a nickname, a platform secret), letters and digits only.
    std::string Own(std::string_view name) const;
    Tavrik::DataExtensions::ConfigsProvider& Configs() { return _configs; }
    // The device's data folder, which outlives a start.
    std::filesystem::path DeviceFolder() const { return _server.Folder() / ("device" + std::to_string(_player)); }
    FaultDisk& Preferences() { return _preferences; }
    // Whether the starts from the next on answer a durable save's failure with the player's question.
    void AskToRetry(bool ask) { _askToRetry = ask; }
    // Whether a start that loads a new account's save uploads it as the boot does, the first of them
    // killed under `fault`; what such a start found wrong.
    void UploadFirstSaves(const Fault* fault)
    {
        _uploadsFirstSaves = true;
        _plan.FirstUpload = fault;
    }
    std::vector<std::string>& Findings() { return _findings; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    // The server service's report of an expired session (9997).
    void NoteSessionEnded() { _plan.SessionEnded = true; }
    bool InFlightAnywhere() const;

    FaultServer& _server;
    int _player;
    Engine::VirtualClock* _clock;
    Engine::Loop _loop;
    Engine::HttpClient _http{_loop};
    FaultDisk _preferences;
    Engine::FixedDeviceInfo _device;
    Quellmark::Server::AesServerPayloadCodec _codec{"testPassphrase16"};
    Tavrik::DataExtensions::ConfigsProvider _configs;
    FaultPlan _plan;
    bool _askToRetry = false;
    bool _uploadsFirstSaves = false;
    bool _firstUploadKilled = false;
    std::vector<std::string> _findings;
    // Each start's, kept while its stack may still ask.
    std::vector<std::unique_ptr<FaultQuestions>> _questions;
    std::vector<std::unique_ptr<FaultyHttp>> _connections;
    std::unique_ptr<Quellmark::Server::DataAndServerStack> _stack;
    std::unique_ptr<FaultGame> _game;
    std::vector<std::unique_ptr<Quellmark::Server::DataAndServerStack>> _dead;
    std::vector<std::unique_ptr<FaultGame>> _deadGames;
    Engine::LifetimeToken _lifetime;
};

} // namespace Testing::Faults
