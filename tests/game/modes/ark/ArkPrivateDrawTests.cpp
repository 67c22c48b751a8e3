#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/PrivateSeeds.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkDamageProviders.h"
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"
#include "game/modes/ark/battle/ArkModuleDamageProvider.h"
#include "game/modes/ark/battle/ArkTempCardService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark::Modes {
namespace {

using Kind = ArkModuleEffectType;
using Draws = std::vector<std::int32_t>;

// Sets the game's seed for what one owner is made under, and puts back the seed of a game given none.
class UnderSeed
{
public:
    explicit UnderSeed(std::int32_t seed) { Tavrik::Services::PrivateSeeds::SetGameSeed(seed); }
    ~UnderSeed() { Tavrik::Services::PrivateSeeds::SetGameSeed(0); }
    UnderSeed(const UnderSeed&) = delete;
    UnderSeed& operator=(const UnderSeed&) = delete;
};

// A run's critical rolls at a card's 50 percent.
Draws CriticalRolls(std::int32_t seed)
{
    UnderSeed under(seed);
    class NeverCritical final : public Contracts::ICriticalProvider
    {
    public:
        Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override { return {}; }
    };
    Tavrik::DataExtensions::ConfigsProvider configs;
    ArkSessionState session;
    ArkCardEffectContext cards{std::make_shared<ArkCardEffectRegistry>(configs)};
    ArkCriticalProvider critical(std::make_shared<NeverCritical>(), session, cards, configs);
    session.Begin(6001);
    cards.RebuildFrom({{1, ArkCardEffectType::UnitAddCriticalChance, 50}});
    Draws rolls;
    for (int i = 0; i < 64; ++i)
        rolls.push_back(critical.RollCritical({}, 1).IsCritical ? 1 : 0);
    return rolls;
}

// The units drawn for the timed bonus at the starts of sixteen battles, two of eight each time.
Draws BonusUnits(std::int32_t seed)
{
    UnderSeed under(seed);
    Tavrik::DataExtensions::ConfigsProvider configs;
    ArkSessionState session;
    GameSessionModel game{PlayerConfig{}};
    ::Testing::ArkFakeModules modules;
    ::Testing::ArkFixtureDeck deck;
    deck.BattleUnits = {1, 2, 3, 4, 5, 6, 7, 8};
    modules.Set(Kind::TimedRandomUnitsDamageBonus, {0, 2, 4});
    ArkModuleDamageProvider provider(configs, session, game, &modules, &deck);
    session.Begin(6001);
    Draws units;
    for (int battle = 0; battle < 16; ++battle)
    {
        provider.NotifyBattleStarted();
        units.insert(units.end(), provider.DrawnUnits().begin(), provider.DrawnUnits().end());
    }
    return units;
}

// The bunker's hit points after each of 64 kills that heal 10 at a chance of one half.
Draws KillHeals(std::int32_t seed)
{
    UnderSeed under(seed);
    ::Testing::ArkCombatEffectsRig rig;
    rig.Session.Begin(6001);
    rig.Game.Player().SetMaxHp(1000);
    rig.Game.Player().CurrentHp.SetValue(100);
    rig.Modules.Set(Kind::HealOnKillChance, {50, 1});
    rig.Effects.Start();
    Draws hitPoints;
    for (std::int32_t kill = 1; kill <= 64; ++kill)
    {
        rig.Log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = kill, .IsActualKill = true});
        hitPoints.push_back(rig.Game.Player().CurrentHp.Value());
    }
    rig.Effects.Stop();
    return hitPoints;
}

// Eight offers of three from eight cards of one weight, the first candidate picked each time.
Draws CardOffers(std::int32_t seed)
{
    UnderSeed under(seed);
    ::Testing::ArkTempCardRig rig;
    std::vector<ArkCardConfig> table;
    for (std::int32_t id = 1; id <= 8; ++id)
    {
        ArkCardConfig card;
        card.Id = id;
        card.Weight = 10;
        card.MaxCount = -1;
        card.CardRank = 1;
        table.push_back(card);
    }
    rig.Make(std::move(table));
    auto& service = *rig.Service;
    service.EnqueueSelection(8);
    Draws offered;
    for (int offer = 0; offer < 8 && !service.PendingCandidateCardIds().empty(); ++offer)
    {
        const auto& candidates = service.PendingCandidateCardIds();
        offered.insert(offered.end(), candidates.begin(), candidates.end());
        service.SelectCandidate(0);
    }
    return offered;
}

struct Owner
{
    std::string_view Name;
    Draws (*DrawUnder)(std::int32_t seed);
};

constexpr Owner Owners[] = {
    {"ArkCriticalProvider", CriticalRolls},
    {"ArkModuleDamageProvider", BonusUnits},
    {"ArkModuleCombatEffectService", KillHeals},
    {"ArkTempCardService", CardOffers},
};

// An Ark run's chances draw from generators of their own under the game's seed: one seed plays the same
// run each time, and another seed plays another.
TEST(ArkPrivateDrawTest, EachOwnerDrawsTheSameUnderOneSeedAndApartUnderAnother)
{
    for (const auto& owner : Owners)
    {
        const auto first = owner.DrawUnder(1);
        ASSERT_FALSE(first.empty()) << owner.Name;
        EXPECT_EQ(owner.DrawUnder(1), first) << owner.Name;
        EXPECT_NE(owner.DrawUnder(2), first) << owner.Name;
        EXPECT_NE(owner.DrawUnder(-1), first) << owner.Name;
    }
}

} // namespace
} // namespace Quellmark::Modes
