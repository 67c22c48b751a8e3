// The Ark lobby's countdowns, reward gauge and reward sums, from their rows.

#include "framework/services/MessageBrokerService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"
#include "support/LogGuard.h"

#include "engine/assets/WorldElements.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/modes/ark/ArkSlotStubs.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"
#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/modes/ark/ui/lobby/ArkLobbyView.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

using Engine::Handle;
using Quellmark::ArkSeasonEnterResult;
using Quellmark::ArkStageRewardConfig;
using Quellmark::RewardItem;
using Quellmark::StageRewardType;
using Quellmark::Ui::ArkCountdownFormatter;
using Quellmark::Ui::ArkLobbyPanelView;
using Quellmark::Ui::ArkLobbyPresenter;
using Quellmark::Ui::ArkLobbyView;
using Quellmark::Ui::ArkStageRewardGauge;
using Tavrik::Services::MainInstaller;

// Writes the key and its arguments, so that a test reads which form was chosen.
class KeyEcho final : public Quellmark::ILocalizationService
{
public:
    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return language; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    // Each argument is formatted by itself through a one-element span and appended after a space,
    // so key "k" with arguments 1, 2 and 3 comes out as "k 1 2 3". An expected text therefore
    // shows the chosen key, the number of arguments and their order.
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        auto text = std::string(key);
        for (const auto& arg : args)
            text += " " + Engine::FormatComposite("{0}", std::span<const Engine::FormatArg>(&arg, 1));
        return text;
    }
    std::optional<std::string> TryGet(std::string_view key) const override { return std::string(key); }
    void SetLanguage(Quellmark::Language) override {}
    Engine::NumberCulture NumberFormat() const override { return {}; }

    // CurrentLanguage hands this field out by reference, so it has to live as long as the fake;
    // SetLanguage leaves it alone.
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> language{Quellmark::Language{}};
};

// Checks which key and arguments the formatter picks for a span of time, then what it returns when
// one of its inputs is null.
TEST(ArkCountdownFormatterTest, ARemainingTimeTakesTheFormOfItsLargestUnit)
{
    const KeyEcho echo;
    // The spans are hours, minutes and seconds. 26:03:04 is one day and two hours, so it reads
    // "dhm 1 2 3" and its seconds are dropped. 3:00:05 keeps its zero minutes as a middle
    // argument, and minus five seconds is held at 0 0 instead of showing a negative time.
    const struct
    {
        Engine::TimeSpan Remaining;
        const char* Expected;
    } cases[] = {
        {Engine::TimeSpan(26, 3, 4), "ui.ark.countdown_dhm 1 2 3"},
        {Engine::TimeSpan(25, 0, 0), "ui.ark.countdown_dhm 1 1 0"},
        {Engine::TimeSpan(0, 59, 59), "ui.ark.countdown_ms 59 59"},
        {Engine::TimeSpan(3, 0, 5), "ui.ark.countdown_hms 3 0 5"},
        {Engine::TimeSpan(0, 0, -5), "ui.ark.countdown_ms 0 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArkCountdownFormatter::Format(&echo, c.Remaining), c.Expected) << c.Expected;
    // Without a localization service the formatter falls back to the bare key and the numbers are
    // lost, but the form is still chosen by the size of the span.
    EXPECT_EQ(ArkCountdownFormatter::Format(nullptr, Engine::TimeSpan(3, 0, 5)),
              Quellmark::LocalizationKeys::UiArkCountdownHms);
    // A null second argument gives an empty text even though the service is there, so a label can
    // take the result as it is.
    EXPECT_EQ(ArkCountdownFormatter::FormatSeasonRemaining(&echo, nullptr), "");
}

// Builds one reward row whose id and required stage are the same number. A box of 0 stands for a
// row without a random box, which the reward sums below rely on.
ArkStageRewardConfig Rung(std::int32_t stage, StageRewardType type, std::int32_t amount, std::int32_t box = 0)
{
    ArkStageRewardConfig row;
    row.Id = stage;
    row.RequiredStage = stage;
    row.RewardType = type;
    row.RewardAmount = amount;
    row.RandomBoxId = box;
    return row;
}

// Evaluate takes the rows and the best cleared stage; CalculateFillWidth is plain arithmetic on a
// width, a part and a total. Both must stay within range for odd input.
TEST(ArkStageRewardGaugeTest, TheGaugeCountsTheRungsReachedAndRunsFromZeroToTheNextOne)
{
    const std::vector rows{Rung(10, StageRewardType::Gold, 1), Rung(20, StageRewardType::Gold, 1),
                           Rung(30, StageRewardType::Gold, 1)};
    // The ratio runs from zero and not from the last rung reached: a best of 15 on the way to 20
    // is 15/20 = 0.75, where counting from rung 10 would give 0.5. Reaching a rung exactly counts
    // it, so 20 has claimed two. Past the last rung the next reward stays rung 30 with HasNext
    // false and a full gauge, and -4 counts as 0.
    const struct
    {
        std::int32_t Best;
        std::int32_t Claimed;
        std::int32_t Next;
        bool HasNext;
        float Ratio;
    } cases[] = {{0, 0, 10, true, 0.0f},
                 {15, 1, 20, true, 0.75f},
                 {20, 2, 30, true, 20.0f / 30.0f},
                 {30, 3, 30, false, 1.0f},
                 {-4, 0, 10, true, 0.0f}};
    for (const auto& c : cases)
    {
        const auto state = ArkStageRewardGauge::Evaluate(rows, c.Best);
        EXPECT_EQ(state.ClaimedCount, c.Claimed) << c.Best;
        EXPECT_EQ(state.NextReward.RequiredStage, c.Next) << c.Best;
        EXPECT_EQ(state.HasNextReward, c.HasNext) << c.Best;
        EXPECT_FLOAT_EQ(state.SubGaugeRatio(), c.Ratio) << c.Best;
        EXPECT_EQ(state.TotalRewardCount, 3);
    }
    // With no rows the best stage is still passed through, while the ratio is 0 and not the result
    // of dividing by a missing stage.
    const auto empty = ArkStageRewardGauge::Evaluate(std::vector<ArkStageRewardConfig>{}, 7);
    EXPECT_EQ(empty.MaxClearedStage, 7);
    EXPECT_FALSE(empty.HasRewards());
    EXPECT_EQ(empty.SubGaugeRatio(), 0.0f);

    // 300 wide with 1 of 3 reached is 300 * 1 / 3 = 100. A zero width or a zero total gives 0, so
    // the total must be checked before the division.
    EXPECT_EQ(ArkStageRewardGauge::CalculateFillWidth(300, 1, 3), 100);
    EXPECT_EQ(ArkStageRewardGauge::CalculateFillWidth(300, 3, 3), 300);
    EXPECT_EQ(ArkStageRewardGauge::CalculateFillWidth(300, 0, 3), 0);
    EXPECT_EQ(ArkStageRewardGauge::CalculateFillWidth(0, 2, 3), 0);
    EXPECT_EQ(ArkStageRewardGauge::CalculateFillWidth(300, 2, 0), 0);
}

// The intro previews the season's stage rewards without Ark cores; the result counts them too.
TEST(ArkLobbyRewardsTest, StageRewardsAddUpByKindThenByBoxInTheOrderTheyFirstAppear)
{
    // The rows mix the cases: gold twice, box 7 twice, one core row, a gem row with amount 0, and
    // a row with neither kind nor box. The last two add nothing to either sum.
    const std::vector rows{Rung(10, StageRewardType::ArkGold, 100), Rung(15, StageRewardType::ArkCore, 5),
                           Rung(20, StageRewardType::None, 0, 7),   Rung(25, StageRewardType::ArkGem, 0),
                           Rung(30, StageRewardType::ArkGold, 50),  Rung(35, StageRewardType::None, 3, 7),
                           Rung(40, StageRewardType::None, 0)};
    // False leaves the core row out, so gold (100 + 50 = 150) and the box are the only entries.
    const auto preview = ArkLobbyPresenter::AccumulateStageRewards(rows, false);
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[0].Type, StageRewardType::ArkGold);
    EXPECT_EQ(preview[0].Amount, 150);
    EXPECT_EQ(preview[1].RandomBoxId, 7);
    // A box row with amount 0 counts as one box, so box 7 adds up to 1 + 3 = 4.
    EXPECT_EQ(preview[1].Amount, 4);
    // With cores counted, the core entry sits between gold and the box, because stage 15 comes
    // before the box's first row at stage 20.
    const auto result = ArkLobbyPresenter::AccumulateStageRewards(rows, true);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1].Type, StageRewardType::ArkCore);
    EXPECT_EQ(result[1].Amount, 5);

    // Of the four calls two append: gold with amount 0 is dropped, and so is an amount of 9 with
    // neither kind nor box. Box 3 with amount 0 is kept as one box, and the gems are kept as
    // given.
    std::vector<RewardItem> items;
    ArkLobbyPresenter::AppendRewardItem(items, StageRewardType::Gold, 0, 0);
    ArkLobbyPresenter::AppendRewardItem(items, StageRewardType::None, 9, 0);
    ArkLobbyPresenter::AppendRewardItem(items, StageRewardType::None, 0, 3);
    ArkLobbyPresenter::AppendRewardItem(items, StageRewardType::Gem, 2, 0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].RandomBoxId, 3);
    EXPECT_EQ(items[0].Amount, 1);
    EXPECT_EQ(items[1].Type, StageRewardType::Gem);
}

} // namespace
