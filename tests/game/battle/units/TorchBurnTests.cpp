// The torch's flame, whose damage is dealt in ticks over twice its effect's lifetime, each tick burning.
#include "game/battle/units/UnitCastTestSupport.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace UnitCastTesting;

class TorchBurnTest : public UnitCastTest
{
protected:
    TorchBurnTest()
        : UnitCastTest(false, true)
    {}

    std::size_t Burns(const Engine::Handle<EnemyFacade>& enemy)
    {
        std::size_t burns = 0;
        for (const auto& applied : debuffs.On[enemy->Model().get()])
            if (applied.Type == DebuffType::Burn && applied.Duration == 3 && applied.Value == 0.03f)
                ++burns;
        return burns;
    }
};

// A flame effect that lives half a second burns for 1 s in ticks of 0.2 s: 12 over 5 ticks is 2 a tick
// (2.4 rounded), the first at once; the unit holds still and gathers no mana while it burns.
TEST_F(TorchBurnTest, TheFlameSplitsItsDamageIntoTicksOverTwiceTheEffectsLifetime)
{
    effects.RegisterEffectLifetime(std::string(UnitVfxKeys::DozIreFire), 0.5f);
    auto torch = Summon(Torch);
    ASSERT_TRUE(torch && torch->Facade);
    torch->Stats.BaseDamage = 12;
    const auto enemy = Enemy(units->GetSkillOrigin(*torch) + Vector2{0.5f, 0});

    CastAndRun(torch, 0.01f);
    EXPECT_EQ(Lost(enemy), 2);
    EXPECT_EQ(Burns(enemy), 1u);
    EXPECT_GT(torch->MovementLockRemaining, 0.9f);
    EXPECT_GT(torch->ManaLockRemaining, 0.9f);

    Run(0.5f, torch.get());
    EXPECT_EQ(Lost(enemy), 6) << "two more ticks by 0.5 s";
    Run(1.0f, torch.get());
    EXPECT_EQ(Lost(enemy), 10);
    EXPECT_EQ(Burns(enemy), 5u);
    EXPECT_FALSE(torch->BurnTickAttack) << "the burn ends with its last tick";
}

} // namespace
} // namespace Quellmark
