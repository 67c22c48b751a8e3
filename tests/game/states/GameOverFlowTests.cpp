// The settlement of a finished stage run and the screens it ends on, over the game's content with the
// stage services played by doubles.

#include "game/states/GameOverFlow.h"

#include "game/contracts/IStageBoxService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/ui/battle/BattleScreenTest.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"

#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::RandomBoxOpenResult;
using Quellmark::RandomBoxRewardKind;
using Quellmark::RewardAmounts;
using Quellmark::StageRewardType;
using Quellmark::Contracts::GameOverData;
using Quellmark::States::GameOverFlow;
using Quellmark::Ui::GameOverPresenter;
using Quellmark::Ui::IngameAllClearPresenter;
using Tavrik::Services::MainInstaller;

class FixedRewards final : public Quellmark::Contracts::IStageRewardService
{
public:
    const RewardAmounts& ApplyGameOverRewards(std::int32_t stageId, std::int32_t wave) override
    {
        Applied.emplace_back(stageId, wave);
        return _granted;
    }
    const RewardAmounts& GrantBonusRewards(const RewardAmounts&, std::int32_t) override { return _none; }

    std::vector<std::pair<std::int32_t, std::int32_t>> Applied;

private:
    RewardAmounts _granted{{StageRewardType::Gold, 250}};
    RewardAmounts _none;
};

// Hands over the draws of the run's boxes once.
class OneRunOfBoxes final : public Quellmark::Contracts::IStageBoxService
{
public:
    std::int32_t DailyLimit() const override { return 5; }
    std::int32_t DailyAcquiredCount() override { return 0; }
    std::optional<std::int32_t> TryGetStageBoxId(std::int32_t) const override { return 7; }
    Quellmark::Contracts::StageBoxRunResults TryConsumeRunResults() override { return std::exchange(Run, {}); }

    Quellmark::Contracts::StageBoxRunResults Run;
};

class GameOverFlowTest : public Testing::BattleScreenTest
{
protected:
    GameOverFlowTest()
    {
        Quellmark::CurrencyDescriptorConfig gold;
        gold.Id = static_cast<std::int32_t>(StageRewardType::Gold);
        gold.Type = StageRewardType::Gold;
        gold.IconAddressable = "reward_gold";
        configs->AddConfigs<Quellmark::CurrencyDescriptorConfig>([](const auto& row) { return row.Id; },
                                                                 std::vector{gold});
        MainInstaller::Bind<Quellmark::Contracts::IStageBoxService>(
            std::static_pointer_cast<Quellmark::Contracts::IStageBoxService>(boxes));
        broker->Subscribe<Quellmark::RunEndedMessage>(
            {_lifetime, [this](const Quellmark::RunEndedMessage& message) { runsEnded.push_back(message); }});
        session->Wave().CurrentStageId.SetValue(3);
        session->Wave().CurrentWaveIndex.SetValue(6);
        auto services = ServicesOver(service);
        services.RunHighestWave = [this] { return runHighestWave; };
        flow = std::make_shared<GameOverFlow>(std::move(services));
    }
    ~GameOverFlowTest() override { _lifetime.End(); }

    GameOverFlow::Services ServicesOver(std::shared_ptr<Tavrik::UiService::IUiService> ui)
    {
        GameOverFlow::Services services;
        services.GameSession = session;
        services.MessageBroker = broker;
        services.Ui = std::move(ui);
        services.StageReward = rewards;
        services.Configs = configs;
        return services;
    }

    // Lets the given seconds of real time pass, a frame at a time.
    void Pass(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0)); }

    bool ResultIsUp() const { return service->IsVisible<GameOverPresenter>(); }
    GameOverData Result() const { return service->GetUi<GameOverPresenter>()->Data(); }

    std::shared_ptr<FixedRewards> rewards = std::make_shared<FixedRewards>();
    std::shared_ptr<OneRunOfBoxes> boxes = std::make_shared<OneRunOfBoxes>();
    std::vector<Quellmark::RunEndedMessage> runsEnded;
    std::int32_t runHighestWave = 0;
    std::shared_ptr<GameOverFlow> flow;

private:
    Engine::LifetimeToken _lifetime;
};

TEST_F(GameOverFlowTest, AFallenBunkerShowsTheResultTwoSecondsLaterWithWhatTheRunGranted)
{
    boxes->Run = {.HasResults = true,
                  .BoxId = 7,
                  .Results = {RandomBoxOpenResult{.RewardType = StageRewardType::Gold, .Amount = 30},
                              RandomBoxOpenResult{.Kind = RandomBoxRewardKind::SkinShard, .SkinId = 4, .Amount = 2},
                              RandomBoxOpenResult{.RewardType = StageRewardType::Gold, .Amount = 20}}};
    // The stage repeats: its index was rewound below the highest wave the run started.
    runHighestWave = 9;
    flow->Enter(false);
    EXPECT_FALSE(session->Player().IsAlive.Value());
    Pass(1.9);
    EXPECT_FALSE(ResultIsUp()) << "the pause before the result is 2 s";
    Pass(0.3);
    ASSERT_TRUE(ResultIsUp());

    const auto result = Result();
    EXPECT_FALSE(result.IsCleared);
    EXPECT_EQ(result.WaveReached, 9);
    EXPECT_EQ(rewards->Applied, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 9}}));
    ASSERT_TRUE(result.RewardTotals);
    EXPECT_EQ(result.RewardTotals->at(StageRewardType::Gold), 250);
    ASSERT_TRUE(result.BoxRewards);
    ASSERT_EQ(result.BoxRewards->size(), 2u) << "equal kinds merged";
    EXPECT_EQ((*result.BoxRewards)[0].Amount, 50);
    EXPECT_EQ((*result.BoxRewards)[0].SourceBoxId, 7);
    EXPECT_EQ((*result.BoxRewards)[1].SkinId, 4);
    ASSERT_EQ(runsEnded.size(), 1u);
    EXPECT_EQ(runsEnded[0].WaveReached, 9);
}

TEST_F(GameOverFlowTest, AClearedStagePlaysTheAllClearBeforeTheResult)
{
    flow->Enter(true);
    Pass(0.5);
    EXPECT_TRUE(service->IsVisible<IngameAllClearPresenter>());
    EXPECT_FALSE(ResultIsUp());
    // The all-clear holds for 5 s, then the victory pause of 1.5 s.
    Pass(5.0);
    EXPECT_FALSE(service->IsVisible<IngameAllClearPresenter>());
    EXPECT_FALSE(ResultIsUp());
    Pass(1.5);
    ASSERT_TRUE(ResultIsUp());
    EXPECT_TRUE(Result().IsCleared);
    EXPECT_TRUE(session->Player().IsAlive.Value()) << "a clear is no defeat";
    EXPECT_FALSE(Result().BoxRewards) << "no box dropped in this run";
}

TEST_F(GameOverFlowTest, AnAllClearThatCannotOpenIsLoggedAndTheResultStillFollows)
{
    // A screen table that knows the result and not the all-clear.
    auto limited = std::make_shared<Tavrik::UiService::UiService>(catalog);
    auto json = catalog->LoadAsync<Engine::JsonValue>("Configs/UiConfigs");
    loop.RunFrames(2);
    Tavrik::UiService::UiConfigs table;
    for (const auto& config : Tavrik::UiService::UiConfigs::FromJson(*json.Result()).Configs())
        if (config.UiType == Tavrik::Services::TypeKey::Of<GameOverPresenter>())
            table.SetConfigs({config});
    limited->Init(table);
    auto cut = std::make_shared<GameOverFlow>(ServicesOver(limited));

    Testing::ExpectLogError failed{"[GameOver] IngameAllClear presentation failed"};
    cut->Enter(true);
    Pass(1.4);
    EXPECT_FALSE(limited->IsVisible<GameOverPresenter>()) << "the victory pause still runs";
    Pass(0.3);
    EXPECT_TRUE(limited->IsVisible<GameOverPresenter>());
    limited->Dispose();
}

} // namespace
