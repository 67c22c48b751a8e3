// The kit's ranking board as the game builds it: the real templates, art and texts.

#include "KitScreenTest.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/ui/kit/lists/VirtualListView.h"
#include "game/ui/kit/names/MembershipNameComponent.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/ranking/RankingAnimatedSkinView.h"
#include "game/ui/kit/ranking/RankingBoardView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::RankingBoardItem;
using Quellmark::RankingBoardView;
using Quellmark::RankingRowData;
using Quellmark::RankingRowView;

// The score falls as the rank number rises, so rank 7 gets 993 and the rows read like a sorted
// board.
RankingRowData Player(std::int32_t rank, std::string name = "Player")
{
    RankingRowData row;
    row.Rank = rank;
    row.NickName = std::move(name);
    row.ScoreText = std::to_string(1000 - rank);
    row.Columns = {"Lv.12"};
    return row;
}

// The entry at index i holds rank i + 1. The tests use both counts: lists and jumps go by index,
// texts by rank.
std::vector<RankingBoardItem> Board(std::int32_t count)
{
    std::vector<RankingBoardItem> items;
    for (std::int32_t rank = 1; rank <= count; ++rank)
    {
        RankingBoardItem item;
        item.Row = Player(rank);
        items.push_back(std::move(item));
    }
    return items;
}

class RankingBoardTest : public Testing::KitScreenTest
{
protected:
    RankingBoardTest()
    {
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = Engine::SceneObject::Create("Host", canvas);
        // The board needs a host of a definite size, as that decides how many rows are in sight.
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1240, 1080});
        auto instance = catalog->InstantiateAsync("kit/RankingBoard", host);
        // Gives the asynchronous build its frames before the result is read.
        loop.RunFrames(2);
        board = instance.Result()->GetComponent<RankingBoardView>();
    }
    ~RankingBoardTest() override
    {
        // Destroying the canvas takes the host and the board under it along, and the doomed
        // objects are removed while the base fixture still has its scenes.
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    // Goes by the whole hierarchy, so an object under a hidden parent counts as not shown, and so
    // does an empty handle.
    static bool Shown(const Handle<Engine::SceneObject>& object) { return object && object->IsActiveInHierarchy(); }

    Handle<Engine::SceneObject> canvas;
    Handle<RankingBoardView> board;
};

TEST_F(RankingBoardTest, PlacesOneToThreeWearTheirMedalAndEveryOtherRankItsNumberOnThePlate)
{
    struct Case
    {
        std::int32_t rank;
        std::string sprite;
        std::string text;
    };
    // An empty text means that the number must be hidden, because the medal already tells the
    // place. Ranks of zero and below are no places and show a dash on the plate.
    const std::vector<Case> cases{{1, "rank_medal_1", ""}, {2, "rank_medal_2", ""},      {3, "rank_medal_3", ""},
                                  {4, "rank_plate", "4"},  {1234, "rank_plate", "1234"}, {0, "rank_plate", "-"},
                                  {-5, "rank_plate", "-"}};
    // One row goes through all the ranks, so the step from 3 to 4 also shows that the number
    // hidden for a medal comes back.
    auto& row = *board->MyRankRow();
    for (const auto& c : cases)
    {
        row.SetRank(c.rank);
        EXPECT_EQ(row.RankIconImage()->Sprite()->Name, c.sprite) << c.rank;
        EXPECT_EQ(Shown(row.RankText()->OwnerHandle()), !c.text.empty()) << c.rank;
        if (!c.text.empty())
            EXPECT_EQ(row.RankText()->Text(), c.text) << c.rank;
    }
}

TEST_F(RankingBoardTest, ThePlayersRowIsPinnedBelowWhetherOrNotThePlayerIsOnTheBoard)
{
    // On the board: the own row is there too, highlighted, and the list's row of the player as well.
    auto rows = Board(500);
    // Index 6 is rank 7, the same rank the pinned row gets below.
    rows[6].Row.IsMine = true;
    board->ShowRows(std::move(rows));
    board->SetMyRow(Player(7, "Me"));
    // Lets the list lay out its cells; before that there may be no shown row to ask for.
    loop.RunFrames(2);
    EXPECT_FALSE(Shown(board->EmptyStateRoot()));
    EXPECT_TRUE(Shown(board->MyRankRow()->OwnerHandle()));
    EXPECT_FALSE(Shown(board->MyRankEmptyRoot()));
    EXPECT_TRUE(Shown(board->MyRankRow()->MyRankHighlight()));
    EXPECT_EQ(board->MyRankRow()->NameText()->Text(), "Me");
    EXPECT_TRUE(Shown(board->ShownRow(6)->MyRankHighlight()));
    // The neighbour is checked too, so that a highlight on all the rows would not pass.
    EXPECT_FALSE(Shown(board->ShownRow(5)->MyRankHighlight()));
    // Only the rows in sight exist.
    EXPECT_EQ(board->RowCount(), 500u);
    // Fewer than 12 cell objects serve 500 rows, so the cost of the list follows its height and
    // not the number of players.
    EXPECT_LT(board->List()->CellObjectCount(), 12u);
    Screenshot("kit-ranking-board");

    // Far down the board, outside the list's first rows: the own row stays where it is.
    board->JumpTo(300);
    loop.RunFrames(2);
    // A row out of sight has no cell and gives an empty handle, so the test stops here before
    // using it.
    ASSERT_TRUE(board->ShownRow(300));
    EXPECT_EQ(board->ShownRow(300)->RankText()->Text(), "301");
    // The highlight belongs to the row's data. A cell standing at index 300 must not show the one
    // meant for index 6.
    EXPECT_FALSE(Shown(board->ShownRow(300)->MyRankHighlight()));
    EXPECT_TRUE(Shown(board->MyRankRow()->OwnerHandle()));

    // Not ranked: no own row, its empty line instead; no one on the board: the board's empty line.
    board->ShowRows({});
    // No value means that the player is not ranked. The empty line of the own row and that of the
    // board are separate, and here both show because the board has no rows either.
    board->SetMyRow(std::nullopt);
    loop.RunFrames(2);
    EXPECT_TRUE(Shown(board->EmptyStateRoot()));
    EXPECT_FALSE(Shown(board->MyRankRow()->OwnerHandle()));
    EXPECT_TRUE(Shown(board->MyRankEmptyRoot()));
    EXPECT_EQ(board->RowCount(), 0u);
}

TEST_F(RankingBoardTest, ANameIsDrawnAsThePlayerWroteItWithoutMarkupOrPlaceholders)
{
    auto& row = *board->MyRankRow();
    row.Bind(Player(9, "<color=#ff0000>{0}</color> <b>boss</b>"));
    // With rich text off the label draws the tags as characters, so a player cannot colour or
    // resize a name by typing markup.
    EXPECT_FALSE(row.NameText()->RichText());
    EXPECT_EQ(row.NameText()->Text(), "<color=#ff0000>{0}</color> <b>boss</b>");
}

// Memberships by tier, of which the ones listed as running are active.
class Memberships final : public Quellmark::Contracts::IMembershipService
{
public:
    // Sets up two memberships, 10 for Vip and 20 for Vvip. The given ids decide only which of them
    // are active; the catalogue is the same in each case.
    explicit Memberships(std::vector<std::int32_t> running)
        : _running(std::move(running))
    {
        for (auto [id, tier] : {std::pair{10, Quellmark::MembershipTier::Vip}, {20, Quellmark::MembershipTier::Vvip}})
        {
            Quellmark::MembershipConfig row;
            row.MembershipId = id;
            row.Tier = tier;
            _catalog.push_back(row);
        }
    }
    void Initialize() override {}
    const std::vector<Quellmark::MembershipConfig>& GetCatalog() const override { return _catalog; }
    // The tests steer the result through this lookup and the catalogue. The remaining methods
    // return fixed answers that satisfy the interface.
    bool IsActive(std::int32_t id) const override { return std::ranges::find(_running, id) != _running.end(); }
    std::int32_t GetMaxSpeedStepIndex() const override { return 0; }
    bool HasAdRemoval() const override { return false; }
    Engine::Task<Quellmark::Contracts::MembershipPurchaseResult> PurchaseAsync(std::int32_t) override
    {
        // Makes the method a coroutine, so the failure comes back inside the task the interface
        // asks for.
        co_return Quellmark::Contracts::MembershipPurchaseResult::Failed;
    }
    std::vector<Quellmark::MembershipDailyRewardConfig> GetDailyRewards(std::int32_t) const override { return {}; }
    bool CanClaimDaily(std::int32_t) const override { return false; }
    bool IsDailyClaimExhausted(std::int32_t) const override { return false; }
    Quellmark::Contracts::MembershipDailyClaimResult TryClaimDailyReward(std::int32_t) override
    {
        return Quellmark::Contracts::MembershipDailyClaimResult::NotActive;
    }
    std::optional<Engine::DateTime> GetExpireUtc(std::int32_t) const override { return std::nullopt; }

private:
    std::vector<std::int32_t> _running;
    std::vector<Quellmark::MembershipConfig> _catalog;
};

TEST_F(RankingBoardTest, AMembersNameIsShadedInTheColoursOfTheHighestTierTheyHold)
{
    using Quellmark::MembershipNameComponent;
    struct Case
    {
        std::vector<std::int32_t> running;
        std::int32_t type;
        std::optional<Engine::Color> top;
    };
    // The type is 0 without a membership, 1 for Vip and 2 for Vvip. With both running the higher
    // one wins, so 10 and 20 together give 2 and the gold colour.
    const std::vector<Case> cases{{{}, 0, std::nullopt},
                                  {{10}, 1, MembershipNameComponent::SilverTopColor},
                                  {{20}, 2, MembershipNameComponent::GoldTopColor},
                                  {{10, 20}, 2, MembershipNameComponent::GoldTopColor}};
    auto& row = *board->MyRankRow();
    for (const auto& c : cases)
    {
        Memberships memberships(c.running);
        auto data = Player(7, "Me");
        // The service is asked here once and the row receives only the resulting number.
        data.MembershipType = MembershipNameComponent::PlayerType(&memberships);
        EXPECT_EQ(data.MembershipType, c.type);
        row.Bind(data);
        const auto& gradient = row.NameText()->Gradient();
        // Stops the test if just one of the two has a value, so the expected colour below is read
        // only when there is one.
        ASSERT_EQ(gradient.has_value(), c.top.has_value()) << c.type;
        if (gradient)
        {
            EXPECT_EQ(gradient->Top, *c.top);
            // Both tiers fade to white; they differ in the top colour alone.
            EXPECT_EQ(gradient->Bottom, Engine::Color::White());
        }
    }
    // Without a service the player counts as having no membership.
    EXPECT_EQ(MembershipNameComponent::PlayerType(nullptr), 0);
    // The shading holds through a new name, until the row is someone's without a membership.
    row.SetName("Vip", 1);
    // Sets the label's text past the row, which must leave the shading alone.
    row.NameText()->SetText("Renamed");
    EXPECT_TRUE(row.NameText()->Gradient());
    // An empty place belongs to nobody, so the shading of the row's last player has to go.
    row.BindEmpty(8);
    EXPECT_FALSE(row.NameText()->Gradient());
}

TEST_F(RankingBoardTest, WaitingKeepsTheRowsShownSoFarAndTheRowsEndTheWait)
{
    board->ShowRows(Board(3));
    // Waiting is shown without clearing the list, so the board does not go blank while new rows
    // are on their way.
    board->ShowWaiting();
    EXPECT_TRUE(Shown(board->WaitingRoot()));
    EXPECT_EQ(board->RowCount(), 3u);
    // New rows both replace the old ones, two instead of three, and end the wait; no separate call
    // is needed.
    board->ShowRows(Board(2));
    EXPECT_FALSE(Shown(board->WaitingRoot()));
    EXPECT_EQ(board->RowCount(), 2u);
}

// A catalogue of one body skin with its own state and picture and one weapon skin with its picture.
class TwoSkinCatalog final : public Quellmark::Contracts::ISkinCatalogService
{
public:
    // The body skin names a picture and an animation state, the weapon skin only a picture. Their
    // ids, 102 and 202, are the only ones the two lookups below know.
    TwoSkinCatalog()
    {
        Quellmark::SkinConfig body;
        body.Id = 102;
        body.Slot = Quellmark::Data::Skins::SkinSlotType::Body;
        body.DisplaySpriteAddress = "skin_body_ember_2";
        body.UiAnimClipAddress = "UI_Ember_2";
        _body = std::make_shared<Quellmark::Contracts::SkinDefinition>(body);
        Quellmark::SkinConfig weapon;
        weapon.Id = 202;
        weapon.Slot = Quellmark::Data::Skins::SkinSlotType::Weapon;
        weapon.WeaponSpriteAddress = "skin_weapon_ember_2";
        _weapon = std::make_shared<Quellmark::Contracts::SkinDefinition>(weapon);
    }
    // An id that is not in the catalogue gives null, which is how the row learns that it has to
    // fall back to the plain bunker.
    Quellmark::Contracts::SkinDefinitionRef GetBody(std::int32_t id) const override
    {
        return id == 102 ? _body : nullptr;
    }
    Quellmark::Contracts::SkinDefinitionRef GetWeapon(std::int32_t id) const override
    {
        return id == 202 ? _weapon : nullptr;
    }
    const std::vector<Quellmark::Contracts::SkinDefinitionRef>&
    GetAll(Quellmark::Data::Skins::SkinSlotType) const override
    {
        // The list is returned by reference, so it has to be a member; a local one would be gone
        // before the caller could read it.
        return _none;
    }
    const std::vector<Quellmark::Contracts::SkinDefinitionRef>&
    GetGroupHeads(Quellmark::Data::Skins::SkinSlotType) const override
    {
        return _none;
    }
    Quellmark::Contracts::SkinDefinitionRef TryGetByGroupRank(Quellmark::Data::Skins::SkinSlotType, std::string_view,
                                                              std::int32_t) const override
    {
        return nullptr;
    }
    std::int32_t GetMaxRank(Quellmark::Data::Skins::SkinSlotType, std::string_view) const override { return 0; }

private:
    Quellmark::Contracts::SkinDefinitionRef _body;
    Quellmark::Contracts::SkinDefinitionRef _weapon;
    std::vector<Quellmark::Contracts::SkinDefinitionRef> _none;
};

// The Horde board's row: the kit's row with the tier badge and the bunker in the player's skins.
class HordeRankingRowTest : public Testing::KitScreenTest
{
protected:
    HordeRankingRowTest()
    {
        // Both services are bound before the row is built, so its views can find the skins and the
        // pictures they name.
        Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ISkinCatalogService>(
            std::static_pointer_cast<Quellmark::Contracts::ISkinCatalogService>(std::make_shared<TwoSkinCatalog>()));
        Tavrik::Services::MainInstaller::Bind<Quellmark::IAssetCatalogAccess>(
            std::static_pointer_cast<Quellmark::IAssetCatalogAccess>(
                std::make_shared<Quellmark::AssetCatalogAccess>(catalog)));
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = Engine::SceneObject::Create("Host", canvas);
        // As wide as the board's host but only 180 high, for a single row.
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1240, 180});
        auto instance = catalog->InstantiateAsync("horde/HordeRankingRow", host);
        loop.RunFrames(2);
        row = instance.Result()->GetComponent<RankingRowView>();
    }
    ~HordeRankingRowTest() override
    {
        // The row goes with its canvas, before the base fixture's own members are destroyed.
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    std::string BodySprite() const { return Sprite(row->SkinView()->BodyImage()); }
    std::string WeaponSprite() const { return Sprite(row->SkinView()->WeaponImage()); }
    std::string TierSprite() const
    {
        return Sprite(row->TierIcon()->Owner().GetComponentInChildren<Engine::Ui::Image>());
    }
    // Gives an empty name when the image or its sprite is missing, so a test fails on a readable
    // comparison instead of a null access.
    static std::string Sprite(const Handle<Engine::Ui::Image>& image)
    {
        return image && image->Sprite() ? image->Sprite()->Name : std::string();
    }
    // Returns the animator's own string by reference, so it is meant to be compared at once and
    // not kept across a new bind.
    const std::string& BodyState() const
    {
        return row->Owner()
            .GetComponentInChildren<Quellmark::RankingAnimatedSkinView>()
            ->BodyAnimator()
            ->CurrentState();
    }

    Handle<Engine::SceneObject> canvas;
    Handle<RankingRowView> row;
};

TEST_F(HordeRankingRowTest, ARowShowsThePlayersTierAndTheirBunkerInTheSkinsTheyWore)
{
    auto data = Player(4, "Skinned");
    data.Tier = Quellmark::HordeTier::Gold;
    data.BodySkinId = 102;
    data.WeaponSkinId = 202;
    row->Bind(data);
    // Gives the animator and the pictures time to change before they are read.
    loop.RunFrames(3);
    EXPECT_EQ(TierSprite(), "horde_tier_2_gold");
    EXPECT_TRUE(row->TierIcon()->Owner().GetComponentInChildren<Engine::Ui::Image>()->IsEnabled());
    // The state to play is the one named by the body skin, so the body's picture and its motion
    // come from the same entry.
    EXPECT_EQ(BodyState(), "UI_Ember_2");
    EXPECT_EQ(BodySprite(), "skin_body_ember_2");
    EXPECT_EQ(WeaponSprite(), "skin_weapon_ember_2");
    Screenshot("kit-ranking-row-skins");

    // The same row handed to a player in the plain bunker, with skins the catalogue does not know.
    data.BodySkinId = 0;
    // No weapon has this id and no body has the id 0. Both have to return to the plain bunker,
    // with nothing left of the skins the row showed before.
    data.WeaponSkinId = 999;
    data.Tier = Quellmark::HordeTier::Challenger;
    row->Bind(data);
    loop.RunFrames(3);
    EXPECT_EQ(TierSprite(), "horde_tier_7_challenger");
    // The animation has to fall back along with the picture, or the plain body would go on in the
    // former skin's state.
    EXPECT_EQ(BodyState(), "UI_Center_Normal_Idle");
    EXPECT_EQ(BodySprite(), "bunker_base");
    EXPECT_EQ(WeaponSprite(), "bunker_gun");
}

TEST_F(HordeRankingRowTest, APlaceWithoutAPlayerHidesTheBadgeAndTheBunker)
{
    auto data = Player(1);
    data.Tier = Quellmark::HordeTier::Silver;
    row->Bind(data);
    // Makes sure the part was visible while a player was bound; otherwise the check after
    // BindEmpty would prove nothing.
    ASSERT_TRUE(row->EmptySlotHidden()->IsActiveInHierarchy());
    row->BindEmpty(2);
    EXPECT_FALSE(row->EmptySlotHidden()->IsActiveInHierarchy());
    // The badge is hidden and its tier is cleared as well, so the silver of the former player does
    // not remain in the row.
    EXPECT_EQ(row->TierIcon()->Tier(), Quellmark::HordeTier::None);
    EXPECT_EQ(row->NameText()->Text(), "");
}

TEST_F(RankingBoardTest, ARankWithoutItsPictureHidesTheMedalOrKeepsItWhereTheBoardSaysSo)
{
    auto& row = *board->MyRankRow();
    // A row whose plate has no picture: rank 5 has nothing to show.
    auto samples = row.Owner().FindChild("RankSprites");
    // The samples are found by name, so a renamed template object stops the test here instead of
    // in the next line.
    ASSERT_TRUE(samples);
    // Passing true includes switched-off images. The last sample is the plate's, and taking its
    // sprite away leaves the three medals as they are.
    samples->GetComponentsInChildren<Engine::Ui::Image>(true).back()->SetSprite(nullptr);
    // A medal goes first, so that there is an old picture which rank 5 must hide.
    row.SetRank(2);
    row.SetRank(5);
    EXPECT_FALSE(Shown(row.RankIconImage()->OwnerHandle()));
    // Brings the medal back into view, so the second half starts from the same state as the first.
    row.SetRank(2);
    // With this set, a rank without a picture leaves the image as it was, so rank 5 still shows
    // the medal of rank 2.
    row.SetKeepsMedalWithoutPicture(true);
    row.SetRank(5);
    EXPECT_TRUE(Shown(row.RankIconImage()->OwnerHandle()));
    EXPECT_EQ(row.RankIconImage()->Sprite()->Name, "rank_medal_2");
}

} // namespace
