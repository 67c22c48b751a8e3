/*
 * Runs two Ark actions, a stage clear that is reported to the server and an upgrade bought on the
 * device, over one shared set of season services. The base class writes the config rows, builds
 * and tears down the services, and moves the server's clock to a Sunday before entering the
 * season. The derived calls add their own tap, entry and checks, and read the outcome from the Ark
 * progress record, the Ark wallet and the season's board. The services hold plain pointers to one
 * another, so the order in Start and the reverse order in Stop both matter.
 */
#include "framework/services/MainInstaller.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/ArkLobbyFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/deck/ArkCardService.h"
#include "game/modes/ark/modules/ArkModuleService.h"
#include "game/modes/ark/progress/ArkProgressService.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/ArkSeasonService.h"
#include "game/modes/ark/server/ArkServerGateway.h"
#include "game/modes/ark/slots/ArkUnitSlotService.h"
#include "game/modes/ark/stats/ArkStatService.h"
#include "game/modes/ark/stats/ArkUpgradeService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// In milliseconds, the unit in which the clock is read and advanced in Arrange.
constexpr std::int64_t Hour = 60LL * 60 * 1000;
// The clear commits this stage and Check looks for the same one in the record, so both must use
// the constant.
constexpr std::int32_t ClearedStage = 12;

// The Ark's season services over one start, on a Sunday of an Ark season of the player's own: the
// deck, the cards, the modules, the stats and their upgrades, and the stage ladder.
class ArkRunCall : public FaultCall
{
public:
    void Prepare(FaultWorld& world) override
    {
        auto& configs = world.Configs();
        std::vector<Quellmark::ArkAtkConfig> levels;
        // Gives levels 1 to 50 without a gap: level 1 has TechPower 10 and BunkerHp 1001, level 50
        // has 500 and 1050.
        for (std::int32_t level = 1; level <= 50; ++level)
            levels.push_back({.Id = level, .TechPower = 10 * level, .BunkerHp = 1000 + level});
        PutArkRows(configs, levels);
        using Quellmark::ArkCurrencyType;
        // Row 1 is a price that starts at 100 Ark gold and grows by 20 with each use, the case for
        // which ArkUpgradeCall's check needs a sum over rising prices.
        PutArkRows(configs, std::vector<Quellmark::ArkCostConfig>{
                                {.Id = 1, .CurrencyType = ArkCurrencyType::ArkGold, .Cost = 100, .IncreasePerUse = 20},
                                {.Id = 2, .CurrencyType = ArkCurrencyType::ArkGold, .Cost = 50, .IncreasePerUse = 0},
                                {.Id = 3, .CurrencyType = ArkCurrencyType::ArkGem, .Cost = 300, .IncreasePerUse = 0},
                                {.Id = 4, .CurrencyType = ArkCurrencyType::ArkGem, .Cost = 5, .IncreasePerUse = 1}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        // Taken anew at each start, since the record and the wallet are reached through the game
        // that is running now.
        _game = &game;
        // The Ark's services find the red dots and the broker in the locator, as the game binds them.
        Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::IRedDotService>(
            std::shared_ptr<Quellmark::Contracts::IRedDotService>(std::shared_ptr<void>{}, &game.redDots));
        // The locator gets the same log object that the services below receive as their
        // MessageBroker, so messages sent either way end in one place. Both bindings come before
        // the first service is built.
        Tavrik::Services::MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::shared_ptr<Tavrik::Services::IMessageBrokerService>(std::shared_ptr<void>{}, &game.log));
        auto& configs = world.Configs();
        auto& data = game.stack.Data();
        // From here on each service is built after those whose pointers it takes: the gateway, the
        // schedule and the bans before the season, the slots before the cards, and the modules and
        // cards before the stats.
        _gateway = std::make_unique<Quellmark::Modes::ArkServerGateway>(&game.stack.Server());
        _modules = std::make_unique<Quellmark::Modes::ArkModuleService>(&configs, &data, &game.arkWalletCommands);
        _bans = std::make_unique<Quellmark::Modes::ArkBanService>(&configs);
        _schedule = std::make_unique<Quellmark::Modes::ArkScheduleService>(&game.stack.Time());
        game.redDots.RegisterNode(std::string(Quellmark::Contracts::RedDotPaths::Lobby_Ark_SeasonReward));
        // Shared rather than unique, because the entry's coroutine takes a share of its own.
        _season = std::make_shared<Quellmark::Modes::ArkSeasonService>(Quellmark::Modes::ArkSeasonServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &data,
            .TimeService = &game.stack.Time(),
            .ServerGateway = _gateway.get(),
            .ScheduleService = _schedule.get(),
            .BanService = _bans.get(),
            .ArkWallet = &game.arkWallet,
            .RewardGranter = &game.granter,
            .RedDotService = &game.redDots,
            .ToastService = &game.toasts,
            .LocalizationService = &game.localization,
            .MessageBroker = &game.log,
            .PersistGate = &game.stack.Batching(),
            .SaveSync = &game.stack.Sync(),
        });
        _slots =
            std::make_unique<Quellmark::Modes::ArkUnitSlotService>(Quellmark::Modes::ArkUnitSlotServiceDependencies{
                .ConfigsProvider = &configs,
                .DataService = &data,
                .WalletCommandService = &game.arkWalletCommands,
                .ArkWallet = &game.arkWallet,
                .ToastService = &game.toasts,
                .LocalizationService = &game.localization,
                .BanService = _bans.get(),
                .MessageBroker = &game.log,
                .RedDotService = &game.redDots,
            });
        _cards = std::make_unique<Quellmark::Modes::ArkCardService>(&configs, &data, &game.toasts, &game.localization,
                                                                    _slots.get(), &game.redDots, &game.log);
        // Takes the modules and the cards, so it can only be built once both exist; the upgrades
        // and the progress below take it in turn.
        _stats = std::make_unique<Quellmark::Modes::ArkStatService>(&configs, &data, _modules.get(), _cards.get());
        _upgrades =
            std::make_unique<Quellmark::Modes::ArkUpgradeService>(Quellmark::Modes::ArkUpgradeServiceDependencies{
                .ConfigsProvider = &configs,
                .DataService = &data,
                .StatService = _stats.get(),
                .ModuleService = _modules.get(),
                .ArkWallet = &game.arkWallet,
                .WalletCommandService = &game.arkWalletCommands,
                .RedDotService = &game.redDots,
                .ToastService = &game.toasts,
                .LocalizationService = &game.localization,
                .MessageBroker = &game.log,
                .PersistGate = &game.stack.Batching(),
            });
        // Built last, as it needs the cards, the slots, the stats and the gateway. It is shared
        // for the same reason as the season: the clear's coroutine holds a share.
        _progress =
            std::make_shared<Quellmark::Modes::ArkProgressService>(Quellmark::Modes::ArkProgressServiceDependencies{
                .ConfigsProvider = &configs,
                .DataService = &data,
                .SessionState = &_session,
                .CardService = _cards.get(),
                .SlotService = _slots.get(),
                .StatService = _stats.get(),
                .ServerGateway = _gateway.get(),
                .ToastService = &game.toasts,
                .LocalizationService = &game.localization,
                .MessageBroker = &game.log,
                .SaveSync = &game.stack.Sync(),
            });
    }

    void Stop() override
    {
        // Users go before what they use: progress and upgrades first, the gateway last. Resetting
        // the stats before the upgrades, say, would leave the upgrades with a dangling pointer for
        // a while.
        _progress.reset();
        _upgrades.reset();
        _stats.reset();
        _cards.reset();
        _slots.reset();
        _season.reset();
        _schedule.reset();
        _bans.reset();
        _modules.reset();
        _gateway.reset();
        // The bindings own nothing and point into the game, so they are removed with the services
        // and do not remain in the locator once that game is gone.
        Tavrik::Services::MainInstaller::Clean<Tavrik::Services::IMessageBrokerService>();
        Tavrik::Services::MainInstaller::Clean<Quellmark::Contracts::IRedDotService>();
    }

    // The next Sunday, in the season that began on the Friday before: each schedule plays a season of its
    // own on the shared server.
    void Arrange(FaultWorld& world) override
    {
        constexpr std::int64_t Day = 24 * Hour;
        // Whole days since the epoch; the division drops the time of day.
        const auto days = world.ServerClock().UtcNow().ToUnixMilliseconds() / Day;
        const auto sunday = (3 - days % 7 + 7) % 7; // 1970-01-01 was a Thursday
        // Day 0 was a Thursday, so a Sunday has remainder 3. A Tuesday has remainder 5 and gives
        // (3 - 5 + 7) % 7 = 5 days to go. A Sunday gives 0 and is moved a full week, so the clock
        // always goes forward, by 1 to 7 days, and keeps its time of day.
        world.ServerClock().Advance((sunday == 0 ? 7 : sunday) * Day);
        // ADD_FAILURE marks the test as failed but does not leave the function, so the steps after
        // a failed entry still run.
        if (!world.Run(_season->EnterSeasonAsync({})).IsSuccess)
            ADD_FAILURE() << "the season's entry";
    }

protected:
    // Loads the record through the current game's data at each call, so a restart cannot leave a
    // reference to an earlier game's record behind in this object.
    Quellmark::Data::Ark::ArkProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::Data::Ark::ArkProgressData>(
            _game->stack.Data());
    }

    static Engine::Task<> Nothing() { co_return; }
    // The Ark lobby's entry, which sends again the season's best clear that the server has not answered.
    static Engine::Task<> Enter(std::shared_ptr<Quellmark::Modes::ArkSeasonService> season)
    {
        co_await season->EnterSeasonAsync({});
    }

    FaultGame* _game = nullptr;
    // Held by value and not reset in Stop, so the progress service of a later Start gets the same
    // session state. It is declared before the services and so is destroyed after them.
    Quellmark::ArkSessionState _session;
    std::unique_ptr<Quellmark::Modes::ArkServerGateway> _gateway;
    std::unique_ptr<Quellmark::Modes::ArkModuleService> _modules;
    std::unique_ptr<Quellmark::Modes::ArkBanService> _bans;
    std::unique_ptr<Quellmark::Modes::ArkScheduleService> _schedule;
    std::shared_ptr<Quellmark::Modes::ArkSeasonService> _season;
    std::unique_ptr<Quellmark::Modes::ArkUnitSlotService> _slots;
    std::unique_ptr<Quellmark::Modes::ArkCardService> _cards;
    std::unique_ptr<Quellmark::Modes::ArkStatService> _stats;
    std::unique_ptr<Quellmark::Modes::ArkUpgradeService> _upgrades;
    std::shared_ptr<Quellmark::Modes::ArkProgressService> _progress;
};

// An Ark stage's clear: the season's best raised on the device and reported to the season's board.
class ArkClearCall final : public ArkRunCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::ArkClear)};
    }
    // A clear the server cannot rank (a stage outside the ladder) is refused with 400, and dropped.
    RefusalCodes Codes() const override { return {.NotTaken = {400}, .Other = {500}}; }
    Payment Pays() const override { return {}; }

    Engine::Task<bool> TapAsync() override { return Clear(_progress); }
    Engine::Task<> EnterAsync() override { return Enter(_season); }
    // A clear is not offered a second time; what is left to do after a cut-off is the entry's
    // work.
    bool Offered(FaultWorld&) override { return false; }
    // Stage 0 stands for no pending clear.
    bool Kept(FaultWorld&) override { return Record().PendingClear.StageId != 0; }

    // A clear the game kept is on the season's board.
    void Check(FaultWorld& world, int times, std::vector<std::string>& findings) override
    {
        // The record's best stage is the device's own side of the clear; the board below is the
        // server's side.
        const bool kept = Record().MaxClearedStage == ClearedStage;
        if (times == 0 && kept)
            findings.push_back("the clear is kept");
        // The board is asked only when a clear was made, the device holds it and the plan did not
        // have the server refuse it. A refused clear can be kept on the device and rightly be
        // absent from the board.
        if (times == 0 || !kept || world.Plan().RefusedAsNotTaken)
            return;
        const auto board = world.Run(_gateway->GetRankAsync({}));
        // Each level is tested before it is read, so an answer without data or without the
        // player's own line counts as not ranked.
        const bool ranked = board.Data && board.Data->MyRankInfo && board.Data->MyRankInfo->Rank > 0;
        if (!ranked)
            findings.push_back(
                fmt::format("the season's board does not rank the kept clear of stage {}", ClearedStage));
    }

private:
    static Engine::Task<bool> Clear(std::shared_ptr<Quellmark::Modes::ArkProgressService> progress)
    {
        // The commit returns no result here, so true says that the clear was made on the device,
        // not that the server has answered.
        progress->CommitClear(ClearedStage);
        co_return true;
    }
};

// An Ark tech upgrade bought with 100 Ark gold of 1,000: the spend and the level it buys together.
class ArkUpgradeCall final : public ArkRunCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {}; }

    void Arrange(FaultWorld& world) override
    {
        // The base puts the season in place first; the gold is then added to the wallet of the
        // season that was entered.
        ArkRunCall::Arrange(world);
        _game->arkWalletCommands.ExecuteCommand(
            Quellmark::AddArkCurrencyCommand{.Type = Quellmark::ArkCurrencyType::ArkGold, .Amount = 1000});
        // The price of the first level, noted before any purchase. Check works out the growth of
        // the price from it.
        _cost = _upgrades->GetUpgradeCost(false, false);
    }

    Engine::Task<bool> TapAsync() override { return Upgrade(_upgrades.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    // Any level held takes the offer away, but TapAsync does not ask, so a second tap can still
    // buy.
    bool Offered(FaultWorld&) override { return Levels() == 0; }
    bool Kept(FaultWorld&) override { return false; }

    // The levels held were paid for, each at its price (a second tap may have bought a second one).
    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const std::int32_t levels = Levels();
        // Compares whether something was bought, not how much: two levels with times 1 pass here
        // and are then held to their full price below.
        if ((levels >= 1) != (times == 1))
            findings.push_back(fmt::format("{} upgrade levels bought", levels));
        // Without a level there is nothing to add up, and the division below would be by zero.
        if (levels < 1)
            return;
        // The price rises by a fixed step per level, so its total growth divided by the levels
        // gives the step: from 100 to 140 after two levels is 40 / 2 = 20.
        const std::int32_t step = (_upgrades->GetUpgradeCost(false, false) - _cost) / levels;
        // The sum of the rising prices. Two levels from 100 with step 20 cost 2 * 100 + 20 * 2 * 1
        // / 2 = 220, which must leave 780 of the 1,000 gold.
        const std::int32_t spent = levels * _cost + step * levels * (levels - 1) / 2;
        const auto gold = _game->arkWallet.ArkGold().Value();
        if (gold != 1000 - spent)
            findings.push_back(
                fmt::format("{} Ark gold after {} upgrade levels, where they leave {}", gold, levels, 1000 - spent));
    }

private:
    // Adds all four counters, so a level that landed on another track than the one tapped is still
    // seen.
    std::int32_t Levels()
    {
        const auto& record = Record();
        return record.AtkLevel + record.AtkPremiumLevel + record.HpLevel + record.HpPremiumLevel;
    }

    static Engine::Task<bool> Upgrade(Quellmark::Modes::ArkUpgradeService* upgrades)
    {
        co_return upgrades->TryUpgrade(false, false);
    }

    std::int32_t _cost = 0;
};

// Registration happens as a side effect of initialising the constant, before the tests run. The
// lambda makes a new object at each call, so one run's noted values do not reach the next.
[[maybe_unused]] const bool ClearRegistered =
    FaultCalls::Register("ark.clear", [] { return std::make_unique<ArkClearCall>(); });
[[maybe_unused]] const bool UpgradeRegistered =
    FaultCalls::Register("ark.upgrade", [] { return std::make_unique<ArkUpgradeCall>(); });

} // namespace
} // namespace Testing::Faults
