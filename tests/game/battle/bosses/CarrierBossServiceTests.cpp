/*
 * Checks how a carrier boss launches its interceptors, how much health they get and when the
 * tutorial carrier may fall. The fixture binds the battle's configs globally and hooks the service
 * into the spawner, so the tests mostly just run battle frames and then look at the result.
 * Interceptors are found among the spawner's enemies by their parent's instance id.
 */
#include "game/battle/bosses/CarrierBossService.h"

#include "../enemies/EnemyBattleFixture.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/bosses/InterceptorBehavior.h"
#include "game/data/messages/SkillMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quellmark {
namespace {

constexpr std::int32_t TutorialCarrier = 901;

class CarrierBossServiceTest : public testing::Test
{
protected:
    CarrierBossServiceTest()
    {
        // The enemy view reads the carrier's boss row from the bound configs.
        Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(Battle.Configs));
        Battle.Spawner->SetCarrierBossService(&Carrier);
    }
    ~CarrierBossServiceTest() override
    {
        // This body runs before the members are destroyed, so the service is disposed while the
        // battle, its spawner and its broker still exist.
        Carrier.Dispose();
        Tavrik::Services::MainInstaller::Clean();
    }

    // A killed interceptor drops out of the result even if the spawner still lists it.
    std::vector<Engine::Handle<EnemyFacade>> Children(const Engine::Handle<EnemyFacade>& carrier) const
    {
        std::vector<Engine::Handle<EnemyFacade>> children;
        for (const auto& enemy : Battle.Spawner->ActiveEnemies())
            if (enemy->IsAlive() && enemy->Model()->ParentInstanceId == carrier->InstanceId())
                children.push_back(enemy);
        return children;
    }

    // The tutorial carrier, already on its orbit.
    Engine::Handle<EnemyFacade> SpawnOnOrbit()
    {
        const auto data = Battle.Data(TutorialCarrier);
        return Battle.Spawner->SpawnEnemy(data, {data.AttackRange, 0}, false);
    }

    // Declared before the service, which is built from its spawner, configs and broker and is
    // destroyed first.
    Testing::EnemyBattle Battle;
    CarrierBossService Carrier{*Battle.Spawner, *Battle.Configs, Battle.Commands, &Battle.Broker};
};

TEST_F(CarrierBossServiceTest, InterceptorsLeaveInMirroredPairsThatWidenOutwards)
{
    // Degrees are counted from the straight-out direction. Index 2 leaves at 70 out of four but at
    // 40 out of three, so the total matters as well as the index.
    struct Case
    {
        std::int32_t Index;
        std::int32_t Total;
        float Degrees;
    };
    for (const Case& c : {Case{0, 4, 40}, Case{1, 4, -40}, Case{2, 4, 70}, Case{3, 4, -70}, Case{2, 3, 40}})
    {
        const auto eject = InterceptorBehavior::CarrierEjectDirection(c.Index, c.Total, {-1, 0});
        const float degrees = std::atan2(eject.Y, eject.X) * 57.29578f;
        // The remainder drops whole turns. For index 0 of 4 the direction of 220 degrees comes out
        // of atan2 as -140, and -140 - 180 - 40 = -360 counts as 0.
        EXPECT_NEAR(std::remainder(degrees - 180.0f - c.Degrees, 360.0f), 0.0f, 1e-3f) << c.Index << "/" << c.Total;
    }
}

TEST_F(CarrierBossServiceTest, TheTutorialCarrierBurstsOnArrivalAndItsInterceptorsDieWithIt)
{
    auto carrier = SpawnOnOrbit();
    EXPECT_FLOAT_EQ(Carrier.ConsumeSpawnSpeedMultiplier(carrier, 1), CarrierBossService::TutorialSpawnBoostMultiplier);
    // The row's burst: 4 interceptors, one every 0.4 s from the first frame on the orbit.
    Battle.Run(0.05f, 0.05f);
    EXPECT_EQ(Children(carrier).size(), 1);
    // This brings the battle to 1.35 s, just past the fourth launch at about 1.2 s.
    Battle.Run(1.3f, 0.05f);
    ASSERT_EQ(Children(carrier).size(), 4);
    for (const auto& child : Children(carrier))
        EXPECT_EQ(child->Model()->MovementPattern, EnemyMovementPattern::Interceptor);

    Battle.Kill(carrier);
    Battle.Run(0.05f, 0.05f);
    EXPECT_TRUE(Children(carrier).empty()) << "every interceptor fell with the carrier";
}

TEST_F(CarrierBossServiceTest, TheTutorialCarrierWaitsForTheFirstSummonBeforeItFalls)
{
    auto carrier = SpawnOnOrbit();
    // Held apart from the facade, so the last check reads the life flag without going through the
    // carrier's handle.
    const auto model = carrier->Model();
    // Long enough for the whole burst of four, so killing the children leaves the missing summon
    // as what still protects the carrier.
    Battle.Run(1.4f, 0.05f);
    for (const auto& child : Children(carrier))
        Battle.Kill(child);
    Battle.Run(0.5f, 0.05f);
    EXPECT_TRUE(model->IsAlive.Value()) << "protected until a unit is summoned";

    Battle.Broker.Publish(UnitSummonedMessage{.UnitConfigId = 1, .IsSummoned = true});
    Battle.Run(0.1f, 0.05f);
    EXPECT_FALSE(model->IsAlive.Value());
}

TEST_F(CarrierBossServiceTest, InterceptorsTakeTheirShareOfTheCarriersHealthInSinglePrecision)
{
    auto carrier = SpawnOnOrbit();
    // Seven tenths of 10 is 7 in single precision; the float 0.7 taken in double is a hair under it.
    carrier->Model()->SkillConfig.SpawnHpRatio = 0.7f;
    // Must be set before the first frame, in which the first interceptor already leaves with its
    // share.
    carrier->Model()->CurrentHp.SetValue(10);
    Battle.Run(0.05f, 0.05f);
    const auto children = Children(carrier);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->Model()->MaxHp, 7);
}

} // namespace
} // namespace Quellmark
