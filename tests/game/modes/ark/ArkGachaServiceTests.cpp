/*
 * Checks the ark gacha from the deal to the pick: which items may be dealt, what a draw costs, and
 * what a chosen candidate grants. A draw stores its candidates as the pending row in the progress
 * record, and SelectResult, ClearPending or a further draw ends that row. Service, wallet, record,
 * toasts and red dots share the fixture's state, so tests change the record or the module values
 * directly and read the effect through the service. A fixed random value makes the deals
 * repeatable.
 */
#include "game/modes/ark/gacha/ArkGachaService.h"

#include "game/battle/support/FixedRng.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/messages/EventMessages.h"
#include "game/modes/ark/ArkShopSideFakes.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Data::Ark::ArkPendingGachaEntry;
namespace Keys = Quellmark::LocalizationKeys;
namespace Paths = Quellmark::Contracts::RedDotPaths;

// A target of 0 ties the card to no unit, and a maxCount of -1 means no limit. The rank defaults
// to 1, so just the card meant to be held back has to name one.
ArkCardConfig Card(std::int32_t id, ArkCardType type, std::int32_t target, std::int32_t weight, std::int32_t maxCount,
                   std::int32_t rank = 1)
{
    ArkCardConfig row;
    row.Id = id;
    row.CardType = type;
    row.TargetUnitId = target;
    row.Weight = weight;
    row.MaxCount = maxCount;
    row.CardRank = rank;
    return row;
}

ArkModuleConfig Module(std::int32_t id, std::int32_t weight)
{
    ArkModuleConfig row;
    row.Id = id;
    row.Weight = weight;
    return row;
}

ArkPendingGachaEntry CardEntry(std::int32_t id)
{
    return {.IsModule = false, .Id = id};
}

// The pieces that come from the base fixture, such as configs, wallet and record, are constructed
// before the constructor body below fills in rows.
class ArkGachaServiceTest : public ::testing::Test, protected ::Testing::ArkShopSideFixture
{
protected:
    // Gacha 1 takes its currency price from cost row 2, 100 gold rising by 50, and gacha 2 from
    // row 4, 20 gems rising by 5. The low prices of rows 1 and 3 would show up at once if the
    // wrong row were read.
    ArkGachaServiceTest()
    {
        ::Testing::PutArkRows(
            configs, std::vector<ArkGachaConfig>{
                         {.Id = 1, .NameKey = "", .CommonWeight = 70, .PromotionWeight = 20, .ModuleWeight = 10},
                         {.Id = 2, .NameKey = "", .CommonWeight = 50, .PromotionWeight = 25, .ModuleWeight = 25}});
        ::Testing::PutArkRows(
            configs, std::vector<ArkCostConfig>{
                         {.Id = 1, .CurrencyType = ArkCurrencyType::ArkGold, .Cost = 5, .IncreasePerUse = 5},
                         {.Id = 2, .CurrencyType = ArkCurrencyType::ArkGold, .Cost = 100, .IncreasePerUse = 50},
                         {.Id = 3, .CurrencyType = ArkCurrencyType::ArkGem, .Cost = 5, .IncreasePerUse = 5},
                         {.Id = 4, .CurrencyType = ArkCurrencyType::ArkGem, .Cost = 20, .IncreasePerUse = 5}});
        // With no special setup, 101, 102 and 103 can be dealt. 104 is a rank 2 card, and 105
        // belongs to unit 7, which is banned below.
        SetCards({Card(101, ArkCardType::Common, 0, 10, -1), Card(102, ArkCardType::Common, 5, 10, 2),
                  Card(103, ArkCardType::Chain, 5, 10, 1), Card(104, ArkCardType::Promotion, 5, 10, 1, 2),
                  Card(105, ArkCardType::Common, 7, 10, 1)});
        SetModules({Module(1, 10), Module(2, 10)});
        bans.Units = {7};
        // With a roll of 0 the deal takes the first item still open, so a plain draw gives 101,
        // 102, 103.
        rng.IntValue = 0;
    }

    // Replaces the whole table, so an empty list leaves no cards at all.
    void SetCards(std::vector<ArkCardConfig> rows) { ::Testing::PutArkRows(configs, std::move(rows)); }
    void SetModules(std::vector<ArkModuleConfig> rows) { ::Testing::PutArkRows(configs, std::move(rows)); }

    // May be called more than once in a test. The services then work on the same record, wallet
    // and toasts, and since they hold plain pointers to fixture members they must not outlive the
    // fixture. An empty adRemoved means that ads are not removed.
    std::shared_ptr<Modes::ArkGachaService> Start(std::function<bool()> adRemoved = {})
    {
        return std::make_shared<Modes::ArkGachaService>(Modes::ArkGachaServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .RngService = &rng,
            .WalletCommandService = &arkWalletCommands,
            .ArkWallet = &arkWallet,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .CardService = &cards,
            .ModuleService = &modules,
            .BanService = &bans,
            .RedDotService = &redDots,
            .AdService = &ads,
            .AdRemovalProvider = std::move(adRemoved),
            .MessageBroker = &log,
        });
    }

    std::int32_t Dot(std::string_view path) { return redDots.GetValue(std::string(path)); }

    ::Testing::FixedRng rng;
    ::Testing::CountedCards cards;
    ::Testing::ListedBans bans;
    ::Testing::HeldArkAds ads;
};

TEST_F(ArkGachaServiceTest, AFreePickOfThreeSurvivesARelaunch)
{
    auto gacha = Start();
    const auto dealt = gacha->DrawFree(1);
    ASSERT_TRUE(dealt.Success());
    EXPECT_EQ(dealt.Candidates(), (std::vector{CardEntry(101), CardEntry(102), CardEntry(103)}));
    EXPECT_EQ(gacha->PendingResults(), dealt.Candidates());
    // The key balance was 0 before the draw as well, so a free draw neither needs a key nor takes
    // the balance below zero.
    EXPECT_EQ(arkWallet.ArkRareKey().Value(), 0);
    // Drops the service before the record is read back, so nothing in its memory can help the
    // check below.
    gacha.reset();

    ::Testing::RecordStore relaunched{preferences};
    // A new store over the same preferences sees just what was written out, so the draw itself has
    // to save the pending row.
    auto data = DataServiceExtensions::GetOrLoadData<Data::Ark::ArkProgressData>(relaunched);
    EXPECT_TRUE(data->HasPendingGacha);
    EXPECT_EQ(data->PendingGachaId, 1);
    EXPECT_EQ(data->PendingGachaResults, (std::vector{CardEntry(101), CardEntry(102), CardEntry(103)}));
}

TEST_F(ArkGachaServiceTest, BeforeStageTwentyIsClearedOnlyKeyDrawsAreOfferedEachCostingOne)
{
    arkWallet.ArkGold().SetValue(10000);
    arkWallet.ArkGem().SetValue(10000);
    arkWallet.ArkRareKey().SetValue(1);
    arkWallet.ArkEpicKey().SetValue(1);
    // One stage short of the limit, with plenty of gold and gems, so the stage alone can keep the
    // currency draws closed.
    Record().MaxClearedStage = 19;
    auto gacha = Start();
    EXPECT_FALSE(gacha->IsCurrencyDrawUnlocked());
    EXPECT_EQ(gacha->GetDrawCost(1, true), 1);
    EXPECT_EQ(gacha->GetDrawCost(2, true), 1);
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_NormalKey), 1);
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_SpecialKey), 1);
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_NormalGold), 0);
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_SpecialGem), 0);

    // Gacha 2 takes the epic key and gacha 1 the rare one. The dot for the spent key goes out
    // without a call to RefreshRedDots.
    ASSERT_TRUE(gacha->Draw(2, true).Success());
    EXPECT_EQ(arkWallet.ArkEpicKey().Value(), 0);
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_SpecialKey), 0);

    Record().MaxClearedStage = 20;
    // Changing the record by hand tells nobody. The service refreshes its currency dots on this
    // message, so the record has to be set first.
    log.Publish(ArkStageClearedMessage{.ClearedStage = 20, .MaxClearedStage = 20, .IsNewRecord = true});
    EXPECT_TRUE(gacha->IsCurrencyDrawUnlocked());
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_NormalGold), 1);
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_SpecialGem), 1);
}

TEST_F(ArkGachaServiceTest, CurrencyDrawsGetDearerWithUseAndModulesLowerThePrice)
{
    arkWallet.ArkGold().SetValue(1000);
    auto gacha = Start();
    EXPECT_EQ(gacha->GetDrawCost(1, false), 100);
    ASSERT_TRUE(gacha->Draw(1, false).Success());
    EXPECT_EQ(arkWallet.ArkGold().Value(), 900);
    // 100 + 1 x 50: the price rises with the count of paid currency draws.
    EXPECT_EQ(gacha->GetDrawCost(1, false), 150);
    arkWallet.ArkRareKey().SetValue(1);
    ASSERT_TRUE(gacha->Draw(1, true).Success());
    ASSERT_TRUE(gacha->DrawFree(1).Success());
    // The key draw and the free draw in between leave the count at 1, so the price stays at 150.
    EXPECT_EQ(gacha->GetDrawCost(1, false), 150);
    EXPECT_EQ(Record().NormalGachaRefreshCount, 1);

    modules.SetValue(ArkModuleEffectType::NormalGachaCostReduction, 0, 25.0f);
    // A quarter of 150 is 37.5, which rounds to 38, and 150 - 38 = 112.
    EXPECT_EQ(gacha->GetDrawCost(1, false), 112);
    // The cut is taken in single precision, as the module's value is: 1500 x 33.3 / 100 is 499.5 there
    // (499.49999 in double), which rounds to even.
    Record().NormalGachaRefreshCount = 28;
    modules.SetValue(ArkModuleEffectType::NormalGachaCostReduction, 0, 33.3f);
    // 28 uses give 100 + 28 x 50 = 1500. The cut of 499.5 becomes 500 and leaves 1000, while a cut
    // of 499 would leave 1001.
    EXPECT_EQ(gacha->GetDrawCost(1, false), 1000);
    modules.SetValue(ArkModuleEffectType::NormalGachaCostReduction, 0, 100.0f);
    EXPECT_EQ(gacha->GetDrawCost(1, false), 0);
    // Opens the currency draws, so that the stage is not what keeps the dot dark in the next
    // check. A price of 0 lights no gold dot even though the draw is affordable.
    Record().MaxClearedStage = 20;
    gacha->RefreshRedDots();
    EXPECT_EQ(Dot(Paths::Lobby_Ark_Shop_NormalGold), 0);

    // The special gacha's module caps its price.
    EXPECT_EQ(gacha->GetDrawCost(2, false), 20);
    modules.SetValue(ArkModuleEffectType::SpecialGachaCostCap, 0, 12.0f);
    // The cap works as a minimum: 12 is below the price of 20 and wins, while a cap of 30 further
    // down must not raise it.
    EXPECT_EQ(gacha->GetDrawCost(2, false), 12);
    modules.SetValue(ArkModuleEffectType::SpecialGachaCostCap, 0, 30.0f);
    EXPECT_EQ(gacha->GetDrawCost(2, false), 20);
}

TEST_F(ArkGachaServiceTest, ADrawRefusesWithoutThePriceOrACandidateAndTakesNothing)
{
    auto gacha = Start();
    EXPECT_FALSE(gacha->Draw(1, true).Success());
    EXPECT_FALSE(gacha->Draw(1, false).Success());
    arkWallet.ArkGem().SetValue(5);
    EXPECT_FALSE(gacha->Draw(2, false).Success());
    // There is no gacha row with id 3. The wallet holds no key either, yet the toast is the one
    // for a missing candidate, so the candidates are checked before the price.
    EXPECT_FALSE(gacha->Draw(3, true).Success());
    SetCards({});
    SetModules({});
    arkWallet.ArkRareKey().SetValue(1);
    auto empty = Start();
    EXPECT_EQ(empty->CountAvailableGachaItems(), 0);
    EXPECT_FALSE(empty->Draw(1, true).Success());
    // The key could have paid for this draw. It is still there because an empty pool is refused
    // before anything is taken.
    EXPECT_EQ(arkWallet.ArkRareKey().Value(), 1);
    EXPECT_FALSE(empty->HasPending());
    // One toast for each of the five refused draws, in call order. Both services write to the same
    // list.
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{
                                Missing(Keys::ToastArkGachaKeyInsufficient), Missing(Keys::ToastArkGoldInsufficient),
                                Missing(Keys::ToastArkGemInsufficient), Missing(Keys::ToastArkGachaNoCandidate),
                                Missing(Keys::ToastArkGachaNoCandidate)}));
}

TEST_F(ArkGachaServiceTest, OnlyAvailableItemsAreDealtAndTheyRepeatOnceThePoolsRanDry)
{
    // Unit 7 is banned, card 104 waits for rank 2 and module 1 is owned.
    modules.Owned = {1};
    cards.Owned[102] = 2;
    auto gacha = Start();
    // 101 has no limit and counts as 9999, 103 and module 2 count 1 each. 102 adds nothing because
    // both of its copies are owned.
    EXPECT_EQ(gacha->CountAvailableGachaItems(), 9999 + 1 + 1);
    modules.SetValue(ArkModuleEffectType::GachaExtraSlot, 0, 1.6f);
    // 1.6 is rounded to 2 extra slots on top of the usual 3; cutting off the fraction would give
    // 4.
    EXPECT_EQ(gacha->GetSlotCount(1), 5);
    // Takes the extra slots away again, so the next deal has three.
    modules.Values.clear();

    SetCards({Card(101, ArkCardType::Common, 0, 10, 1)});
    SetModules({Module(2, 10)});
    auto two = Start();
    ASSERT_TRUE(two->DrawFree(1).Success());
    // Two different items are available for three slots. Both are dealt once before 101 comes a
    // second time, even though its limit is 1.
    EXPECT_EQ(two->PendingResults(),
              (std::vector{CardEntry(101), ArkPendingGachaEntry{.IsModule = true, .Id = 2}, CardEntry(101)}));
}

TEST_F(ArkGachaServiceTest, ADrawDropsThePendingRowAndAPickGrantsItsCandidate)
{
    arkWallet.ArkRareKey().SetValue(2);
    auto gacha = Start();
    ASSERT_TRUE(gacha->Draw(1, true).Success());
    const auto first = gacha->PendingResults();
    // A different roll, since the same one would deal the same row and hide whether the old one
    // was replaced.
    rng.IntValue = 15;
    ASSERT_TRUE(gacha->Draw(1, true).Success());
    EXPECT_NE(gacha->PendingResults(), first);
    // The first row is gone without having granted anything; a grant happens just on a pick.
    EXPECT_TRUE(cards.Owned.empty());
    EXPECT_TRUE(modules.Owned.empty());

    // Copied before the pick, because SelectResult empties the pending row.
    const auto picked = gacha->PendingResults()[1];
    ASSERT_TRUE(gacha->SelectResult(1));
    EXPECT_FALSE(gacha->HasPending());
    EXPECT_TRUE(gacha->PendingResults().empty());
    EXPECT_EQ(Record().PendingGachaId, 0);
    // Works for either type of candidate. For a card that was not granted, operator[] creates an
    // entry of 0 and the check fails.
    EXPECT_EQ(picked.IsModule ? static_cast<std::int32_t>(modules.Owned.size()) : cards.Owned[picked.Id], 1);
    // The row was used up by the pick above, so a second pick is refused with a toast and cannot
    // grant twice.
    EXPECT_FALSE(gacha->SelectResult(0));
    EXPECT_EQ(toasts.Shown.back(), Missing(Keys::ToastArkGachaSelectFailed));

    ASSERT_TRUE(gacha->DrawFree(1).Success());
    // With three candidates the valid indexes are 0 to 2, so this tries the first one past the
    // end, and the next line the one before the start.
    EXPECT_FALSE(gacha->SelectResult(3));
    EXPECT_FALSE(gacha->SelectResult(-1));
    gacha->ClearPending();
    EXPECT_FALSE(gacha->HasPending());
}

TEST_F(ArkGachaServiceTest, ANormalPickMayBringExtraCardsAndEveryCardPaysTheGoldBonus)
{
    // Position 0 holds the chance and position 1 the number of extra cards. At 100 the extras are
    // certain.
    modules.SetValue(ArkModuleEffectType::NormalGachaExtraCardChance, 0, 100.0f);
    modules.SetValue(ArkModuleEffectType::NormalGachaExtraCardChance, 1, 2.0f);
    modules.SetValue(ArkModuleEffectType::GachaGoldBonus, 0, 10.0f);
    auto gacha = Start();
    ASSERT_TRUE(gacha->DrawFree(1).Success());
    ASSERT_TRUE(gacha->SelectResult(0));
    EXPECT_EQ(cards.Owned, (std::map<std::int32_t, std::int32_t>{{101, 1}, {102, 1}, {103, 1}}));
    // The pick and its two extras each pay 10 gold, so extras earn the bonus too.
    EXPECT_EQ(arkWallet.ArkGold().Value(), 30);

    // The special gacha never brings extra cards; a module pick pays no bonus by itself.
    cards.Owned.clear();
    // Writes the pending row straight into the record, all three fields together, so the pick
    // belongs to gacha 2 without a draw. The extra card chance is still 100 here.
    Record().PendingGachaId = 2;
    Record().HasPendingGacha = true;
    Record().PendingGachaResults = {ArkPendingGachaEntry{.IsModule = true, .Id = 1}, CardEntry(101), CardEntry(102)};
    ASSERT_TRUE(gacha->SelectResult(0));
    EXPECT_TRUE(cards.Owned.empty());
    EXPECT_EQ(modules.Owned, std::vector<std::int32_t>{1});
    EXPECT_EQ(arkWallet.ArkGold().Value(), 30);
}

TEST_F(ArkGachaServiceTest, AFreeRefreshAfterAnAdDealsAgainWithoutPaying)
{
    auto gacha = Start();
    // No row is pending, so there is nothing to refresh. The task is already finished and
    // ads.Pending is not touched.
    auto none = gacha->TryFreeRefreshWithAdAsync(1);
    EXPECT_FALSE(none.Result());
    ASSERT_TRUE(gacha->DrawFree(1).Success());

    auto refresh = gacha->TryFreeRefreshWithAdAsync(1);
    // The first refresh is still waiting for its ad. This one ends at once with false and shows no
    // toast, as the list at the end has no entry for it.
    auto second = gacha->TryFreeRefreshWithAdAsync(1);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    rng.IntValue = 15;
    // Completes the ad. The waiting refresh runs on from here, so its result can be read on the
    // next line.
    ads.Pending.TrySetResult(true);
    EXPECT_TRUE(refresh.Result());
    // One placement proves that the refused second call did not ask for an ad.
    EXPECT_EQ(ads.Placements, std::vector<std::string>{"ark_gacha_refresh"});
    EXPECT_TRUE(gacha->HasPending());
    // A refresh by ad does not count as a paid draw, so it leaves the currency price alone.
    EXPECT_EQ(Record().NormalGachaRefreshCount, 0);

    // A finished completion source cannot be completed again, so the next ad needs a fresh one.
    ads.Pending = {};
    const auto kept = gacha->PendingResults();
    auto failed = gacha->TryFreeRefreshWithAdAsync(1);
    ads.Pending.TrySetResult(false);
    EXPECT_FALSE(failed.Result());
    // An ad that was not completed leaves the old row to pick from; the new deal must wait for the
    // ad's result.
    EXPECT_EQ(gacha->PendingResults(), kept);
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{Missing(Keys::ToastArkGachaRefreshUnavailable),
                                                      Missing(Keys::ToastArkGachaRefreshAdFailed)}));
    EXPECT_TRUE(gacha->IsRefreshAdRequired());
    EXPECT_FALSE(Start([] { return true; })->IsRefreshAdRequired());
}

} // namespace
