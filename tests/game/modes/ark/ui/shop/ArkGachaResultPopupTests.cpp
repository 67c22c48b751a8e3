#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IToastService.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/ArkResults.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/ark/ArkSlotStubs.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"
#include "game/modes/ark/ui/shop/ArkGachaResultPopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkGachaSlotView.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace Quellmark;
using Data::Ark::ArkPendingGachaEntry;

// A pending row of three modules whose pick and ad refresh throw the first time they are asked.
class ThrowingOnceGacha final : public Modes::IArkGachaService
{
public:
    int Picks = 0;
    int Refreshes = 0;

    bool HasPending() const override { return !Pending.empty(); }
    ArkGachaDrawResult DrawFree(std::int32_t) override { return ArkGachaDrawResult::Fail(); }
    std::int32_t CountAvailableGachaItems() const override { return 0; }
    void RefreshRedDots() override {}
    std::int32_t GetSlotCount(std::int32_t) const override { return 3; }
    std::int32_t GetDrawCost(std::int32_t, bool) const override { return 1; }
    ArkGachaDrawResult Draw(std::int32_t, bool) override { return ArkGachaDrawResult::Fail(); }
    bool SelectResult(std::int32_t) override
    {
        if (++Picks == 1)
            throw Engine::InvalidOperationError("the save went away");
        Pending.clear();
        return true;
    }
    bool TryRefresh(std::int32_t, bool) override { return false; }
    Engine::Task<bool> TryFreeRefreshWithAdAsync(std::int32_t) override
    {
        ++Refreshes;
        throw Engine::InvalidOperationError("the ad went away");
        co_return false;
    }
    bool IsRefreshAdRequired() const override { return true; }
    void ClearPending() override { Pending.clear(); }
    bool IsCurrencyDrawUnlocked() const override { return false; }
    const std::vector<ArkPendingGachaEntry>& PendingResults() const override { return Pending; }

    std::vector<ArkPendingGachaEntry> Pending = {{true, 1}, {true, 2}, {true, 3}};
};

// A deck of positions 0 to 4: the bunker at 2, unit 7 at 0, position 1 bought and empty, 3 and 4 locked;
// units 9 and 11 stand outside it.
class SmallDeck final : public Testing::ArkStubSlots
{
public:
    SmallDeck()
    {
        Unlocked = {2, 0, 1};
        BattleUnits = {7};
    }
    std::optional<Modes::ArkSlotUnlock> TryGetNextSlotUnlock() override { return Modes::ArkSlotUnlock{3, 500}; }
    std::int32_t GetEquippedUnit(std::int32_t slotIndex) override { return slotIndex == 0 ? 7 : 0; }
    std::vector<std::int32_t> GetSelectableUnitIds() override { return {9, 11}; }
};

class ArkGachaResultPopupTest : public Testing::KitScreenTest
{
protected:
    ArkGachaResultPopupTest()
    {
        UseRewardIcons();
        for (const char* table : {"ArkModuleConfigs", "ArkCardConfigs"})
        {
            auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
            loop.RunFrames(2);
            ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
        }
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        Testing::MainInstaller::Bind<Modes::IArkGachaService>(std::static_pointer_cast<Modes::IArkGachaService>(gacha));
        Testing::MainInstaller::Bind<Modes::IArkUnitSlotService>(
            std::static_pointer_cast<Modes::IArkUnitSlotService>(deck));
        Testing::MainInstaller::Bind<Contracts::IToastService>(
            std::static_pointer_cast<Contracts::IToastService>(toasts));
    }

    std::int32_t EditedUnit()
    {
        loop.RunFrames(3);
        auto edit = service->GetUi<Ui::ArkUnitEditPopupPresenter>();
        if (!edit || !edit->IsOpen())
            return -1;
        const auto unit = edit->Data().UnitId;
        service->CloseUi<Ui::ArkUnitEditPopupPresenter>();
        loop.RunFrames(3);
        return unit;
    }

    Engine::Handle<Ui::ArkGachaResultPopupPresenter> Open(bool hasRefreshContext)
    {
        (void)service->OpenUiAsync<Ui::ArkGachaResultPopupPresenter>(
            Contracts::ArkGachaResultPopupData{.GachaId = 1, .HasRefreshContext = hasRefreshContext});
        loop.RunFrames(3);
        return service->GetUi<Ui::ArkGachaResultPopupPresenter>();
    }

    static Engine::Handle<Engine::Ui::Button> ButtonNamed(const Engine::SceneObject& root, std::string_view id)
    {
        for (const auto& found : root.GetComponentsInChildren<Engine::Ui::Button>(true))
            if (found->Owner().Id() == id)
                return found;
        return {};
    }

    Engine::Handle<Engine::Ui::Button> PickButton(Ui::ArkGachaResultPopupPresenter& popup, std::int32_t index)
    {
        auto* slot = ViewOf(popup).GetSlot(index);
        return slot ? ButtonNamed(slot->Owner(), "button") : Engine::Handle<Engine::Ui::Button>();
    }

    static Ui::ArkGachaResultPopupView& ViewOf(Ui::ArkGachaResultPopupPresenter& popup)
    {
        return *popup.Owner().GetComponent<Ui::ArkGachaResultPopupView>();
    }

    static bool AllInteractable(Ui::ArkGachaResultPopupPresenter& popup)
    {
        for (std::int32_t i = 0; i < popup.ActiveSlotCount(); ++i)
            if (!ViewOf(popup).GetSlot(i)->IsInteractable())
                return false;
        return popup.ActiveSlotCount() > 0;
    }

    std::shared_ptr<ThrowingOnceGacha> gacha = std::make_shared<ThrowingOnceGacha>();
    std::shared_ptr<SmallDeck> deck = std::make_shared<SmallDeck>();
    std::shared_ptr<Testing::RecordingToasts> toasts = std::make_shared<Testing::RecordingToasts>();
};

// The deck row shows the five positions, the bunker at 2; a tap opens the cards of what stands there,
// or says why there is nothing to open. No position is offered for sale here.
TEST_F(ArkGachaResultPopupTest, TheDeckRowOpensWhatStandsInEachPosition)
{
    auto popup = Open(false);
    ASSERT_TRUE(popup);
    auto& view = ViewOf(*popup);
    ASSERT_EQ(view.EquippedSlotCount(), 5u);
    struct Case
    {
        std::int32_t Position;
        std::int32_t EditedUnit; // -1: no edit popup
        std::string Toast;
    };
    const std::vector<Case> cases{
        {0, 7, ""},
        {1, -1, localization->Get(LocalizationKeys::ToastArkDeckEmpty)},
        {2, 0, ""},
        {3, -1, localization->Get(LocalizationKeys::ToastArkSlotLocked)},
        {4, -1, localization->Get(LocalizationKeys::ToastArkSlotLocked)},
    };
    for (const auto& c : cases)
    {
        toasts->Shown.clear();
        auto cell = view.EquippedSlotAt(static_cast<std::size_t>(c.Position));
        ASSERT_TRUE(cell) << c.Position;
        EXPECT_EQ(cell->SlotIndex(), c.Position);
        cell->Button()->Click();
        EXPECT_EQ(EditedUnit(), c.EditedUnit) << c.Position;
        EXPECT_EQ(toasts->Shown, c.Toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Toast})
            << c.Position;
    }
    EXPECT_EQ(view.EquippedSlotAt(3)->LoadedIconAddress(), "") << "a locked position shows no unit";
}

// The deck button slides up the units outside the deck, each opening its cards; the close button slides
// them away. During a pick neither the deck nor the button answers.
TEST_F(ArkGachaResultPopupTest, TheUnitListSlidesUpAndIsDeafDuringAPick)
{
    auto popup = Open(false);
    auto& view = ViewOf(*popup);
    EXPECT_FALSE(view.IsUnitListOpen());
    ButtonNamed(popup->Owner(), "unitsButton")->Click();
    loop.RunFrames(30);
    ASSERT_TRUE(view.IsUnitListOpen());
    ASSERT_EQ(view.ListSlotCount(), 2u);
    EXPECT_EQ(view.ListSlotAt(1)->UnitId(), 11);
    view.ListSlotAt(1)->Button()->Click();
    EXPECT_EQ(EditedUnit(), 11);
    ButtonNamed(popup->Owner(), "closeUnitsButton")->Click();
    loop.RunFrames(30);
    EXPECT_FALSE(view.IsUnitListOpen());

    loop.RunFrames(60);
    gacha->Picks = 1; // the next pick is granted
    PickButton(*popup, 0)->Click();
    ASSERT_TRUE(popup->IsSelecting());
    view.EquippedSlotAt(0)->Button()->Click();
    view.EquippedSlotAt(1)->Button()->Click();
    popup->OnUnitsClicked();
    EXPECT_EQ(EditedUnit(), -1);
    EXPECT_TRUE(toasts->Shown.empty());
    EXPECT_FALSE(view.IsUnitListOpen());
}

// Three cells are face up 1.2 s after the opening, and none takes a tap before.
TEST_F(ArkGachaResultPopupTest, CellsTakeTapsOnlyOnceAllAreFaceUp)
{
    auto popup = Open(false);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->ActiveSlotCount(), 3);
    loop.RunFrames(60);
    EXPECT_FALSE(AllInteractable(*popup)) << "1 s after the opening the last cell is still turning";
    PickButton(*popup, 2)->Click();
    EXPECT_FALSE(popup->IsSelecting());
    loop.RunFrames(20);
    EXPECT_TRUE(AllInteractable(*popup));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(ViewOf(*popup).GetSlot(i)->IsFaceUp()) << i;
    EXPECT_EQ(gacha->Picks, 0);
}

// The card area is as high as the placement in use: the single row of three stands in a shorter area
// than the two rows of four or five, and every card lies inside it.
TEST_F(ArkGachaResultPopupTest, TheCardAreaIsAsHighAsThePlacementOfItsCards)
{
    auto popup = Open(false);
    ASSERT_TRUE(popup);
    Engine::Handle<Engine::Ui::RectTransform> area;
    for (const auto& rect : popup->Owner().GetComponentsInChildren<Engine::Ui::RectTransform>(true))
        if (rect->Owner().Id() == "cardArea")
            area = rect;
    ASSERT_TRUE(area);
    auto& view = ViewOf(*popup);
    std::map<std::int32_t, float> heights;
    for (const std::int32_t count : {4, 3, 5})
    {
        ASSERT_EQ(view.PrepareSlots(count), count);
        heights[count] = area->Size().Y;
        for (std::int32_t i = 0; i < count; ++i)
        {
            const auto cell = view.GetSlot(i)->Owner().GetComponent<Engine::Ui::RectTransform>();
            EXPECT_LE(std::abs(cell->AnchoredPosition().Y) + cell->Size().Y / 2, heights[count] / 2 + 1)
                << count << " cards, card " << i;
        }
    }
    EXPECT_LT(heights[3], heights[4]);
    EXPECT_EQ(heights[4], heights[5]);
}

// A card's frame art (600 units high, stretched over the card) draws a rule under the picture, 234 to
// 238 units below the top: the name starts below it, so that the rule runs through no line of it.
TEST_F(ArkGachaResultPopupTest, TheCardNameStartsBelowTheRuleUnderThePicture)
{
    auto popup = Open(false);
    ASSERT_TRUE(popup);
    auto& view = ViewOf(*popup);
    loop.RunFrames(120);
    ASSERT_TRUE(AllInteractable(*popup)) << "every card is face up";
    constexpr float ArtHeight = 600, RuleBottom = 238, Margin = 8;
    for (std::int32_t i = 0; i < popup->ActiveSlotCount(); ++i)
    {
        const auto& card = view.GetSlot(i)->Owner();
        const auto bounds = card.GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
        const auto name = card.FindChild("Front/Name");
        ASSERT_TRUE(name) << i;
        const auto box = name->GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
        EXPECT_GE(bounds.YMax() - box.YMax(), (RuleBottom + Margin) * bounds.Height / ArtHeight) << i;
    }
}

// Every card's name is its target, its title and its rank's numeral ("Keycat: Promotion I"). Laid out in a card of the
// gacha's width (400) and of the temporary card's (330), on a phone's pixels and by each language's line rules, the
// last word and the numeral fit one line together, and the numeral stays on the line of the word before it.
TEST_F(ArkGachaResultPopupTest, ACardNameKeepsItsRankNumeralWithTheWordBeforeIt)
{
    std::ifstream file(Testing::GameContent().Sources / "texts" / "ark_card.json");
    std::stringstream json;
    json << file.rdbuf();
    const auto texts = Engine::JsonValue::Parse(json.str());
    std::vector<std::string> nameKeys;
    for (const auto& member : texts.AsObject())
        if (member.Name.ends_with(".name"))
            nameKeys.push_back(member.Name);
    ASSERT_GE(nameKeys.size(), 44u);

    ui.SetDrawableSize({540, 960});
    auto popup = Open(false);
    ASSERT_TRUE(popup);
    loop.RunFrames(120);
    ASSERT_TRUE(AllInteractable(*popup)) << "every card is face up";
    const auto& card = ViewOf(*popup).GetSlot(0)->Owner();
    const auto cell = card.GetComponent<Engine::Ui::RectTransform>();
    const auto name = card.FindChild("Front/Name")->GetComponent<Engine::Ui::Label>();
    for (const float width : {400.0f, 330.0f})
    {
        cell->SetSizeWithCurrentAnchors(0, width);
        for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
        {
            ui.SetLanguage(language);
            for (const auto& key : nameKeys)
            {
                const auto text = texts.Find(key)->Find(language)->AsString();
                const auto characters = Engine::Utf8::ToCodePoints(text);
                // The numeral follows the last space; the word before it begins after the last place before that
                // space where the language's rules let a line end.
                const auto space = characters.find_last_of(U" \u00a0");
                ASSERT_NE(space, std::u32string::npos) << key;
                const auto breaks = Engine::FindLineBreaks(std::u32string_view(characters).substr(0, space), language);
                std::size_t word = space;
                while (word > 0 && breaks[word - 1] != Engine::LineBreak::Allowed)
                    --word;
                std::string pair;
                for (char32_t c : characters.substr(word))
                    Engine::Utf8::Append(pair, c);
                name->SetText(pair);
                EXPECT_EQ(name->Layout().Lines.size(), 1u)
                    << language << " " << key << " \"" << pair << "\" is wider than a line at " << width << " units";
                name->SetText(text);
                const auto& layout = name->Layout();
                ASSERT_EQ(layout.Characters.size(), characters.size()) << key;
                EXPECT_EQ(layout.Characters[space - 1].Line, layout.Characters[space + 1].Line)
                    << language << " " << key << " \"" << text << "\" at " << width << " units";
            }
        }
    }
    ui.SetLanguage("ko");
    ui.SetDrawableSize({1080, 1920});
}

// The popup has no close button, so a pick that throws must hand the cells back: the overlay goes, the
// flags clear, the row is revealed again and the next tap picks.
TEST_F(ArkGachaResultPopupTest, APickThatThrowsHandsTheCellsBack)
{
    auto popup = Open(false);
    loop.RunFrames(90);
    {
        Testing::ExpectLogError thrown("the save went away");
        PickButton(*popup, 1)->Click();
        EXPECT_TRUE(popup->IsSelecting());
        EXPECT_TRUE(ViewOf(*popup).IsSelectionOverlayVisible());
        loop.RunFrames(90);
    }
    EXPECT_EQ(gacha->Picks, 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->IsSelecting());
    EXPECT_FALSE(ViewOf(*popup).IsSelectionOverlayVisible());
    loop.RunFrames(90);
    EXPECT_TRUE(AllInteractable(*popup));
    PickButton(*popup, 1)->Click();
    loop.RunFrames(90);
    EXPECT_EQ(gacha->Picks, 2);
    EXPECT_FALSE(popup->IsOpen()) << "a granted pick closes the popup";
}

TEST_F(ArkGachaResultPopupTest, AnAdRefreshThatThrowsHandsTheCellsBack)
{
    auto popup = Open(true);
    loop.RunFrames(90);
    auto refresh = ButtonNamed(popup->Owner(), "refreshButton");
    ASSERT_TRUE(refresh && refresh->Owner().IsActiveSelf());
    {
        Testing::ExpectLogError thrown("the ad went away");
        refresh->Click();
        loop.RunFrames(5);
    }
    EXPECT_EQ(gacha->Refreshes, 1);
    EXPECT_FALSE(popup->IsRefreshing());
    EXPECT_FALSE(ViewOf(*popup).IsSelectionOverlayVisible());
    EXPECT_TRUE(AllInteractable(*popup));
    EXPECT_TRUE(refresh->Owner().IsActiveSelf() && refresh->IsInteractable()) << "a failed refresh may be tried again";
}

TEST_F(ArkGachaResultPopupTest, NothingPendingClosesThePopup)
{
    gacha->Pending.clear();
    auto popup = Open(true);
    loop.RunFrames(3);
    EXPECT_FALSE(service->IsVisible<Ui::ArkGachaResultPopupPresenter>());
}

} // namespace
