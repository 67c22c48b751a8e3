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

namespace {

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

TEST(HordeLobbyRulesTest, AThemeOpensOnItsDayOfTheRotationAndTheArrowsWrap)
{
    // Three themes, today's of order 1, 5000 s to midnight: order 2 is tomorrow, order 0 the day after.
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(1, 1, 3, 5000), 0);
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(2, 1, 3, 5000), 5000);
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(0, 1, 3, 5000), 5000 + 86400);
    EXPECT_EQ(Rules::SecondsUntilThemeOpen(0, 0, 0, 5000), 0);
    EXPECT_EQ(Rules::StepIndex(0, -1, 3), 2);
    EXPECT_EQ(Rules::StepIndex(2, 1, 3), 0);
    EXPECT_EQ(Rules::StepIndex(1, 1, 3), 2);
    EXPECT_EQ(Rules::StepIndex(0, 1, 0), 0);
}

// Each theme shows the first boss of the last boss wave of its easiest stage.
TEST(HordeLobbyRulesTest, AThemesBossIsTheFirstOfTheLastBossWaveOfItsEasiestStage)
{
    EXPECT_EQ(Rules::FirstBossId(" 501 |16"), 501);
    EXPECT_EQ(Rules::FirstBossId("77"), 77);
    for (const auto* none : {"", "0", "-3", "x|5", "5x", "|5"})
        EXPECT_FALSE(Rules::FirstBossId(none)) << none;

    const std::vector<HordeThemeConfig> themes{{.ThemeId = 1, .RotationOrder = 0, .NameKey = "", .IconAddress = ""},
                                               {.ThemeId = 2, .RotationOrder = 1, .NameKey = "", .IconAddress = ""},
                                               {.ThemeId = 3, .RotationOrder = 2, .NameKey = "", .IconAddress = ""}};
    auto stage = [](std::int32_t id, std::int32_t theme, std::int32_t difficulty) {
        Quellmark::HordeStageConfig row;
        row.Id = id;
        row.ThemeId = theme;
        row.Difficulty = difficulty;
        return row;
    };
    auto wave = [](std::int32_t stageId, std::int32_t index, std::string bosses) {
        Quellmark::HordeWaveConfig row;
        row.StageId = stageId;
        row.WaveIndex = index;
        row.BossEnemyIds = std::move(bosses);
        return row;
    };
    // Theme 1's easiest stage is 12 (difficulty 1, before 13 of the same difficulty); theme 2's last
    // boss wave has an id that does not parse, so its earlier one stands; theme 3 has no boss wave.
    const std::vector stages{stage(11, 1, 2), stage(12, 1, 1), stage(13, 1, 1), stage(21, 2, 1), stage(31, 3, 1)};
    const std::vector waves{wave(12, 5, "501|16"), wave(12, 10, "503|502"), wave(12, 7, "505"),   wave(11, 20, "509"),
                            wave(13, 20, "508"),   wave(21, 5, "502"),      wave(21, 10, "boss"), wave(31, 3, "")};
    const auto bosses = Rules::ThemeBossEnemyIds(themes, stages, waves);
    EXPECT_EQ(bosses, (std::map<std::int32_t, std::int32_t>{{1, 503}, {2, 502}}));
}

// The Horde rules as a test sets them: a theme a rotation day, a difficulty, slots and tickets.
class ScriptedHorde final : public Quellmark::IHordeService
{
public:
    bool IsUnlocked() const override { return true; }
    HordeThemeConfig GetTodayTheme() const override
    {
        for (const auto& theme : themes)
            if (theme.ThemeId == todayThemeId)
                return theme;
        return {};
    }
    bool IsTodayTheme(std::int32_t themeId) const override { return themeId == todayThemeId; }
    std::int32_t GetSecondsUntilNextTheme() const override { return 5000; }
    std::int32_t GetCurrentDifficulty(std::int32_t themeId) const override
    {
        const auto found = difficulty.find(themeId);
        return found == difficulty.end() ? 1 : found->second;
    }
    std::int32_t GetMaxProgress(std::int32_t, std::int32_t) const override { return 0; }
    std::int64_t GetHighScore(std::int32_t, std::int32_t) const override { return highScore; }
    bool IsNewRecord(std::int32_t, std::int32_t, std::int64_t) const override { return false; }
    std::vector<HordeRewardSlotStatus> GetRewardSlotStatuses(std::int32_t themeId, std::int32_t) const override
    {
        const auto found = slots.find(themeId);
        return found == slots.end() ? std::vector<HordeRewardSlotStatus>{} : found->second;
    }
    bool HasClaimableReward(std::int32_t themeId, std::int32_t d) const override
    {
        for (const auto& slot : GetRewardSlotStatuses(themeId, d))
            if (slot.State == HordeRewardSlotState::Claimable)
                return true;
        return false;
    }
    Quellmark::HordeClaimResult TryClaimAvailableRewards(std::int32_t themeId, std::int32_t) override
    {
        claimedThemes.push_back(themeId);
        Quellmark::HordeClaimResult result;
        for (auto& slot : slots[themeId])
            if (slot.State == HordeRewardSlotState::Claimable)
            {
                slot.State = HordeRewardSlotState::Claimed;
                result.Claimed = true;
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
    std::int32_t GetChallengePurchaseGemCost(std::int32_t quantity) override { return 50 * quantity; }
    std::int32_t GetMaxPurchasableChallengeCount() override { return 4; }
    bool TryPurchaseChallenge(std::int32_t quantity) override
    {
        tickets += quantity;
        return true;
    }
    bool TryConfirmEntry() override { return tickets > 0 && tickets--; }
    void RetryPendingScoreSubmit() override { ++retries; }
    void RefreshRedDots() override {}

    std::vector<HordeThemeConfig> themes;
    std::int32_t todayThemeId = 0;
    std::map<std::int32_t, std::int32_t> difficulty;
    std::map<std::int32_t, std::vector<HordeRewardSlotStatus>> slots;
    std::int64_t highScore = 0;
    std::int32_t tickets = 3;
    std::vector<std::int32_t> claimedThemes;
    int retries = 0;
};

// A season whose entry waits on the test.
class ScriptedSeason final : public Quellmark::Modes::IHordeSeasonService
{
public:
    const std::optional<Quellmark::Server::InfinityRankingEnterResponse>& LastEnterResponse() const override
    {
        return none;
    }
    std::optional<Quellmark::Server::HordeTierInfo> CurrentTierInfo() const override { return tier; }
    bool HasPendingSettlement() const override { return false; }
    std::optional<Quellmark::Server::HordePrevTierInfo> PendingSettlement() const override { return settlement; }
    bool CanOpenRanking() const override { return rankingOpen; }
    Engine::Task<HordeSeasonEnterResult> EnterAsync(Engine::CancellationToken) override
    {
        entries.emplace_back();
        return entries.back().Task();
    }
    Engine::Task<> FinishPendingClaimAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<Quellmark::Modes::HordeSettlementClaimResult>
    ClaimSettlementAsync(Engine::CancellationToken cancellation) override
    {
        claimTokens.push_back(cancellation);
        claims.emplace_back();
        return claims.back().Task();
    }
    Engine::Task<std::optional<Quellmark::Server::InfinityRankingGetRankResponse>>
    GetRankAsync(Engine::CancellationToken) override
    {
        co_return rank;
    }
    std::int32_t GetSecondsUntilSeasonReset() const override { return secondsToReset; }
    void MarkPlayedThisWeek() override {}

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

class KeptToasts final : public Quellmark::Contracts::IToastService
{
public:
    void Show(std::string message, float) override { shown.push_back(std::move(message)); }
    void Hide() override {}
    std::vector<std::string> shown;
};

class HordeLobbyTest : public Testing::KitScreenTest
{
protected:
    HordeLobbyTest()
    {
        UseRewardIcons();
        localization = std::make_shared<Testing::ContentLocalization>(
            "en", std::vector<std::string>{"common", "ui", "currency", "horde", "toast", "ranking"});
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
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
        Testing::PutRows<HordeThemeConfig>(*configs, horde->themes,
                                           [](const HordeThemeConfig& row) { return row.ThemeId; });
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
        loop.RunFrames(2);
        Quellmark::ConfigTables::AssetFromJson("SkinConfigs", json.Result().Get().get())->RegisterTo(*configs);
        MainInstaller::Bind<Quellmark::Contracts::ISkinCatalogService>(
            std::static_pointer_cast<Quellmark::Contracts::ISkinCatalogService>(
                std::make_shared<Quellmark::SkinCatalogService>(configs.get())));
    }

    Handle<HordeLobbyPresenter> Open()
    {
        auto open = service->OpenUiAsync<HordeLobbyPresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto lobby = open.Result();
        view = lobby->Owner().GetComponent<HordeLobbyView>();
        loop.RunFrames(40);
        return lobby;
    }

    bool TierShown() const { return view->TierIcon()->Owner().IsActiveInHierarchy(); }

    // Opens the lobby over a pending settlement, whose popup the lobby then opens over itself.
    auto OpenOverSettlement(const Quellmark::Server::HordePrevTierInfo& settlement)
    {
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

    std::string Text(const char* id) const
    {
        for (const auto& label : view->Owner().GetComponentsInChildren<Engine::Ui::Label>(true))
            if (label->Owner().Name() == id)
                return label->Text();
        return "<none " + std::string(id) + ">";
    }

    std::shared_ptr<ScriptedHorde> horde = std::make_shared<ScriptedHorde>();
    std::shared_ptr<ScriptedSeason> season = std::make_shared<ScriptedSeason>();
    std::shared_ptr<CountingLauncher> launcher = std::make_shared<CountingLauncher>();
    std::shared_ptr<KeptToasts> toasts = std::make_shared<KeptToasts>();
    std::shared_ptr<Tavrik::Services::TickService> tick = std::make_shared<Tavrik::Services::TickService>(loop);
    Handle<HordeLobbyView> view;
};

TEST_F(HordeLobbyTest, TheStartWaitsForTheSeasonEntryAndThenStartsTodaysRun)
{
    season->secondsToReset = 150 * 3600 + 4 * 60 + 5;
    horde->highScore = 123456;
    auto lobby = Open();
    EXPECT_EQ(lobby->ViewingIndex(), 1);
    EXPECT_EQ(Text("ThemeName"), "Frost Planet");
    EXPECT_EQ(Text("StartLabel"), "Start");
    EXPECT_EQ(Text("WeekLeft"), "Season ends in 150h 4m 5s");
    EXPECT_FALSE(TierShown());

    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0], localization->Get(Quellmark::LocalizationKeys::HordeToastEnterPending));

    season->tier = Quellmark::Server::HordeTierInfo{.Tier = 3, .TierName = "", .Grade = 0, .GroupNum = 0};
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    EXPECT_EQ(horde->retries, 1);
    EXPECT_TRUE(TierShown());
    EXPECT_EQ(view->TierIcon()->Tier(), HordeTier::Platinum);
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 1);
    Screenshot("horde-lobby-today");
}

// The UTC day rolling over while the lobby is open brings the new day's theme to the page, also from
// another theme's page; the countdown follows the season's seconds without a refresh of the page.
TEST_F(HordeLobbyTest, ADayThatRollsOverWhileTheLobbyIsOpenShowsTheNewDaysTheme)
{
    season->secondsToReset = 3600;
    auto lobby = Open();
    view->LeftThemeButton()->Click();
    EXPECT_EQ(lobby->ViewingIndex(), 0);
    season->secondsToReset = 3599;
    loop.RunFrames(2);
    EXPECT_EQ(Text("WeekLeft"), "Season ends in 0h 59m 59s");
    EXPECT_EQ(lobby->ViewingIndex(), 0) << "the same day keeps the page the player chose";

    horde->todayThemeId = 11;
    loop.RunFrames(2);
    EXPECT_EQ(lobby->ViewingIndex(), 2);
    EXPECT_EQ(Text("ThemeName"), localization->Get(Quellmark::LocalizationKeys::HordeTheme3));
    EXPECT_EQ(Text("StartLabel"), "Start");
}

// A text missing from the tables shows the localization's missing marker, not its key; only without a
// localization at all do the keys themselves stand in, the toasts' too.
TEST_F(HordeLobbyTest, AMissingTextShowsTheLocalizationsMarker)
{
    horde->themes[2].NameKey = "horde.theme.unwritten";
    Testing::PutRows<HordeThemeConfig>(*configs, horde->themes,
                                       [](const HordeThemeConfig& row) { return row.ThemeId; });
    auto lobby = Open();
    EXPECT_EQ(Text("ThemeName"), "[MISSING:horde.theme.unwritten]");
    EXPECT_EQ(Text("StartLabel"), "Start");
}

TEST_F(HordeLobbyTest, WithoutALocalizationTheKeysStandIn)
{
    MainInstaller::Clean<Quellmark::ILocalizationService>();
    auto lobby = Open();
    EXPECT_EQ(Text("ThemeName"), Quellmark::LocalizationKeys::HordeTheme2);
    EXPECT_EQ(Text("StartLabel"), Quellmark::LocalizationKeys::HordeLobbyStart);
    view->GameStartButton()->Click();
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0], Quellmark::LocalizationKeys::HordeToastEnterPending);
}

TEST_F(HordeLobbyTest, WithoutASeasonTheEntryStaysPendingAndOnlyTheStartWaits)
{
    MainInstaller::Clean<Quellmark::Modes::IHordeSeasonService>();
    auto lobby = Open();
    EXPECT_TRUE(lobby->IsEnterPending());
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0], localization->Get(Quellmark::LocalizationKeys::HordeToastEnterPending));
}

TEST_F(HordeLobbyTest, TheThemesBossStandsInItsFrameAndGoesWithAThemeWithoutOne)
{
    Quellmark::HordeStageConfig stage;
    stage.Id = 131;
    stage.ThemeId = 13;
    stage.Difficulty = 1;
    Testing::PutRows<Quellmark::HordeStageConfig>(*configs, {stage});
    Quellmark::HordeWaveConfig wave;
    wave.Id = 1;
    wave.StageId = 131;
    wave.WaveIndex = 10;
    wave.BossEnemyIds = "3|4";
    Testing::PutRows<Quellmark::HordeWaveConfig>(*configs, {wave});
    Quellmark::EnemyConfig beetle;
    beetle.Id = 3;
    beetle.PrefabAddressable = "battle/enemies/beetle";
    beetle.LobbyVisualScale = 1.2f;
    Testing::PutRows<Quellmark::EnemyConfig>(*configs, {beetle}, [](const auto& row) { return row.Id; });

    auto lobby = Open();
    EXPECT_EQ(lobby->ShownBossEnemyId(), 3);
    const auto& figure = view->BossVisual()->Visual();
    ASSERT_TRUE(figure);
    EXPECT_FLOAT_EQ(figure->Transform().LocalScale().X, 1.2f);
    Screenshot("horde-lobby-boss");

    // Theme 11 has no stage, so no boss.
    view->RightThemeButton()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(lobby->ShownBossEnemyId(), 0);
    EXPECT_FALSE(view->BossVisual()->Visual());
    EXPECT_FALSE(figure);
}

TEST_F(HordeLobbyTest, ABossPictureCalledOffWhileItLoadsEndsItsWaitAtOnceAndShowsNothing)
{
    auto lobby = Open();
    Quellmark::EnemyConfig beetle;
    beetle.Id = 3;
    beetle.PrefabAddressable = "battle/enemies/beetle";
    auto cancel = Engine::CancellationSource();
    auto show = view->BossVisual()->ShowAsync(beetle, cancel.Token());
    ASSERT_FALSE(show.IsCompleted()) << "the figure loads over a few frames";
    cancel.Cancel();
    loop.RunFrames(1);
    EXPECT_TRUE(show.IsCompleted());
    loop.RunFrames(20);
    EXPECT_FALSE(view->BossVisual()->Visual());
}

TEST_F(HordeLobbyTest, WithoutEntriesTheStartOffersMoreForGemsAndARefusedEntryNamesWhy)
{
    horde->tickets = 0;
    auto lobby = Open();
    EXPECT_EQ(Text("StartLabel"), "No Entries Left");
    EXPECT_EQ(Text("Zero"), "0");
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    view->GameStartButton()->Click();
    loop.RunFrames(10);
    EXPECT_EQ(launcher->starts, 0);
    EXPECT_TRUE(service->IsVisible<Quellmark::ShopItemQuantityPopupPresenter>());

    // Opened again, a settlement still running refuses the start; an ended season closes the lobby.
    lobby->OnCloseClicked();
    loop.RunFrames(30);
    horde->tickets = 2;
    lobby = Open();
    season->Answer(1, HordeSeasonEnterError::SettlementInProgress);
    loop.RunFrames(2);
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    EXPECT_EQ(toasts->shown.back(), localization->Get(Quellmark::LocalizationKeys::HordeToastSettlementInProgress));
    lobby->OnCloseClicked();
    loop.RunFrames(30);
    lobby = Open();
    season->Answer(2, HordeSeasonEnterError::ContentEnded);
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->IsOpen());
}

TEST_F(HordeLobbyTest, AReadyClearSlotShowsTheNextDifficultyAndTheStartClaimsOnAnyDay)
{
    using Slot = HordeRewardSlotStatus;
    horde->difficulty[12] = 3;
    horde->slots[12] = {Slot{.SlotIndex = 0,
                             .RequiredProgress = 5,
                             .RewardType = Quellmark::StageRewardType::Gold,
                             .RewardAmount = 500,
                             .State = HordeRewardSlotState::Claimed},
                        Slot{.SlotIndex = 1,
                             .RequiredProgress = -1,
                             .RewardType = Quellmark::StageRewardType::Gem,
                             .RewardAmount = 30,
                             .State = HordeRewardSlotState::Claimable}};
    auto lobby = Open();
    // Order 0 lies two days ahead of today's order 1.
    lobby->OnLeftThemeClicked();
    EXPECT_EQ(lobby->ViewingIndex(), 0);
    EXPECT_EQ(Text("Difficulty"), "3 >> 4");
    EXPECT_EQ(Text("StartLabel"), "Claim Rewards");
    EXPECT_EQ(Text("OpenTime"), "Opens in 1d 1h");
    EXPECT_EQ(Text("BestScore"), "");
    const auto& cells = view->RewardItems();
    ASSERT_GE(cells.size(), 3u);
    EXPECT_TRUE(cells[1]->Owner().IsActiveSelf());
    EXPECT_FALSE(cells[2]->Owner().IsActiveSelf());
    EXPECT_EQ(cells[1]->State(), HordeRewardSlotState::Claimable);
    loop.RunFrames(20);
    Screenshot("horde-lobby-other-day");

    // The entry has not answered, yet a claim needs none.
    view->GameStartButton()->Click();
    EXPECT_EQ(horde->claimedThemes, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(Text("Difficulty"), "Difficulty 4");
    EXPECT_EQ(Text("StartLabel"), "Today's Theme");
    // Another day's start without a claim does nothing; the arrows wrap back to today.
    view->GameStartButton()->Click();
    EXPECT_EQ(launcher->starts, 0);
    lobby->OnLeftThemeClicked();
    EXPECT_EQ(lobby->ViewingIndex(), 2);
    EXPECT_EQ(Text("OpenTime"), "Opens in 0d 1h");
    lobby->OnGoToTodayClicked();
    EXPECT_EQ(lobby->ViewingIndex(), 1);
    EXPECT_EQ(Text("OpenTime"), "");
}

// The badge shows a picture only for a tier it has one for, and keeps the tier it was given; a track cell
// shows a box at least once and draws the line to the next cell only when asked, lit by the next state.
TEST_F(HordeLobbyTest, TheBadgeAndTheTrackCellShowOnlyWhatTheyAreGiven)
{
    Open();
    const auto& badge = view->TierIcon();
    const auto badgeImage = badge->Owner().GetComponentInChildren<Engine::Ui::Image>(true);
    ASSERT_TRUE(badgeImage);
    for (const auto tier : {HordeTier::None, static_cast<HordeTier>(-1), static_cast<HordeTier>(8)})
    {
        badge->SetTier(HordeTier::Gold);
        ASSERT_TRUE(badgeImage->IsEnabled());
        badge->SetTier(tier);
        EXPECT_FALSE(badgeImage->IsEnabled()) << static_cast<int>(tier);
        EXPECT_EQ(badge->Tier(), tier);
    }

    const auto& cell = view->RewardItems().at(0);
    const auto icon = cell->Owner().GetComponentInChildren<Quellmark::CurrencyIconView>(true);
    const auto lineOn = cell->Owner().FindChild("LineOn");
    const auto lineOff = cell->Owner().FindChild("LineOff");
    ASSERT_TRUE(icon && lineOn && lineOff);
    HordeRewardSlotStatus box{.SlotIndex = 0,
                              .RequiredProgress = 5,
                              .RewardType = Quellmark::StageRewardType::None,
                              .RewardAmount = 0,
                              .RandomBoxId = 5,
                              .State = HordeRewardSlotState::Locked};
    cell->Bind(box, "5", true, true);
    EXPECT_EQ(icon->CurrentRandomBoxId(), 5);
    EXPECT_EQ(icon->CurrentAmount(), 1);
    EXPECT_TRUE(lineOn->IsActiveSelf());
    EXPECT_FALSE(lineOff->IsActiveSelf());
    cell->Bind(box, "5", true, false);
    EXPECT_FALSE(lineOn->IsActiveSelf());
    EXPECT_TRUE(lineOff->IsActiveSelf());
    cell->Bind(box, "5", false, true);
    EXPECT_FALSE(lineOn->IsActiveSelf());
    EXPECT_FALSE(lineOff->IsActiveSelf()) << "the last cell of the track has no line";
}

TEST_F(HordeLobbyTest, AnEntryAnsweredAfterTheLobbyWasOpenedAgainIsDropped)
{
    auto lobby = Open();
    lobby->OnCloseClicked();
    loop.RunFrames(30);
    lobby = Open();
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    EXPECT_TRUE(lobby->IsEnterPending());
    season->Answer(1, HordeSeasonEnterError::Failed);
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->IsEnterPending());
    EXPECT_EQ(lobby->EnterError(), HordeSeasonEnterError::Failed);
}

TEST_F(HordeLobbyTest, TheRankingOpensOnceThisWeeksFirstScoreIsIn)
{
    auto lobby = Open();
    season->Answer(0, HordeSeasonEnterError::None);
    loop.RunFrames(2);
    view->RankingButton()->Click();
    EXPECT_EQ(toasts->shown.back(), localization->Get(Quellmark::LocalizationKeys::HordeToastRankingLocked));
    EXPECT_FALSE(service->IsVisible<Quellmark::Ui::HordeRankingPopupPresenter>());

    season->rankingOpen = true;
    Quellmark::Server::InfinityRankingGetRankResponse answer;
    answer.HasTier = true;
    answer.TierInfo = Quellmark::Server::HordeTierInfo{.Tier = 2, .TierName = "", .Grade = 1, .GroupNum = 4};
    answer.Ranking = std::vector<Quellmark::Server::HordeRankingItem>(5);
    for (std::size_t i = 0; i < answer.Ranking->size(); ++i)
    {
        (*answer.Ranking)[i].NickName = "<b>Ace{0}</b>";
        (*answer.Ranking)[i].Score = 250000 - static_cast<std::int64_t>(i) * 1000;
        (*answer.Ranking)[i].Tier = 2;
    }
    answer.MyRank = 4;
    answer.MyScore = 247000;
    season->rank = answer;
    season->secondsToReset = 90061;
    std::vector<Quellmark::HordeTierRewardConfig> grades(2);
    grades[0] = {.Tier = HordeTier::Gold,
                 .Grade = 1,
                 .RankingCutline = 1,
                 .MinClearPoint = 200000,
                 .RewardType1 = Quellmark::StageRewardType::Gem,
                 .RewardAmount1 = 300,
                 .RewardType2 = {},
                 .RewardAmount2 = 0,
                 .RewardType3 = {},
                 .RewardAmount3 = 0,
                 .RandomBoxId1 = 0,
                 .RandomBoxId2 = 0,
                 .RandomBoxId3 = 0};
    grades[1] = grades[0];
    grades[1].Grade = 2;
    grades[1].RankingCutline = 4;
    grades[1].MinClearPoint = 0;
    Testing::PutRows<Quellmark::HordeTierRewardConfig>(*configs, grades);
    // A tap on the tier badge opens it as the button does.
    view->TierIcon()->Clicked().Invoke();
    loop.RunFrames(40);
    auto popup = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    EXPECT_EQ(popup->MyTier(), HordeTier::Gold);
    auto ranking = popup->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>();
    EXPECT_EQ(RankingTabCaption(ranking), localization->Get(Quellmark::LocalizationKeys::HordeRankingTabCurrent));
    // Two band headers and the five entries, the player's own row pinned below them.
    EXPECT_EQ(ranking->Board()->RowCount(), 7u);
    EXPECT_EQ(ranking->Board()->MyRankRow()->ScoreText()->Text(), "247,000");
    // Names from other players stand as written.
    EXPECT_EQ(ranking->TopRankerRows()[0]->NameText()->Text(), "<b>Ace{0}</b>");
    EXPECT_EQ(ranking->TopRankerRows()[0]->ScoreText()->Text(), "250,000");
    EXPECT_EQ(ranking->TopRankerRows()[0]->TierIcon()->Tier(), HordeTier::Gold);
    // A band's least score is written as the scores are, in every language.
    ASSERT_TRUE(ranking->Board()->ShownRow(0)->IsHeader());
    EXPECT_EQ(ranking->Board()->ShownRow(0)->HeaderConditionText()->Text(),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingMinPointFormat,
                                std::array{Engine::FormatArg("200,000")}));
    Screenshot("horde-ranking");
    popup->OnRewardTabClicked();
    loop.RunFrames(20);
    EXPECT_TRUE(ranking->GradeSlots()[1]->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(ranking->GradeSlots()[2]->Owner().IsActiveSelf());
    Screenshot("horde-ranking-rewards");
}

// The player's own row below the board wears the bunker and weapon of the player's entry on it, as the
// podium does, not the plain bunker.
TEST_F(HordeLobbyTest, TheRankingsOwnRowWearsTheBunkerOfThePlayersEntry)
{
    BindShippedSkins();
    auto lobby = Open();
    season->Answer(0, HordeSeasonEnterError::None);
    season->rankingOpen = true;
    Quellmark::Server::InfinityRankingGetRankResponse answer;
    Quellmark::Server::HordeRankingItem me;
    me.Rank = 1;
    me.NickName = "Scout";
    me.Score = 5000;
    me.EquipBody = 102;
    me.EquipWeapon = 202;
    answer.Ranking = std::vector<Quellmark::Server::HordeRankingItem>{me};
    answer.MyRank = 1;
    answer.MyScore = 5000;
    season->rank = answer;
    loop.RunFrames(2);
    view->RankingButton()->Click();
    loop.RunFrames(40);
    auto popup = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(popup && popup->IsOpen());
    auto ranking = popup->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>();
    const auto sprite = [](const Handle<Engine::Ui::Image>& image) {
        return image && image->Sprite() ? image->Sprite()->Name : std::string();
    };
    const auto& mine = ranking->Board()->MyRankRow()->SkinView();
    const auto& first = ranking->TopRankerRows()[0]->SkinView();
    EXPECT_EQ(sprite(first->BodyImage()), "skin_body_ember_2");
    EXPECT_EQ(sprite(mine->BodyImage()), sprite(first->BodyImage()));
    EXPECT_EQ(sprite(mine->WeaponImage()), sprite(first->WeaponImage()));
}

TEST_F(HordeLobbyTest, APendingSettlementOpensOverTheLobbyAndPaysOnce)
{
    Quellmark::Server::HordePrevTierInfo settlement;
    settlement.Tier = 1;
    settlement.Grade = 2;
    settlement.PrevMyRank = 7;
    settlement.PrevSeasonScore = 1234567;
    settlement.PrevRankList = std::vector<Quellmark::Server::HordeRankingItem>(3);
    (*settlement.PrevRankList)[2].NickName = "Third";
    (*settlement.PrevRankList)[2].PrevSeasonScore = 2000000;
    Quellmark::HordeTierRewardConfig row{.Tier = HordeTier::Silver,
                                         .Grade = 2,
                                         .RankingCutline = 4,
                                         .MinClearPoint = 0,
                                         .RewardType1 = Quellmark::StageRewardType::Gem,
                                         .RewardAmount1 = 100,
                                         .RewardType2 = Quellmark::StageRewardType::Gem,
                                         .RewardAmount2 = 50,
                                         .RewardType3 = {},
                                         .RewardAmount3 = 0,
                                         .RandomBoxId1 = 0,
                                         .RandomBoxId2 = 0,
                                         .RandomBoxId3 = 0};
    Testing::PutRows<Quellmark::HordeTierRewardConfig>(*configs, {row});
    auto popup = OpenOverSettlement(settlement);
    ASSERT_TRUE(popup && popup->IsOpen());
    auto result = popup->Owner().GetComponent<Quellmark::Ui::HordeSettlementPopupView>();
    EXPECT_EQ(result->RankText()->Text(),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingRankFormat, std::array{Engine::FormatArg(7)}));
    EXPECT_EQ(result->MyResultRow()->ScoreText()->Text(), "1,234,567");
    EXPECT_EQ(result->TopRankerRows()[2]->NameText()->Text(), "Third");
    // The third place's entry came without a rank: it is the third.
    EXPECT_FALSE(result->TopRankerRows()[2]->RankText()->Owner().IsActiveSelf());
    // Gems in two columns are one reward of their sum.
    const auto& icons = result->RewardIcons()->Icons();
    ASSERT_GE(icons.size(), 2u);
    EXPECT_EQ(icons[0]->CurrentAmount(), 150);
    EXPECT_FALSE(icons[1]->Owner().Parent()->IsActiveSelf());
    Screenshot("horde-settlement");

    // The standings of the week that ended name that week on their tab; opened for this week again,
    // the same popup names this week.
    popup->OnRankingClicked();
    loop.RunFrames(20);
    auto standings = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(standings && standings->IsOpen());
    auto previous = standings->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>();
    EXPECT_EQ(RankingTabCaption(previous), localization->Get(Quellmark::LocalizationKeys::HordeRankingTabPrev));
    EXPECT_NE(localization->Get(Quellmark::LocalizationKeys::HordeRankingTabPrev),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingTabCurrent));
    standings->OnCloseClicked();
    loop.RunFrames(20);
    service->OpenUiAsync<Quellmark::Ui::HordeRankingPopupPresenter>(
        Quellmark::Ui::HordeRankingPopupData{.UsePreviousSeason = false});
    loop.RunFrames(20);
    standings = service->GetUi<Quellmark::Ui::HordeRankingPopupPresenter>();
    ASSERT_TRUE(standings && standings->IsOpen());
    EXPECT_EQ(RankingTabCaption(standings->Owner().GetComponent<Quellmark::Ui::HordeRankingPopupView>()),
              localization->Get(Quellmark::LocalizationKeys::HordeRankingTabCurrent));
    standings->OnCloseClicked();
    loop.RunFrames(20);

    popup->OnClaimClicked();
    popup->OnClaimClicked();
    popup->OnCloseClicked();
    EXPECT_EQ(season->claims.size(), 1u);
    EXPECT_TRUE(popup->IsOpen());
    Quellmark::Modes::HordeSettlementClaimResult paid;
    paid.Success = true;
    season->claims[0].TrySetResult(paid);
    loop.RunFrames(2);
    EXPECT_FALSE(popup->IsOpen());
}

// The server may have marked the settlement claimed by the time the popup goes: its claim is not cut
// off with it, and its answer, coming after, finds no popup to touch.
TEST_F(HordeLobbyTest, AClaimOutlivesTheSettlementPopupThatStartedIt)
{
    Quellmark::Server::HordePrevTierInfo settlement;
    settlement.PrevMyRank = 3;
    auto popup = OpenOverSettlement(settlement);
    ASSERT_TRUE(popup && popup->IsOpen());
    popup->OnClaimClicked();
    ASSERT_EQ(season->claims.size(), 1u);
    service->CloseUi(Tavrik::Services::TypeKey::Of<Quellmark::Ui::HordeSettlementPopupPresenter>(), true);
    loop.RunFrames(2);
    EXPECT_FALSE(season->claimTokens[0].IsCancellationRequested()) << "the claim goes on";
    Quellmark::Modes::HordeSettlementClaimResult paid;
    paid.Success = true;
    Quellmark::RewardItem gems;
    gems.Type = Quellmark::StageRewardType::Gem;
    gems.Amount = 100;
    paid.GrantedItems.push_back(gems);
    season->claims[0].TrySetResult(paid);
    loop.RunFrames(2);
    EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>()) << "nothing opens for a popup that is gone";
}

// The player's own result of the week that ended wears the bunker that the week's board gave the player,
// the one the podium shows beside it, not the plain one.
TEST_F(HordeLobbyTest, TheSettlementShowsThePlayerInTheSameBunkerAsThePodium)
{
    BindShippedSkins();
    Quellmark::Server::HordeRankingItem me;
    me.Rank = 1;
    me.NickName = "Scout";
    me.EquipBody = 102;
    me.EquipWeapon = 202;
    Quellmark::Server::HordePrevTierInfo settlement;
    settlement.PrevMyRank = 1;
    settlement.PrevRankList = std::vector<Quellmark::Server::HordeRankingItem>{me};
    settlement.MyInfo = me;
    auto popup = OpenOverSettlement(settlement);
    ASSERT_TRUE(popup && popup->IsOpen());
    auto result = popup->Owner().GetComponent<Quellmark::Ui::HordeSettlementPopupView>();
    const auto sprite = [](const Handle<Engine::Ui::Image>& image) {
        return image && image->Sprite() ? image->Sprite()->Name : std::string();
    };
    const auto& mine = result->MyResultRow()->SkinView();
    const auto& first = result->TopRankerRows()[0]->SkinView();
    EXPECT_EQ(sprite(first->BodyImage()), "skin_body_ember_2");
    EXPECT_EQ(sprite(mine->BodyImage()), sprite(first->BodyImage()));
    EXPECT_EQ(sprite(mine->WeaponImage()), sprite(first->WeaponImage()));
}

} // namespace
