/*
 * Runs a DebuffVfxService against an enemy and checks which effects hang on it as its debuff table
 * changes. The fixture loads a small looping particle template for each kind but blindness, hands
 * them to the service and spawns one enemy. A test writes debuffs into the enemy's table, calls
 * SyncEffects in place of a frame, then reads the result through HasEffect, EffectOf and
 * IdleCount. Effects are looked up by kind index and instance id, so enemies alive in the same
 * test need different ids.
 */
#include "AllocationCounter.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/AnimationElements.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldElements.h"
#include "game/battle/effects/DebuffVfxService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// A quality level that hides the stun effect while the test says so.
class StunSwitchPolicy final : public Contracts::IEffectQualityPolicy
{
public:
    bool ShouldSpawnHitFlash() const override { return true; }
    bool ShouldSpawnDissolve() const override { return true; }
    bool ShouldSpawnCosmeticParticle(std::string_view) const override { return true; }
    // Only a stun with the switch off gives false. For a burn the left side is already true, so
    // ShowStun is not looked at.
    bool ShouldShowDebuffVfx(DebuffType type) const override { return type != DebuffType::Stun || ShowStun; }

    // The service keeps a pointer to this policy, so a test can flip the flag between two syncs
    // and see the second one answer differently.
    bool ShowStun = true;
};

class DebuffVfxTest : public Testing::ContentTest
{
protected:
    DebuffVfxTest()
    {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Source("templates/theme.xml", "<Theme/>");
        // Every kind but blindness has an effect.
        const char* names[] = {"Slow", "Stun", "Burn", "Freeze", "Frostbite", "Blind", "Electrocute", "Scorch"};
        // The loop counter serves both as the service's kind index and as the position in names,
        // so the list has to stay in the service's order. A name out of place would load its
        // template into another kind's slot.
        for (std::size_t kind = 0; kind < IDebuffVfxService::TypeCount; ++kind)
            if (kind != DebuffVfxService::BlindIndex)
                Source(std::string("templates/debuff/") + names[kind] + ".xml",
                       "<Node><ParticleSystem loop=\"true\" rate=\"10\"/></Node>");
        auto catalog = Gather();
        IDebuffVfxService::Templates templates;
        // The blind slot is left as it was constructed, which is how the service is given a kind
        // without a template.
        for (std::size_t kind = 0; kind < templates.size(); ++kind)
            if (kind != DebuffVfxService::BlindIndex)
            {
                auto load = catalog->LoadAsync<Engine::Template>(std::string("debuff/") + names[kind]);
                // The load is asynchronous, so it is run to its end before Result is read.
                FinishWithin(load);
                templates[kind] = load.Result();
            }
        _service.Initialize(std::move(templates));

        ScaledEnemyData data;
        data.Hp = 100;
        // An offset of half a unit up and a scale of 2; the scorch test expects these same numbers
        // on its effect.
        data.BurnVfx = {{0.0f, 0.5f}, 2.0f};
        _enemy = Engine::SceneObject::Create("Beetle")->AddComponent<EnemyFacade>();
        _enemy->OnSpawn(data);
        _enemy->SetInstanceId(1);
    }

    // Only changes the enemy's table. No effect appears or goes until the next SyncEffects reads
    // it.
    void Afflict(DebuffType type)
    {
        auto debuff = std::make_shared<DebuffInstance>();
        debuff->Initialize(type, 5, 0);
        _enemy->Model()->Debuffs.Set(type, debuff);
    }

    std::int32_t Id() const { return _enemy->InstanceId(); }

    Engine::AnimationSystem _animation{Loop()};
    StunSwitchPolicy _policy;
    // Declared after the policy it points to, so it is built later and destroyed earlier.
    DebuffVfxService _service{&_policy};
    Engine::Handle<EnemyFacade> _enemy;
};

TEST_F(DebuffVfxTest, EffectsFollowTheDebuffTableFrameByFrame)
{
    EXPECT_EQ(_service.IdleCount(DebuffVfxService::SlowIndex), DebuffVfxService::InitialPoolSize);
    EXPECT_EQ(_service.IdleCount(DebuffVfxService::BlindIndex), 0u) << "a kind without a template stays silent";

    Afflict(DebuffType::Slow);
    Afflict(DebuffType::Burn);
    Afflict(DebuffType::Blind);
    _service.SyncEffects(_enemy);
    EXPECT_TRUE(_service.HasEffect(DebuffVfxService::SlowIndex, Id()));
    EXPECT_TRUE(_service.HasEffect(DebuffVfxService::BurnIndex, Id()));
    EXPECT_FALSE(_service.HasEffect(DebuffVfxService::BlindIndex, Id()));
    // The handle is kept so the same object can still be examined once the service has taken it
    // back.
    const auto slow = _service.EffectOf(DebuffVfxService::SlowIndex, Id());
    EXPECT_EQ(slow->Parent(), _enemy->OwnerHandle());
    EXPECT_TRUE(slow->IsActiveInHierarchy());
    EXPECT_TRUE(slow->GetComponentsInChildren<Engine::ParticleSystem>(true).front()->IsEmitting());

    // Clearing the table entry is the only signal given; the next sync has to notice that the slow
    // is gone and the burn is not.
    _enemy->Model()->Debuffs.Clear(DebuffType::Slow);
    _service.SyncEffects(_enemy);
    EXPECT_FALSE(_service.HasEffect(DebuffVfxService::SlowIndex, Id()));
    // The effect is switched off and counted as idle again rather than destroyed, so the pool is
    // back at its starting size.
    EXPECT_FALSE(slow->IsActiveSelf());
    EXPECT_EQ(_service.IdleCount(DebuffVfxService::SlowIndex), DebuffVfxService::InitialPoolSize);
    EXPECT_TRUE(_service.HasEffect(DebuffVfxService::BurnIndex, Id())) << "the burn stays";

    _service.ClearEffects(Id());
    EXPECT_FALSE(_service.HasEffect(DebuffVfxService::BurnIndex, Id()));
    // Clearing an enemy that has no effects left must do no harm.
    _service.ClearEffects(Id());
}

TEST_F(DebuffVfxTest, TheScorchSitsAtTheBurnPlacementAndTheQualityLevelHidesTheStun)
{
    Afflict(DebuffType::Scorch);
    Afflict(DebuffType::Stun);
    _policy.ShowStun = false;
    _service.SyncEffects(_enemy);
    const auto scorch = _service.EffectOf(DebuffVfxService::ScorchIndex, Id());
    ASSERT_TRUE(scorch);
    // The fixture gives a placement for the burn alone, so a scorch at height 0.5 and scale 2 can
    // only have taken it from there.
    EXPECT_FLOAT_EQ(scorch->Transform().LocalPosition().Y, 0.5f);
    EXPECT_EQ(scorch->Transform().LocalScale(), (Engine::Vector2{2, 2}));
    EXPECT_FALSE(_service.HasEffect(DebuffVfxService::StunIndex, Id()));
    _policy.ShowStun = true;
    // The stun stayed in the table while it was hidden, so nothing has to be afflicted again for
    // this sync to show it.
    _service.SyncEffects(_enemy);
    EXPECT_TRUE(_service.HasEffect(DebuffVfxService::StunIndex, Id())) << "raising the level shows it next frame";
}

TEST_F(DebuffVfxTest, APoolGrowsPastItsFirstFiveAndKeepsWhatItMade)
{
    std::vector<Engine::Handle<EnemyFacade>> stunned;
    for (int i = 0; i < 6; ++i)
    {
        auto enemy = Engine::SceneObject::Create("Stunned")->AddComponent<EnemyFacade>();
        ScaledEnemyData data;
        data.Hp = 10;
        enemy->OnSpawn(data);
        // Ids run from 10 to 15, clear of the fixture's enemy, which has 1.
        enemy->SetInstanceId(10 + i);
        auto debuff = std::make_shared<DebuffInstance>();
        debuff->Initialize(DebuffType::Stun, 5, 0);
        enemy->Model()->Debuffs.Set(DebuffType::Stun, debuff);
        _service.SyncEffects(enemy);
        stunned.push_back(enemy);
    }
    // Six stunned enemies hold six effects: the first five empty the pool and the sixth has to be
    // made on demand.
    EXPECT_EQ(_service.IdleCount(DebuffVfxService::StunIndex), 0u);
    _service.DespawnAll();
    // The extra effect joins the pool on its return, so the idle count ends at six and not at the
    // initial five.
    EXPECT_EQ(_service.IdleCount(DebuffVfxService::StunIndex), 6u);
}

// An enemy that leaves hands its effects' entries on; the next one, shown every kind at once, takes
// them and its object holds them all without its children's list growing.
TEST_F(DebuffVfxTest, EveryKindShownOnAFreshEnemyAtOnceAllocatesNothing)
{
    // A first round on the fixture's enemy, shown and cleared, so that whatever the service sets
    // up on first use exists before the measured sync.
    for (const auto type : DebuffVfxService::Types)
        Afflict(type);
    _service.SyncEffects(_enemy);
    _service.ClearEffects(Id());

    auto next = Engine::SceneObject::Create("Wasp")->AddComponent<EnemyFacade>();
    next->OnSpawn(ScaledEnemyData{});
    next->SetInstanceId(2);
    for (const auto type : DebuffVfxService::Types)
    {
        auto debuff = std::make_shared<DebuffInstance>();
        debuff->Initialize(type, 5, 0);
        next->Model()->Debuffs.Set(type, debuff);
    }
    // The debuffs and the enemy are created above this point, so their own allocations stay out of
    // the difference and only SyncEffects is measured.
    const auto before = Bench::AllocationCount();
    _service.SyncEffects(next);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(next->Owner().ChildCount(), IDebuffVfxService::TypeCount - 1) << "every kind but blindness";
}

} // namespace
} // namespace Quellmark
