/*
 * Builds a Horde lobby on real views, config tables and English texts, while the rules, the season
 * and the run launcher behind it are fakes that a test scripts. The fixture's constructor binds
 * the fakes in the service locator, and a test then sets their public fields and opens the lobby,
 * which makes a season entry request that stays pending. The test settles it by its index and runs
 * frames to let the lobby react. The fixture keeps the concrete pointers to the very objects the
 * lobby gets as interfaces, so a changed field shows in the next call.
 */
#pragma once

// The Horde lobby as the game builds it: the real template, art, theme and texts, over scripted services.

#include "HordeFakes.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/TickService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IHordeRunLauncher.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/contracts/IHordeService.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/modes/horde/ui/HordeBossVisualView.h"
#include "game/modes/horde/ui/HordeLobbyPresenter.h"
#include "game/modes/horde/ui/HordeLobbyRules.h"
#include "game/modes/horde/ui/HordeLobbyView.h"
#include "game/modes/horde/ui/HordeRankingPopupPresenter.h"
#include "game/modes/horde/ui/HordeRankingPopupView.h"
#include "game/modes/horde/ui/HordeRewardIconRowView.h"
#include "game/modes/horde/ui/HordeRewardItemView.h"
#include "game/modes/horde/ui/HordeSettlementPopupPresenter.h"
#include "game/modes/horde/ui/HordeSettlementPopupView.h"
#include "game/modes/horde/ui/HordeTierRewardSlotView.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/ranking/RankingBoardView.h"
#include "game/ui/kit/ranking/RankingSkinView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

// The Horde lobby's tests share this stand: the lobby over scripted Horde and season services.
namespace Testing::HordeLobby {

using Engine::Handle;
using Quellmark::HordeRewardSlotState;
using Quellmark::HordeRewardSlotStatus;
using Quellmark::HordeThemeConfig;
using Quellmark::HordeTier;
using Quellmark::Modes::HordeSeasonEnterError;
using Quellmark::Modes::HordeSeasonEnterResult;
using Quellmark::Ui::HordeLobbyPresenter;
using Quellmark::Ui::HordeLobbyView;
using Tavrik::Services::MainInstaller;
namespace Rules = Quellmark::Ui::HordeLobbyRules;

// The Horde rules as a test sets them: a theme a rotation day, a difficulty, slots and tickets.
class ScriptedHorde final : public Quellmark::IHordeService
{
public:
    bool IsUnlocked() const override { return true; }
    // A linear search by id in which the first match wins. When the id names no theme, a
    // default-built config comes back.
    HordeThemeConfig GetTodayTheme() const override
    {
        for (const auto& theme : themes)
            if (theme.ThemeId == todayThemeId)
                return theme;
        return {};
    }
    bool IsTodayTheme(std::int32_t themeId) const override { return themeId == todayThemeId; }
    // A fixed count that does not run down with the frames, so opening times can be worked out by
    // hand: one more day makes 5000 + 86400 = 91400 seconds, or 1 day and 1 hour in whole units.
    std::int32_t GetSecondsUntilNextTheme() const override { return 5000; }
    std::int32_t GetCurrentDifficulty(std::int32_t themeId) const override
    {
        // A theme that a test has not mentioned is at difficulty 1. The lookup uses find, as the
        // subscript operator would insert an entry and cannot be used in a const method.
        const auto found = difficulty.find(themeId);
        return found == difficulty.end() ? 1 : found->second;
    }
    std::int32_t GetMaxProgress(std::int32_t, std::int32_t) const override { return 0; }
    std::int64_t GetHighScore(std::int32_t, std::int32_t) const override { return highScore; }
    bool IsNewRecord(std::int32_t, std::int32_t, std::int64_t) const override { return false; }
    // The slots are kept by theme alone and the difficulty argument is ignored, so a theme shows
    // the same track after its difficulty rises. The caller gets a copy, which claiming does not
    // change afterwards.
    std::vector<HordeRewardSlotStatus> GetRewardSlotStatuses(std::int32_t themeId, std::int32_t) const override
    {
        const auto found = slots.find(themeId);
        return found == slots.end() ? std::vector<HordeRewardSlotStatus>{} : found->second;
    }
    // Reads the slots through the getter above, so this answer and the track on the page cannot
    // disagree.
    bool HasClaimableReward(std::int32_t themeId, std::int32_t d) const override
    {
        for (const auto& slot : GetRewardSlotStatuses(themeId, d))
            if (slot.State == HordeRewardSlotState::Claimable)
                return true;
        return false;
    }
    Quellmark::HordeClaimResult TryClaimAvailableRewards(std::int32_t themeId, std::int32_t) override
    {
        // The call is noted before the slots are looked at, so a claim that finds nothing to pay
        // is counted too.
        claimedThemes.push_back(themeId);
        Quellmark::HordeClaimResult result;
        // One call claims every slot that is ready. A claimed slot changes state at once, so a
        // second call finds none of them and leaves the Claimed flag as it was built.
        for (auto& slot : slots[themeId])
            if (slot.State == HordeRewardSlotState::Claimable)
            {
                slot.State = HordeRewardSlotState::Claimed;
                result.Claimed = true;
                // A negative requirement marks the slot for clearing the difficulty, and claiming
                // it moves the theme up a step: with theme 12 at 3, the next read gives 4.
                if (slot.RequiredProgress < 0)
                    ++difficulty[themeId];
            }
        return result;
    }
    Quellmark::RewardAmounts GrantRunEndRewards(std::int32_t, std::int32_t) override { return {}; }
    std::int32_t GetRemainingChallengeCount() override { return tickets; }
    std::int32_t AddTickets(std::int32_t amount) override { return tickets += amount; }
    std::int32_t GetTodayPurchasedCount() override { return 0; }
    std::int32_t GetNextChallengePurchaseGemCost() override { return 50; }
    // The price grows in a straight line from the single price of 50, so 4 challenges cost 200.
    // Buying below always succeeds and touches no gems, only the tickets.
    std::int32_t GetChallengePurchaseGemCost(std::int32_t quantity) override { return 50 * quantity; }
    std::int32_t GetMaxPurchasableChallengeCount() override { return 4; }
    bool TryPurchaseChallenge(std::int32_t quantity) override
    {
        tickets += quantity;
        return true;
    }
    // The decrement yields the old count, which is above zero here, so spending the last ticket
    // still returns true and leaves 0. At 0 the left side stops the expression and the count does
    // not go negative.
    bool TryConfirmEntry() override { return tickets > 0 && tickets--; }
    void RetryPendingScoreSubmit() override { ++retries; }
    void RefreshRedDots() override {}

    std::vector<HordeThemeConfig> themes;
    std::int32_t todayThemeId = 0;
    // Difficulty by theme id.
    std::map<std::int32_t, std::int32_t> difficulty;
    std::map<std::int32_t, std::vector<HordeRewardSlotStatus>> slots;
    std::int64_t highScore = 0;
    std::int32_t tickets = 3;
    // The theme of each claim call in order, so a test can check both how often and for which
    // theme a claim was made.
    std::vector<std::int32_t> claimedThemes;
    int retries = 0;
};

// A season whose entry waits on the test.
class ScriptedSeason final : public Quellmark::Modes::IHordeSeasonService
{
public:
    // The interface returns a reference, so the empty optional has to be a member; a temporary
    // would be gone when the caller reads it.
    const std::optional<Quellmark::Server::InfinityRankingEnterResponse>& LastEnterResponse() const override
    {
        return none;
    }
    std::optional<Quellmark::Server::HordeTierInfo> CurrentTierInfo() const override { return tier; }
    // A settlement is announced to the lobby through the entry's result, which Answer fills in.
    bool HasPendingSettlement() const override { return false; }
    std::optional<Quellmark::Server::HordePrevTierInfo> PendingSettlement() const override { return settlement; }
    bool CanOpenRanking() const override { return rankingOpen; }
    // Every call adds a new source at the end, so an entry's index is the number of calls before
    // it: the first opening waits on 0, the next on 1. The returned task stays open until Answer
    // is called with that index.
    Engine::Task<HordeSeasonEnterResult> EnterAsync(Engine::CancellationToken) override
    {
        entries.emplace_back();
        return entries.back().Task();
    }
    Engine::Task<> FinishPendingClaimAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<Quellmark::Modes::HordeSettlementClaimResult>
    ClaimSettlementAsync(Engine::CancellationToken cancellation) override
    {
        // The token and the source are added together, so claimTokens and claims at the same index
        // belong to the same call.
        claimTokens.push_back(cancellation);
        claims.emplace_back();
        return claims.back().Task();
    }
    // Answers with a copy of the field as it stands when the method runs, or with an empty
    // optional if the test set none.
    Engine::Task<std::optional<Quellmark::Server::InfinityRankingGetRankResponse>>
    GetRankAsync(Engine::CancellationToken) override
    {
        co_return rank;
    }
    std::int32_t GetSecondsUntilSeasonReset() const override { return secondsToReset; }
    void MarkPlayedThisWeek() override {}

    // Settles the entry with the given index, which must already have been asked for, since the
    // index is not checked. The settlement has to be set before this call, because its flag is
    // worked out here; an entry that fails announces none, even if one is set.
    void Answer(std::size_t entry, HordeSeasonEnterError error)
    {
        HordeSeasonEnterResult result;
        result.IsSuccess = error == HordeSeasonEnterError::None;
        result.Error = error;
        result.HasPendingSettlement = result.IsSuccess && settlement.has_value();
        entries[entry].TrySetResult(result);
    }

    std::optional<Quellmark::Server::InfinityRankingEnterResponse> none;
    std::optional<Quellmark::Server::HordeTierInfo> tier;
    std::optional<Quellmark::Server::HordePrevTierInfo> settlement;
    std::optional<Quellmark::Server::InfinityRankingGetRankResponse> rank;
    bool rankingOpen = false;
    std::vector<Engine::CompletionSource<HordeSeasonEnterResult>> entries;
    std::vector<Engine::CompletionSource<Quellmark::Modes::HordeSettlementClaimResult>> claims;
    std::vector<Engine::CancellationToken> claimTokens;
    std::int32_t secondsToReset = 0;
};

// Accepts every start and counts it, so a test can tell a refused press from one that started a
// run.
class CountingLauncher final : public Quellmark::Contracts::IHordeRunLauncher
{
public:
    bool TryStartRun() override
    {
        ++starts;
        return true;
    }
    int starts = 0;
};

// The stand for the lobby's tests. A test scripts the fakes, calls Open and then works through the
// view and the presenter it got.
class HordeLobbyTest : public Testing::KitScreenTest
{
protected:
    HordeLobbyTest()
    {
        UseRewardIcons();
        // The texts come from the content's English tables, so a test may compare a label with the
        // words a player would read.
        localization = std::make_shared<Testing::ContentLocalization>(
            "en", std::vector<std::string>{"common", "ui", "currency", "horde", "toast", "ranking"});
        // Any earlier localization is taken out first, so the content's texts are the ones the
        // lobby resolves.
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        // The ids run against the rotation on purpose. By rotation order the pages are 12, 13, 11,
        // so today's theme 13 is page 1, and a page sorted by id or by list position would show up
        // as a wrong index.
        horde->themes = {{.ThemeId = 11,
                          .RotationOrder = 2,
                          .NameKey = std::string(Quellmark::LocalizationKeys::HordeTheme3),
                          .IconAddress = ""},
                         {.ThemeId = 12,
                          .RotationOrder = 0,
                          .NameKey = std::string(Quellmark::LocalizationKeys::HordeTheme1),
                          .IconAddress = ""},
                         {.ThemeId = 13,
                          .RotationOrder = 1,
                          .NameKey = std::string(Quellmark::LocalizationKeys::HordeTheme2),
                          .IconAddress = ""}};
        horde->todayThemeId = 13;
        // The same rows go to the config tables as to the fake. A test that edits the themes later
        // has to put them again to keep the two alike.
        Testing::PutRows<HordeThemeConfig>(*configs, horde->themes,
                                           [](const HordeThemeConfig& row) { return row.ThemeId; });
        // Bound under the interface, as the lobby asks for it, while the fixture's own pointer
        // shares the object and stays the handle for scripting it.
        MainInstaller::Bind<Quellmark::IHordeService>(std::static_pointer_cast<Quellmark::IHordeService>(horde));
        MainInstaller::Bind<Quellmark::Modes::IHordeSeasonService>(
            std::static_pointer_cast<Quellmark::Modes::IHordeSeasonService>(season));
        MainInstaller::Bind<Quellmark::Contracts::IHordeRunLauncher>(
            std::static_pointer_cast<Quellmark::Contracts::IHordeRunLauncher>(launcher));
        MainInstaller::Bind<Quellmark::Contracts::IToastService>(
            std::static_pointer_cast<Quellmark::Contracts::IToastService>(toasts));
        MainInstaller::Bind<Tavrik::Services::ITickService>(
            std::static_pointer_cast<Tavrik::Services::ITickService>(tick));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
    }

    // The game's own skin table behind the skin catalogue, so that the rows wear the shipped bunkers.
    void BindShippedSkins()
    {
        auto json = catalog->LoadAsync<Engine::JsonValue>("Configs/SkinConfigs");
        // The load needs frames to finish, and its result is read on the next line.
        loop.RunFrames(2);
        Quellmark::ConfigTables::AssetFromJson("SkinConfigs", json.Result().Get().get())->RegisterTo(*configs);
        // The catalogue is built after the skin rows are registered, over a bare pointer to the
        // tables, which the fixture keeps alive.
        MainInstaller::Bind<Quellmark::Contracts::ISkinCatalogService>(
            std::static_pointer_cast<Quellmark::Contracts::ISkinCatalogService>(
                std::make_shared<Quellmark::SkinCatalogService>(configs.get())));
    }

    // Opens the lobby and leaves its season entry pending, so a test decides when and how that is
    // answered. It may be called again after a close; view then points at the newly opened lobby,
    // and the next entry has a higher index.
    Handle<HordeLobbyPresenter> Open()
    {
        auto open = service->OpenUiAsync<HordeLobbyPresenter>();
        // Runs frames only until the lobby is there, with a limit of 10 so that an opening that
        // never completes cannot hang the test.
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto lobby = open.Result();
        view = lobby->Owner().GetComponent<HordeLobbyView>();
        // More frames after the opening let the page settle before a test reads it.
        loop.RunFrames(40);
        return lobby;
    }

    bool TierShown() const { return view->TierIcon()->Owner().IsActiveInHierarchy(); }

    // Opens the lobby over a pending settlement, whose popup the lobby then opens over itself.
    auto OpenOverSettlement(const Quellmark::Server::HordePrevTierInfo& settlement)
    {
        // Set before the entry is answered, since Answer reads it to announce the settlement.
        // Index 0 makes this helper fit for the first opening of a test only.
        season->settlement = settlement;
        Open();
        season->Answer(0, HordeSeasonEnterError::None);
        loop.RunFrames(40);
        return service->GetUi<Quellmark::Ui::HordeSettlementPopupPresenter>();
    }

    static std::string RankingTabCaption(const Handle<Quellmark::Ui::HordeRankingPopupView>& ranking)
    {
        return ranking->RankingTabButton()->Owner().GetComponentInChildren<Engine::Ui::Label>(true)->Text();
    }

    // Finds a label by its object's name, the first match winning. An absent label gives a marker
    // with the name in it, so it cannot be taken for a label that is there but empty, and the
    // failure says which one was sought.
    std::string Text(const char* id) const
    {
        for (const auto& label : view->Owner().GetComponentsInChildren<Engine::Ui::Label>(true))
            if (label->Owner().Name() == id)
                return label->Text();
        return "<none " + std::string(id) + ">";
    }

    // The fakes are made by member initializers, which run before the constructor's body, so the
    // bindings there find them ready.
    std::shared_ptr<ScriptedHorde> horde = std::make_shared<ScriptedHorde>();
    std::shared_ptr<ScriptedSeason> season = std::make_shared<ScriptedSeason>();
    std::shared_ptr<CountingLauncher> launcher = std::make_shared<CountingLauncher>();
    std::shared_ptr<Testing::RecordingToasts> toasts = std::make_shared<Testing::RecordingToasts>();
    // Built over the loop of the base fixture, which exists before this member does.
    std::shared_ptr<Tavrik::Services::TickService> tick = std::make_shared<Tavrik::Services::TickService>(loop);
    // Empty until Open fills it, so helpers that read the page need an opened lobby.
    Handle<HordeLobbyView> view;
};

} // namespace Testing::HordeLobby
