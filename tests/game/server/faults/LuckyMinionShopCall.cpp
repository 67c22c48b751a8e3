/*
 * Claims a once-a-day ad package and checks that its tickets and the shop's count of it agree.
 * Prepare writes the package row, Start builds the event and then the shop over it, and TapAsync
 * claims through the shop, which is given an ad service that reports a watched ad after half a
 * second. Check compares the event's tickets and the shop's count with the number of claims that
 * were paid. The ad and store doubles belong to the call object itself, so they outlive each shop
 * that Start builds and Stop drops.
 */
#include "engine/async/Waits.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/LuckyMinionShopService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/faults/LuckyMinionEventStart.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t PackageId = 2;
constexpr std::int32_t PackageTickets = 3;

// An ad that plays for half a second and is watched to its end.
class WatchedAd final : public Quellmark::Contracts::IAdService
{
public:
    Engine::Task<bool> ShowRewardedAdAsync(std::string) override
    {
        // Keeps the ad's task unfinished for half a second, so a claim that awaits it has a
        // stretch in which it is begun but not yet paid.
        co_await Engine::Delay(0.5);
        co_return true;
    }
};

// A store that sells nothing: the ad package goes without one.
class NoStore final : public Quellmark::Contracts::IIapService
{
public:
    bool IsInitialized() const override { return false; }
    void SubscribeProductsUpdated(Engine::Callback<void()>) override {}
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>&) override {}
    Engine::Task<> InitializeAsync() override { co_return; }
    Engine::Task<Quellmark::Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        co_return Quellmark::Contracts::IapPurchaseResult{
            Quellmark::Contracts::IapPurchaseStatus::Failed, std::move(productId), {}};
    }
    Engine::Task<> RestoreAsync() override { co_return; }
    std::string GetLocalizedPrice(const std::string&) const override { return {}; }
};

// The Lucky Minion shop's ad package, once a day: 3 tickets for an ad watched to its end. The day's
// count of it lives in the shop's record, the tickets in the event's record.
class LuckyMinionShopCall final : public FaultCall
{
public:
    // No endpoint, refusal code or payment is named; the gain is in tickets, which Check reads
    // from the event.
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {}; }

    void Prepare(FaultWorld& world) override
    {
        auto& configs = world.Configs();
        auto season = LuckyMinionFixture::Event();
        // Player 0 plays season 1 and player 5 season 6, which keeps the seasons of different
        // players apart.
        season.SeasonNumber = world.Player() + 1;
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionEventConfig>{season});
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionSlotConfig>{
                                        LuckyMinionFixture::Slot(1, 0, Quellmark::StageRewardType::Gem, 3000, 1)});
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionProgressRewardConfig>{});
        // The limit of 1 appears again as the literal in Counted; raising it here alone would make
        // an unclaimed package count as a negative number.
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionPackageConfig>{
                                        {.Id = PackageId,
                                         .PurchaseType = Quellmark::LuckyMinionPurchaseType::Ad,
                                         .TicketAmount = PackageTickets,
                                         .IapProductId = "",
                                         .PurchaseLimit = 1,
                                         .CycleType = Quellmark::LuckyMinionCycleType::Daily,
                                         .DisplayNameKey = ""}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        // The shop takes a plain pointer to the event, so the event must exist first, and Stop
        // releases the shop before it.
        _event = StartLuckyMinionEvent(world, game, _clock, _rng, _reminders, _preferences);
        _shop = std::make_shared<Quellmark::LuckyMinionShopService>(Quellmark::LuckyMinionShopServiceDependencies{
            .ConfigsProvider = &world.Configs(),
            .DataService = &game.stack.Data(),
            .LuckyMinionService = _event.get(),
            .IapService = &_store,
            .AdService = &_ads,
            .ToastService = &game.toasts,
            .LocalizationService = &game.localization,
            .RedDotService = &game.redDots,
            .TimeService = &_clock,
        });
        _shop->Initialize();
    }

    void Stop() override
    {
        _shop.reset();
        _event.reset();
    }

    Engine::Task<bool> TapAsync() override { return _shop->TryClaimAdAsync(PackageId); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    // Only a count of exactly 0 is an offer: a claimed package counts as 1, and one missing from
    // the shop's list as -1.
    bool Offered(FaultWorld&) override { return Counted() == 0; }
    bool Kept(FaultWorld&) override { return false; }

    // Both sides must match the paid claims exactly: one claim means 3 tickets and a count of 1,
    // none means 0 and 0. Tickets without a count, or a count without tickets, is therefore a
    // finding. So is a package missing from the list, since its -1 equals neither 0 nor 1.
    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        if (_event->Tickets() != PackageTickets * times || Counted() != times)
            findings.push_back(fmt::format("{} tickets where {} package{} of {} tickets {} counted", _event->Tickets(),
                                           Counted(), Counted() == 1 ? "" : "s", PackageTickets,
                                           Counted() == 1 ? "is" : "are"));
    }

private:
    // With a limit of 1, a remaining count of 1 gives 0 claims and a remaining count of 0 gives 1.
    // The -1 marks a package the shop does not list.
    std::int32_t Counted() const
    {
        for (const auto& package : _shop->GetPackages())
            if (package.Config.Id == PackageId)
                return 1 - package.RemainingCount;
        return -1;
    }
    static Engine::Task<> Nothing() { co_return; }

    // Shared by the event and the shop, so the season and the package's daily cycle are judged by
    // the same time.
    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    FixedRng _rng;
    RecordingReminders _reminders;
    Engine::MemoryPreferences _preferences;
    WatchedAd _ads;
    NoStore _store;
    // Declared after the clock, doubles and preferences it is given and before the shop that
    // points to it, so destruction without Stop also runs in a sound order.
    std::shared_ptr<Quellmark::LuckyMinionService> _event;
    std::shared_ptr<Quellmark::LuckyMinionShopService> _shop;
};

// The initialiser registers the call as a side effect; the value itself is not read.
[[maybe_unused]] const bool Registered =
    FaultCalls::Register("luckyminion.shop", [] { return std::make_unique<LuckyMinionShopCall>(); });

} // namespace
} // namespace Testing::Faults
