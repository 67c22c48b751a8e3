// The shop reward helper's reading of the server's changed items and of the shop tables.

#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/wire/ServerRewardItem.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// Keeps the given order and any duplicates, and takes ids as raw text so that malformed ones can
// be passed in too.
std::vector<Server::ServerRewardItem> Changed(std::initializer_list<std::pair<const char*, std::int32_t>> items)
{
    std::vector<Server::ServerRewardItem> list;
    for (const auto& [id, count] : items)
        list.push_back({.ItemId = id, .ItemCount = count});
    return list;
}

// Other fields keep their defaults, so this stands for an item that carries nothing but a currency
// and its amount.
RewardItem Currency(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

// A box is told apart by its box id alone; the currency type is left at its default.
RewardItem Box(std::int32_t boxId, std::int32_t amount)
{
    RewardItem item;
    item.RandomBoxId = boxId;
    item.Amount = amount;
    return item;
}

TEST(ShopRewardHelperTest, ServerItemsSplitIntoTotalsShownItemsAndBoxes)
{
    // Usable entries are mixed with ones that must drop out: a zero count, a cosmetic, the None
    // type, box ids that are zero, negative or not a number, and an unknown name.
    const auto items = Changed({{"gold", 100},
                                {"random_box_7", 2},
                                {"Gold", 50},
                                {"EXP", 30},
                                {"gem", 0},
                                {"profile_frame_12", 1},
                                {"None", 5},
                                {"random_box_0", 1},
                                {"random_box_-3", 1},
                                {"random_box_x", 1},
                                {"nothing", 9},
                                {"Stamina", 4}});
    const auto rewards = ShopRewardHelper::BuildServerRewards(&items);

    // Gold, experience and stamina. The gem entry with a count of 0 adds no total at all, not even
    // one of 0.
    EXPECT_EQ(rewards.CurrencyTotals.size(), 3u);
    // "gold" and "Gold" are the same currency, so 100 + 50 are added up.
    EXPECT_EQ(rewards.CurrencyTotals.at(StageRewardType::Gold), 150);
    EXPECT_EQ(rewards.CurrencyTotals.at(StageRewardType::Experience), 30);
    EXPECT_EQ(rewards.CurrencyTotals.at(StageRewardType::Stamina), 4);
    // Items to show are not merged as the totals are: gold appears twice, as 100 and as 50, with
    // the box between them, in the server's order.
    EXPECT_EQ(
        rewards.PopupItems,
        (std::vector<RewardItem>{Currency(StageRewardType::Gold, 100), Box(7, 2), Currency(StageRewardType::Gold, 50),
                                 Currency(StageRewardType::Experience, 30), Currency(StageRewardType::Stamina, 4)}));
    // The box is listed here as well as among the shown items. GrantRandomBoxRewards takes both
    // lists, so it can swap the shown box for its contents.
    EXPECT_EQ(rewards.BoxItems, (std::vector<RewardItem>{Box(7, 2)}));
    EXPECT_TRUE(ShopRewardHelper::BuildServerRewards(nullptr).PopupItems.empty());
}

TEST(ShopRewardHelperTest, RewardTypesAndBoxIdsAreReadStrictly)
{
    // Names match in either case, and a number is taken when it stands for a known type, so "3"
    // gives Gem. None is refused by name, and 9999 belongs to no type.
    const std::pair<std::string_view, std::optional<StageRewardType>> types[] = {
        {"Gem", StageRewardType::Gem},
        {"gem", StageRewardType::Gem},
        {"experience", StageRewardType::Experience},
        {"3", StageRewardType::Gem},
        {"None", std::nullopt},
        {"0", std::nullopt},
        {"9999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [id, expected] : types)
        EXPECT_EQ(ShopRewardHelper::TryResolveRewardType(id), expected) << id;

    EXPECT_EQ(ShopRewardHelper::TryParseRandomBoxId("random_box_42"), 42);
    // These fail for a missing number, an id that is not positive, a wrong prefix, empty text, and
    // a number too large for 32 bits.
    for (std::string_view id : {"random_box_", "random_box_0", "random_box_-1", "box_4", "", "random_box_99999999999"})
        EXPECT_FALSE(ShopRewardHelper::TryParseRandomBoxId(id)) << id;
    // Building is the reverse of parsing: 42 becomes the same text that was read back to 42 above.
    EXPECT_EQ(ShopRewardHelper::BuildRandomBoxItemId(42), "random_box_42");
}

TEST(ShopRewardHelperTest, CosmeticGrantsTakeFramesAndIconsWithPositiveIdsAndCounts)
{
    const auto items = Changed({{"profile_frame_12", 1},
                                {"profile_icon_3", 2},
                                {"profile_icon_0", 1},
                                {"profile_frame_5", 0},
                                {"gold", 10},
                                {"profile_icon_x", 1}});
    // The count only has to be positive and is not carried over, so two of icon 3 make a single
    // grant. The currency, the zero id, the zero count and the unreadable id drop out, and the
    // order stays.
    EXPECT_EQ(ShopRewardHelper::BuildCosmeticGrants(&items),
              (std::vector<ProfileCosmeticGrant>{{.IsFrame = true, .Id = 12}, {.IsFrame = false, .Id = 3}}));
    EXPECT_TRUE(ShopRewardHelper::BuildCosmeticGrants(nullptr).empty());
}

// Opens box 7 into gold and refuses every other box.
class SevenOpens final : public Testing::OpenOnlyBoxes
{
public:
    // Adds one result of 10 gold for each box opened, so a count of 2 adds two. For another box it
    // returns false and leaves the results untouched.
    bool Open(std::int32_t boxId, std::int32_t count, std::vector<RandomBoxOpenResult>& results) override
    {
        if (boxId != 7)
            return false;
        for (std::int32_t i = 0; i < count; ++i)
            results.push_back(RandomBoxOpenResult::ForCurrency(i + 1, StageRewardType::Gold, 10));
        return true;
    }
};

// Lets the test pass a granter that is not null while it looks only at the popup list.
class NoGranting final : public IRewardGranter
{
public:
    void Grant(StageRewardType, std::int32_t) override {}
    void GrantAll(const RewardAmounts&) override {}
};

TEST(ShopRewardHelperTest, GrantedBoxesAreReplacedByWhatCameOutAndABoxThatFailsStays)
{
    // GrantRandomBoxRewards is not handed a box service, so this one must be bound before the
    // call. It is unbound straight after, before the checks.
    MainInstaller::Bind<IRandomBoxService>(std::shared_ptr<IRandomBoxService>(std::make_shared<SevenOpens>()));
    NoGranting granter;
    std::vector<RewardItem> popup{Currency(StageRewardType::Gem, 5), Box(7, 2), Box(8, 1)};
    ShopRewardHelper::GrantRandomBoxRewards(&granter, {Box(7, 2), Box(8, 1)}, popup);
    MainInstaller::Clean();
    // Three entries, less the opened box, plus its two results: 3 - 1 + 2 = 4.
    EXPECT_EQ(popup.size(), 4u);
    EXPECT_EQ(popup[0], Currency(StageRewardType::Gem, 5));
    // The refused box moves up into the gap, and what came out of box 7 goes to the end of the
    // list, not into that box's old place.
    EXPECT_EQ(popup[1], Box(8, 1));
    EXPECT_EQ(popup[2].Type, StageRewardType::Gold);
    EXPECT_EQ(popup[3].Type, StageRewardType::Gold);

    std::vector<RewardItem> untouched{Box(7, 1)};
    // With no granter, and no box service bound any more, the list has to come back as it was.
    ShopRewardHelper::GrantRandomBoxRewards(nullptr, {Box(7, 1)}, untouched);
    EXPECT_EQ(untouched, (std::vector<RewardItem>{Box(7, 1)}));
}

// Small currency, relic and skill tables, with a localization bound for the life of each test.
class ShopRewardTablesTest : public ::testing::Test
{
protected:
    ShopRewardTablesTest()
    {
        CurrencyDescriptorConfig gem;
        gem.Id = 1;
        gem.Type = StageRewardType::Gem;
        gem.IconAddressable = "icon_gem";
        gem.DisplayName = "Gem";
        gem.DisplayNameKey = "currency.gem";
        gem.Rarity = RewardRarity::Epic;
        // A copy of the gem row, so gold also keeps icon_gem and the Epic rarity. Only the id, the
        // type and the names differ.
        CurrencyDescriptorConfig gold = gem;
        gold.Id = 2;
        gold.Type = StageRewardType::Gold;
        gold.DisplayName = "Gold";
        gold.DisplayNameKey = "";
        const std::vector descriptors{gem, gold};
        // Rows are stored under their own ids, 1 and 2, which are not the numbers of the currency
        // types. A look-up by currency therefore has to match on the row's type.
        configs.AddConfigs<CurrencyDescriptorConfig>([](const CurrencyDescriptorConfig& row) { return row.Id; },
                                                     descriptors);
        RelicConfig relic;
        relic.Id = 4;
        relic.Name = "Old Compass";
        relic.NameKey = "relic.4.name";
        relic.IconAddress = "relic_4";
        const std::vector relics{relic};
        configs.AddConfigs<RelicConfig>([](const RelicConfig& row) { return row.Id; }, relics);
        // The skill table is registered but empty, so a look-up meets a missing row and not a
        // missing table.
        configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; }, std::vector<SkillConfig>{});
        // The translations differ from the raw names in the tables, so a result shows which of the
        // two was used.
        localization->Texts = {{"currency.gem", "Edelstein"}, {"relic.4.name", "Alter Kompass"}};
        MainInstaller::Bind<ILocalizationService>(std::shared_ptr<ILocalizationService>(localization));
    }
    // Drops the bindings so that the next test does not find this one's localization.
    ~ShopRewardTablesTest() override { MainInstaller::Clean(); }

    // Each row gets an amount of 3 and the icon daily_icon whatever its kind, so a test can tell
    // when a result took its icon from somewhere else.
    DailyShopItemPoolConfig Row(DailyShopRewardKind kind, StageRewardType type, std::int32_t id)
    {
        DailyShopItemPoolConfig row;
        row.Kind = kind;
        row.RewardType = type;
        row.RewardId = id;
        row.RewardAmount = 3;
        row.IconKey = "daily_icon";
        return row;
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    std::shared_ptr<Testing::FakeLocalization> localization = std::make_shared<Testing::FakeLocalization>();
};

TEST_F(ShopRewardTablesTest, CurrencyLookUpsUseTheDescriptorRowWithItsTextOrTheRawNameWithoutAKey)
{
    EXPECT_EQ(ShopRewardHelper::ResolveDisplayName(configs, StageRewardType::Gem), "Edelstein");
    EXPECT_EQ(ShopRewardHelper::ResolveDisplayName(configs, StageRewardType::Gold), "Gold");
    EXPECT_EQ(ShopRewardHelper::ResolveCurrencyIconAddressable(configs, StageRewardType::Gem), "icon_gem");
    EXPECT_EQ(ShopRewardHelper::ResolveCurrencyRarity(configs, StageRewardType::Gem), RewardRarity::Epic);
    // Neither type has a descriptor row. The look-ups then answer with empty text and Normal
    // rarity.
    for (auto type : {StageRewardType::None, StageRewardType::RelicKey})
    {
        EXPECT_EQ(ShopRewardHelper::ResolveDisplayName(configs, type), "");
        EXPECT_EQ(ShopRewardHelper::ResolveCurrencyIconAddressable(configs, type), "");
        EXPECT_EQ(ShopRewardHelper::ResolveCurrencyRarity(configs, type), RewardRarity::Normal);
    }
}

TEST_F(ShopRewardTablesTest, DailyRowsBecomeRewardItemsAndNamesByTheirKind)
{
    const auto gem =
        ShopRewardHelper::BuildDailyRewardItem(Row(DailyShopRewardKind::Currency, StageRewardType::Gem, 0), "ignored");
    // Equal to a plain currency item, so the icon address passed in did not end up in it.
    EXPECT_EQ(gem, Currency(StageRewardType::Gem, 3));
    const auto relic =
        ShopRewardHelper::BuildDailyRewardItem(Row(DailyShopRewardKind::Relic, StageRewardType::None, 4), "relic_4");
    EXPECT_EQ(relic.RelicId, 4);
    EXPECT_EQ(relic.CustomIconAddressable, "relic_4");
    EXPECT_EQ(relic.Type, StageRewardType::None);
    // The row names Gold on purpose, to show that the type of a skill row is not carried over.
    const auto skill =
        ShopRewardHelper::BuildDailyRewardItem(Row(DailyShopRewardKind::Skill, StageRewardType::Gold, 9), "skill_9");
    EXPECT_EQ(skill.SkillConfigId, 9);
    EXPECT_EQ(skill.Type, StageRewardType::None) << "only a currency row gives a currency";

    const auto relicMeta = ShopRewardHelper::ResolveDailyMeta(configs, Row(DailyShopRewardKind::Relic, {}, 4));
    EXPECT_EQ(relicMeta.DisplayName, "Alter Kompass");
    // The icon comes from the relic's own row, although the daily row carries daily_icon.
    EXPECT_EQ(relicMeta.IconAddressable, "relic_4");
    const auto missing = ShopRewardHelper::ResolveDailyMeta(configs, Row(DailyShopRewardKind::Skill, {}, 9));
    EXPECT_EQ(missing.DisplayName, "");
    // A skill without a row does not fall back on the daily row's icon either.
    EXPECT_EQ(missing.IconAddressable, "");
    const auto currency =
        ShopRewardHelper::ResolveDailyMeta(configs, Row(DailyShopRewardKind::Currency, StageRewardType::Gem, 0));
    EXPECT_EQ(currency.DisplayName, "Edelstein");
    // For a currency it is the other way round: the daily row's icon is used and not icon_gem from
    // the descriptor, while the name still comes from the descriptor.
    EXPECT_EQ(currency.IconAddressable, "daily_icon");
}

} // namespace
