/*
 * Drives one player's game through launches, kills and quits against an in-process server, with
 * game time counted in frames of a virtual clock. Launch puts a new connection and stack over the
 * preferences and fault plan that outlive each start, logs in, loads the save and only then builds
 * the FaultGame on that stack. Kill cuts the connection, winds the disk back to its last good save
 * and sets game and stack aside until the world is destroyed. Waiting goes through RunUntil and
 * Frame, and only Frame advances the clock. Kill, Quit and Game use the current start unchecked,
 * so Launch must come first.
 */
#include "game/server/faults/FaultWorld.h"

#include "engine/async/Waits.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/server/GameSaveTables.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace Testing::Faults {
namespace {

Quellmark::StaminaConfig Stamina()
{
    Quellmark::StaminaConfig config;
    config.MaxStamina = 30;
    config.RecoveryIntervalSeconds = 300;
    return config;
}

// The caller owns the clock through the returned pointer; the raw one written to `clock` is for
// advancing it and is valid only while that owner lives.
std::unique_ptr<Engine::Clock> FrameClock(Engine::VirtualClock*& clock)
{
    auto made = std::make_unique<Engine::VirtualClock>();
    clock = made.get();
    return made;
}

constexpr double FrameSeconds = 1.0 / 60.0;

} // namespace

FaultGame::FaultGame(Quellmark::Server::DataAndServerStack& stack,
                     const Tavrik::DataExtensions::ConfigsProvider& configs)
    : stack(stack)
    , configs(configs)
    , profile(stack.Data(), configs)
    , wallet(stack.Data())
    , arkWallet(stack.Data())
    , stamina(stack.Data(), Stamina(), stack.Time())
    , cosmeticModel(stack.Data(), configs, stack.Time())
    , profileCommands(profile, log)
    , walletCommands(wallet, log)
    , arkWalletCommands(arkWallet, log)
    , staminaCommands(stamina, log)
    , cosmeticCommands(cosmeticModel, log)
    , granter(profileCommands, walletCommands, staminaCommands, &stack.Batching(), &arkWalletCommands)
    , cosmetics(configs, cosmeticModel, cosmeticCommands, toasts, localization, &redDots)
{}

// A full disk throws before anything is stored, so `_kept` changes only after a save that went
// through and remains what a kill falls back to.
void FaultDisk::Save()
{
    if (Full)
        throw std::runtime_error("No space left on device");
    MemoryPreferences::Save();
    _kept = AllValues();
}

// Before the first good save `_kept` is empty, so a kill then loses everything. The restored
// values are marked saved because they are what the disk already holds.
void FaultDisk::LoseUnsaved()
{
    if (HasUnsavedChanges())
    {
        ReplaceAll(_kept);
        MarkSaved();
    }
}

FaultServer::FaultServer()
{
    Backend::ServerOptions options = Backend::InProcessServerOptions(_folder.Path(), "testPassphrase16");
    options.Clock = _clock;
    _server = std::make_unique<Backend::Server>(std::move(options));
    _server->Start();
}

FaultServer::~FaultServer() = default;

Engine::Task<bool> FaultQuestions::AskRetryAsync(bool, Engine::CancellationToken cancellation)
{
    // The number is copied because another question may raise `Asked` while this one waits its
    // frames.
    const int asked = ++Asked;
    FaultPlan& plan = _world.Plan();
    const Fault* question = plan.Armed && plan.Schedule ? plan.Schedule->Find(FaultKind::RetryQuestion) : nullptr;
    if (!question)
        co_return false;
    // After a kill `Starts` still equals `_start` until the next launch, so the start number alone
    // does not show that there is a game to pause.
    if (_world.Running() && plan.Starts == _start)
    {
        _world.Game().stack.Batching().Flush();
        _pauses.push_back(_world.Game().stack.Sync().FlushAsync({}));
    }
    int frames = 0;
    // The count rises at each check, so with Frames at 2 the first two checks fail and the third
    // passes.
    co_await Engine::WaitUntil([&] { return ++frames > question->Frames; }, cancellation);
    co_return asked <= 3;
}

FaultWorld::FaultWorld(FaultServer& server, int player)
    : _server(server)
    , _player(player)
    , _loop(FrameClock(_clock))
{
    _device.Id = "faulty-device-" + std::to_string(player);
    _configs.AddConfigs<Quellmark::ProfileConfig>(
        [](const Quellmark::ProfileConfig& row) { return row.Level; },
        std::vector<Quellmark::ProfileConfig>{{1, 1000, 500}, {2, 1200, 600}, {3, 1500, 700}});
}

// Games hold references to their stacks, so the dead games are cleared before the dead stacks.
FaultWorld::~FaultWorld()
{
    if (_game)
        Kill();
    // The requests still travelling end before the client goes.
    for (int i = 0; i < 2000 && _connections.size() && InFlightAnywhere(); ++i)
        Frame();
    _deadGames.clear();
    _dead.clear();
}

// Appends the player number in base 26, lowest digit first: player 28 gives 'c' (28 % 26 = 2) and
// then 'b', so "nick" becomes "nickcb". Player 0 gets the name unchanged.
std::string FaultWorld::Own(std::string_view name) const
{
    std::string own(name);
    for (int n = _player; n > 0; n /= 26)
        own += static_cast<char>('a' + n % 26);
    return own;
}

// Connections of killed starts are counted too, since their late requests go on travelling after
// the kill.
bool FaultWorld::InFlightAnywhere() const
{
    for (const auto& connection : _connections)
        if (connection->InFlight() > 0)
            return true;
    return false;
}

FaultGame& FaultWorld::Launch()
{
    if (_game)
        Kill();
    // Raised before the connection is made, because the connection copies the number as its own
    // start.
    ++_plan.Starts;
    _connections.push_back(std::make_unique<FaultyHttp>(_http, _plan, _codec));
    Quellmark::Server::DataAndServerStackOptions options;
    options.ServerBaseUrl = "http://127.0.0.1:" + std::to_string(_server.Server().Port());
    options.Passphrase = "testPassphrase16";
    options.Preferences = &_preferences;
    options.Http = _connections.back().get();
    options.Device = &_device;
    options.Loop = &_loop;
    options.OnSessionExpired = {this, &FaultWorld::NoteSessionEnded};
    if (_askToRetry)
    {
        _questions.push_back(std::make_unique<FaultQuestions>(*this, _plan.Starts));
        options.CriticalSaveUx = _questions.back().get();
    }
    _stack = std::make_unique<Quellmark::Server::DataAndServerStack>(std::move(options));
    // The boot asks the player to try again until the login and the load go through: the server may
    // still be down from the last start.
    bool loggedIn = false;
    for (int tries = 0; tries < 10 && !loggedIn; ++tries)
        loggedIn = Run(_stack->Server().LoginAutoAsync({})).IsSuccess();
    EXPECT_TRUE(loggedIn) << "login";
    bool loaded = false;
    Quellmark::Server::ServerLoadResult load;
    for (int tries = 0; tries < 10 && !loaded; ++tries)
    {
        // Only a sync exception counts as a failed try; anything else thrown by the load ends the
        // launch.
        try
        {
            load = Run(_stack->Sync().LoadAllAsync({}));
            loaded = true;
        }
        catch (const Quellmark::Server::ServerSyncException&)
        {}
    }
    EXPECT_TRUE(loaded) << "the save's load";
    _game = std::make_unique<FaultGame>(*_stack, _configs);
    if (!_uploadsFirstSaves || !loaded)
        return *_game;
    // The marker is stored only with, or after, every table of the first save: an account that is not new
    // has them all.
    const int tables = static_cast<int>(Quellmark::Server::GameSaveTables().AllIncludingMarker().size());
    // Unreadable tables count as present: if there were 12 tables, 10 loaded and 1 unreadable
    // would make 11 and be reported.
    if (!load.IsNewUser && load.LoadedTableCount + static_cast<int>(load.UnreadableTables.size()) < tables)
        _findings.push_back(fmt::format("a start loaded the marker of a first save with {} of its {} tables",
                                        load.LoadedTableCount, tables));
    if (!load.IsNewUser)
        return *_game;
    auto upload = _stack->Sync().UploadInitialAsync({});
    // With a Count of 0 the kill waits until the server has answered the upload; otherwise the
    // request was never sent on and the kill comes at once.
    if (_plan.FirstUpload && _plan.FirstUploadHit && !_firstUploadKilled)
    {
        // Killed as the request is lost, or once the server has taken it.
        if (_plan.FirstUpload->Count == 0)
            RunUntil([&] { return _plan.FirstUploadTaken || upload.IsCompleted(); });
        // Set before launching again, so the nested Launch lets its upload finish and the
        // recursion goes one level deep.
        _firstUploadKilled = true;
        Kill();
        return Launch();
    }
    RunUntil([&] { return upload.IsCompleted(); });
    return *_game;
}

// The three frames let cancelled work unwind while game and stack still exist. Moving them out
// afterwards leaves `_game` null, which is what Running reports.
void FaultWorld::Kill()
{
    _stack->Sync().Dispose();
    _connections.back()->Kill();
    _preferences.LoseUnsaved();
    for (int i = 0; i < 3; ++i)
        Frame();
    _deadGames.push_back(std::move(_game));
    _dead.push_back(std::move(_stack));
}

bool FaultWorld::Quit()
{
    const bool pushed = Run(_stack->Sync().FlushBeforeQuitAsync(5.0));
    Kill();
    return pushed;
}

FaultGame& FaultWorld::Restart()
{
    Kill();
    return Launch();
}

void FaultWorld::Frame()
{
    // What is under way on the wire is answered within the frame: the server's time is not the game's.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // These passes run the loop without advancing the clock, so no game time goes by while the
    // server answers. The limit of ten real seconds keeps a stuck request from hanging the test.
    while (InFlightAnywhere() && std::chrono::steady_clock::now() < giveUp)
    {
        _loop.RunFrame();
        if (InFlightAnywhere())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    _clock->Advance(FrameSeconds);
    _loop.RunFrame();
}

void FaultWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

// `done` is called again after the loop, for the check and for the result, so it must bear
// repeated calls. Running out of frames records a test failure and returns false without stopping
// the test.
bool FaultWorld::RunUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int frame = 0; !done() && frame < maxFrames; ++frame)
        Frame();
    EXPECT_TRUE(done()) << "still running after " << maxFrames << " frames";
    return done();
}

// Replaces the whole file in the folder of the shared server, so the change is not confined to
// this player.
void FaultWorld::WriteServerFile(const std::string& name, const std::string& text)
{
    std::ofstream(_server.Folder() / "server" / name, std::ios::binary) << text;
}

} // namespace Testing::Faults
