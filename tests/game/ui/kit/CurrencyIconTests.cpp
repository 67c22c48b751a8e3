// The universal reward icon in its real template, with the game's currency descriptors and sprites.

#include "KitScreenTest.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::CurrencyIconView;
using Quellmark::CurrencySpriteHelper;
using Quellmark::RewardItem;
using Quellmark::RewardRarity;
using Quellmark::StageRewardType;
using Tavrik::Services::MainInstaller;

class Membership final : public Quellmark::Contracts::IMembershipService
{
public:
    void Initialize() override {}
    const std::vector<Quellmark::MembershipConfig>& GetCatalog() const override { return rows; }
    bool IsActive(std::int32_t) const override { return adRemoval; }
    bool HasAdRemoval() const override { return adRemoval; }
    std::int32_t GetMaxSpeedStepIndex() const override { return 0; }
    Engine::Task<Quellmark::Contracts::MembershipPurchaseResult> PurchaseAsync(std::int32_t) override
    {
        co_return Quellmark::Contracts::MembershipPurchaseResult::Failed;
    }
    std::vector<Quellmark::MembershipDailyRewardConfig> GetDailyRewards(std::int32_t) const override { return {}; }
    bool CanClaimDaily(std::int32_t) const override { return false; }
    bool IsDailyClaimExhausted(std::int32_t) const override { return true; }
    Quellmark::Contracts::MembershipDailyClaimResult TryClaimDailyReward(std::int32_t) override
    {
        return Quellmark::Contracts::MembershipDailyClaimResult::NotActive;
    }
    std::optional<Engine::DateTime> GetExpireUtc(std::int32_t) const override { return std::nullopt; }
    std::vector<Quellmark::MembershipConfig> rows;
    bool adRemoval = false;
};

// Loads the icon template over English texts and one added box row, and offers helpers that read
// the icon as a player sees it: its labels, its sprites and what a tap raises.
class CurrencyIconTest : public Testing::KitScreenTest
{
public:
    const Engine::LifetimeToken& Lifetime() const { return _life; }

protected:
    CurrencyIconTest()
    {
        // Takes the place of the localization bound before, so the old binding is cleaned out
        // first. The currency table is included because reward names are looked up under keys such
        // as `currency.gold.name`.
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "ui", "currency"});
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        // The one box row the tests rely on: box 4 gives the Epic frame and the source box badge
        // its sprite. Box 77, used further down, is left out on purpose to have no row.
        Quellmark::RandomBoxConfig box;
        box.Id = 4;
        box.IconAddressable = "box_gem_cache";
        box.Rarity = RewardRarity::Epic;
        configs->AddConfigs<Quellmark::RandomBoxConfig>([](const auto& row) { return row.Id; }, std::vector{box});
        UseRewardIcons();
        auto instance = catalog->InstantiateAsync("kit/CurrencyIcon");
        loop.RunFrames(2);
        root = instance.Result();
        icon = root->GetComponent<CurrencyIconView>();
    }

    ~CurrencyIconTest() override
    {
        if (root)
            root->Destroy();
        scenes.DestroyDoomed();
    }

    Handle<Engine::Ui::Label> Label(const char* path) const
    {
        return root->FindChild(path)->GetComponent<Engine::Ui::Label>();
    }
    Handle<Engine::Ui::Image> Image(const char* path) const
    {
        return root->FindChild(path)->GetComponent<Engine::Ui::Image>();
    }
    // Gives an empty string both for a disabled image and for one without a sprite, so a check for
    // "" means that nothing is drawn.
    std::string ShownSprite(const char* path) const
    {
        auto image = Image(path);
        return image->IsEnabled() && image->Sprite() ? image->Sprite()->Name : std::string();
    }

    // Which event a tap raised, and with what.
    std::string Tap()
    {
        std::string raised;
        auto record = [&raised](const char* name) {
            // The parameter is `auto` so that one recorder serves both the events that pass a
            // reward type and those that pass an id. A type is written as its number, so Gem reads
            // as "Clicked:3".
            return [&raised, name](auto id) { raised = std::string(name) + ":" + std::to_string(int(id)); };
        };
        Engine::Callback<void(StageRewardType)> clicked(this, record("Clicked"));
        Engine::Callback<void(std::int32_t)> unit(this, record("Unit"));
        Engine::Callback<void(std::int32_t)> relic(this, record("Relic"));
        Engine::Callback<void(std::int32_t)> skill(this, record("Skill"));
        Engine::Callback<void(std::int32_t)> module(this, record("Module"));
        Engine::Callback<void(std::int32_t)> box(this, record("Box"));
        Engine::Callback<void(std::int32_t)> skin(this, record("Skin"));
        icon->Clicked.Add(clicked);
        icon->UnitClicked.Add(unit);
        icon->RelicClicked.Add(relic);
        icon->SkillClicked.Add(skill);
        icon->ArkModuleClicked.Add(module);
        icon->RandomBoxClicked.Add(box);
        icon->SkinClicked.Add(skin);
        root->FindChild("Tap")->GetComponent<Engine::Ui::Button>()->Click();
        // The recorders refer to the local `raised`, which is gone once this method returns, so
        // they have to be taken off here. It also keeps the next Tap from recording through old
        // ones.
        icon->Clicked.Clear();
        icon->UnitClicked.Clear();
        icon->RelicClicked.Clear();
        icon->SkillClicked.Clear();
        icon->ArkModuleClicked.Clear();
        icon->RandomBoxClicked.Clear();
        icon->SkinClicked.Clear();
        return raised;
    }

    Engine::LifetimeToken _life;
    Handle<Engine::SceneObject> root;
    Handle<CurrencyIconView> icon;
};

TEST_F(CurrencyIconTest, EveryRewardKindHasADescriptorWithAnIconThatLoads)
{
    for (int value = 1; value <= 22; ++value)
    {
        if (value == 9)
            continue; // no kind has this number
        const auto type = static_cast<StageRewardType>(value);
        const auto row = CurrencyIconView::TryGetDescriptor(type);
        // An assertion, not an expectation, because the row is dereferenced right after it.
        ASSERT_TRUE(row) << value;
        // rfind with position 0 returns 0 only if the text starts with the marker, so any other
        // result means that the name key has a text.
        EXPECT_NE(localization->Get(row->DisplayNameKey).rfind("[MISSING", 0), 0u) << row->DisplayNameKey;
        icon->SetData(type, 3);
        // The icon sprite loads asynchronously, so a few frames pass before it is read.
        loop.RunFrames(3);
        EXPECT_EQ(ShownSprite("Icon"), row->IconAddressable) << value;
    }
    EXPECT_FALSE(CurrencyIconView::TryGetDescriptor(StageRewardType::None));
}

TEST_F(CurrencyIconTest, TheMostSpecificKindOfAnItemIsShownAndTappedAlone)
{
    struct Case
    {
        RewardItem item;
        std::string tap;
        RewardRarity frame;
    };
    // Carries both a box id and a skin id, to show that the box wins: the tap gives "Box:4", and
    // the frame is the Epic of the box's own row.
    RewardItem boxAndSkin;
    boxAndSkin.RandomBoxId = 4;
    boxAndSkin.SkinId = 9;
    boxAndSkin.Amount = 2;
    RewardItem unit;
    unit.UnitConfigId = 12;
    unit.CustomIconAddressable = "reward_gold";
    // Sets its own Rarity, and the Mythic frame expected below is that value.
    RewardItem relic;
    relic.RelicId = 3;
    relic.Rarity = RewardRarity::Mythic;
    relic.CustomIconAddressable = "relic_3";
    RewardItem gem;
    gem.Type = StageRewardType::Gem;
    gem.Amount = 5;
    const std::vector<Case> cases = {
        {boxAndSkin, "Box:4", RewardRarity::Epic},
        {unit, "Unit:12", RewardRarity::Legendary},
        {relic, "Relic:3", RewardRarity::Mythic},
        {gem, "Clicked:3", RewardRarity::Rare},
    };
    for (const auto& c : cases)
    {
        icon->SetData(c.item);
        loop.RunFrames(3);
        EXPECT_EQ(Tap(), c.tap);
        // The template keeps its frame sprites as children in the order of RewardRarity, and the
        // enum value is used as the child's index. Reordering either one without the other breaks
        // this lookup.
        const auto frames = root->FindChild("Frames");
        EXPECT_EQ(Image("Frame")->Sprite(),
                  frames->Child(static_cast<std::size_t>(c.frame))->GetComponent<Engine::Ui::Image>()->Sprite())
            << c.tap;
    }
    // A unit's icon is its own sprite address, never the item's custom one.
    icon->SetData(unit);
    EXPECT_EQ(icon->CurrentUnitConfigId(), 12);
    icon->SetData(StageRewardType::Gold, 10);
    EXPECT_EQ(Tap(), "Clicked:2");
    // Setting a plain currency clears the unit left by the item before it; otherwise a tap on the
    // gold would still name unit 12.
    EXPECT_EQ(icon->CurrentUnitConfigId(), 0);
}

TEST_F(CurrencyIconTest, GuardedSettersIgnoreIdsBelowOneAndTheNewestLoadWins)
{
    icon->SetData(StageRewardType::Gold, 1);
    // Called before any frame has run, so the gold icon may still be loading. Whichever load
    // finishes last, the gem has to be the one shown.
    icon->SetData(StageRewardType::Gem, 2);
    loop.RunFrames(3);
    EXPECT_EQ(ShownSprite("Icon"), "reward_gem");

    // None of these ids is a real one, so each call must leave the icon as it was. A setter that
    // stored its amount before checking the id would turn the 2 below into a 4.
    icon->SetUnitData(0);
    icon->SetSkinData(-1, 4);
    icon->SetRelicData(0, 4);
    icon->SetSkillData(0, 4);
    icon->SetArkModuleData(0);
    icon->SetRandomBoxData(0, 4);
    EXPECT_EQ(icon->CurrentType(), StageRewardType::Gem);
    EXPECT_EQ(icon->CurrentAmount(), 2);
    EXPECT_EQ(ShownSprite("Icon"), "reward_gem");

    // A box whose row is missing is still the box a tap names.
    icon->SetRandomBoxData(77, 1);
    loop.RunFrames(3);
    // There is no row to take an icon from, so the gem's sprite has to go as well rather than stay
    // under a box.
    EXPECT_EQ(ShownSprite("Icon"), "");
    EXPECT_EQ(Tap(), "Box:77");
}

TEST_F(CurrencyIconTest, AmountsNamesAndBadgesFollowTheFlags)
{
    struct Case
    {
        std::int32_t amount;
        bool showZero;
        std::string shown;
    };
    // Amounts of zero and below are hidden unless the flag is set, and then they are shown as they
    // are, minus sign included. Larger amounts get thousands separators.
    for (const auto& c : std::vector<Case>{
             {0, false, ""}, {-3, false, ""}, {0, true, "0"}, {-3, true, "-3"}, {1234567, false, "1,234,567"}})
    {
        // Set ahead of the data, because the label is read straight after SetData with no frame in
        // between.
        icon->SetShowZeroAmount(c.showZero);
        icon->SetData(StageRewardType::Gold, c.amount);
        EXPECT_EQ(Label("Amount")->Text(), c.shown) << c.amount;
    }

    EXPECT_FALSE(root->FindChild("Name")->IsActiveSelf());
    icon->SetShowName(true);
    icon->SetCustomData("reward_gold", "", 5);
    EXPECT_EQ(Label("Name")->Text(), "None");
    icon->SetData(StageRewardType::Gold, 5);
    EXPECT_EQ(Label("Name")->Text(), localization->Get("currency.gold.name"));
    icon->SetUnitData(4);
    // The name is hidden for a unit even though SetShowName(true) is still in force.
    EXPECT_FALSE(root->FindChild("Name")->IsActiveSelf());

    RewardItem item;
    item.Type = StageRewardType::Gold;
    item.Amount = 5;
    item.IsNew = true;
    // The badge takes its sprite from row 4 that the fixture added, which is why frames run before
    // it is read.
    item.SourceBoxId = 4;
    icon->SetData(item);
    loop.RunFrames(3);
    EXPECT_TRUE(root->FindChild("New")->IsActiveSelf());
    EXPECT_EQ(ShownSprite("SourceBox"), "box_gem_cache");
    EXPECT_TRUE(root->FindChild("SourceBox")->IsActiveSelf());
    item.IsNew = false;
    item.SourceBoxId = -2;
    icon->SetData(item);
    EXPECT_FALSE(root->FindChild("New")->IsActiveSelf());
    EXPECT_FALSE(root->FindChild("SourceBox")->IsActiveSelf());
    // A source box id below one is kept as 0, not as the -2 that was passed in.
    EXPECT_EQ(icon->CurrentSourceBoxId(), 0);
}

TEST_F(CurrencyIconTest, ClickTargetsOfACustomIconAreSetAfterItsSetter)
{
    icon->SetCustomData("reward_gold", "Skin", 1);
    // A target of 0 names no skin, so the tap falls back to the general event with type 0.
    icon->SetSkinClickTarget(0);
    EXPECT_EQ(Tap(), "Clicked:0");
    icon->SetSkinClickTarget(31);
    EXPECT_EQ(Tap(), "Skin:31");
    // Custom data is set afresh before the skill target, and the tap then names the skill; the
    // skin target 31 from before no longer counts.
    icon->SetCustomData("reward_gold", "Skill", 1);
    icon->SetSkillClickTarget(204);
    EXPECT_EQ(Tap(), "Skill:204");
}

// The shared rows follow a newer table that the server sends, so no icon shows a row that is gone.
TEST_F(CurrencyIconTest, ANewerDescriptorTableReplacesTheSharedRows)
{
    // Reads the shared rows once before the update, so the checks below show that rows already in
    // use are replaced.
    ASSERT_TRUE(CurrencyIconView::TryGetDescriptor(StageRewardType::Gold));
    Quellmark::CurrencyDescriptorConfig gem;
    gem.Type = StageRewardType::Gem;
    gem.DisplayName = "Shard";
    Tavrik::DataExtensions::ConfigsProvider fetched;
    // Rows are keyed by the number of their reward type. This table holds the gem alone.
    fetched.AddConfigs<Quellmark::CurrencyDescriptorConfig>(
        [](const auto& row) { return static_cast<std::int32_t>(row.Type); }, std::vector{gem});
    // One above the current version, so that the provider takes the table as newer.
    configs->UpdateTo(configs->Version() + 1, fetched.GetAllConfigs());

    // The new table replaces the old one whole instead of being merged into it, so gold, which it
    // lacks, has no row any more.
    EXPECT_FALSE(CurrencyIconView::TryGetDescriptor(StageRewardType::Gold));
    const auto row = CurrencyIconView::TryGetDescriptor(StageRewardType::Gem);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->DisplayName, "Shard");
}

TEST(RewardRarity, SkillGradesAndSkinRaritiesMapOntoTheFrames)
{
    using Quellmark::Data::Skins::SkinRarity;
    using Quellmark::RewardRarityExtensions::FromSkillGrade;
    using Quellmark::RewardRarityExtensions::FromSkinRarity;
    // Grades beyond either end are clamped: 0 reads like grade 1, and 7 like grade 6.
    EXPECT_EQ(FromSkillGrade(0), RewardRarity::Normal);
    EXPECT_EQ(FromSkillGrade(1), RewardRarity::Normal);
    EXPECT_EQ(FromSkillGrade(3), RewardRarity::Rare);
    EXPECT_EQ(FromSkillGrade(6), RewardRarity::Mythic);
    EXPECT_EQ(FromSkillGrade(7), RewardRarity::Mythic);
    EXPECT_EQ(FromSkinRarity(SkinRarity::Transcend), RewardRarity::Transcendence);
    // A number that is no known skin rarity, as could come from data, falls back to the plainest
    // frame.
    EXPECT_EQ(FromSkinRarity(static_cast<SkinRarity>(9)), RewardRarity::Normal);
}

TEST(CurrencySprites, CostsAndAdLabelsLeadWithTheirSprite)
{
    // Stamina has no sprite to lead with, so its cost is the grouped number alone, without an
    // empty tag before it.
    EXPECT_EQ(CurrencySpriteHelper::FormatCost(StageRewardType::Stamina, 1500), "1,500");
    EXPECT_EQ(CurrencySpriteHelper::FormatCost(StageRewardType::Gold, 1500), "<sprite name=\"icon_gold\">1,500");
    EXPECT_EQ(CurrencySpriteHelper::FormatCost(StageRewardType::ResonanceStone, 2),
              "<sprite name=\"ResonanceStone\">2");
    EXPECT_EQ(CurrencySpriteHelper::Format("", ""), "");

    // This test has not bound a membership service yet, so the label leads with the ordinary ad
    // sprite and does not fail on the absent service.
    EXPECT_EQ(CurrencySpriteHelper::FormatAdFree(std::string()), "<sprite name=\"icon_ads\">");
    auto membership = std::make_shared<Membership>();
    membership->adRemoval = true;
    MainInstaller::Bind<Quellmark::Contracts::IMembershipService>(
        std::static_pointer_cast<Quellmark::Contracts::IMembershipService>(membership));
    // The service is now bound and reports ad removal, which changes the sprite while the label's
    // own text stays behind it.
    EXPECT_EQ(CurrencySpriteHelper::FormatAdFree(std::string("Go")), "<sprite name=\"icon_ads_removed\">Go");
    // Bindings are shared by the whole process and this test has no fixture to tidy up, so it
    // drops them itself.
    MainInstaller::Clean();
}

} // namespace
