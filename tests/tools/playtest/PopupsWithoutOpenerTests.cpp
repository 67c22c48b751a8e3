// The kit's popups that nothing a player reaches opens yet, over the real lobby, looked over as a
// script's check-screen looks at a screen, in every language on a 9:16 and a 9:21 phone: the price
// question (the message popup with a currency line), whose openers are the research reset and an
// ancient weapon's purchase, the shop's quantity and purchase questions, the probability list of the
// trait reroll, the text bubble pinned to an element, as the
// trait screen's total unit level will pin it, the loading spinner of a save that must reach the server, and
// the relic dig, which the relic gacha opens only after a watched ad or a draw's keys, the skin
// selection, which the event and Ark shops will open before a selection box is bought, and the ancient
// weapons' three questions (an upgrade, a slot, an unequip), which no flow asks yet. Commands of this
// test open them with the data those openers give.

#include "FeatureCommands.h"
#include "ScreenReader.h"
#include "ScriptPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ILoadingIndicatorService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/meta/skins/ui/SkinSelectionPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponEnhanceConfirmPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponSlotUnlockConfirmPopupPresenter.h"
#include "game/meta/weapons/ui/AncientWeaponUnequipConfirmPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ui/RelicExcavationPopupPresenter.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace {

using Quellmark::CommonCurrencyMessagePopupData;
using Quellmark::StageRewardType;
using Tavrik::Services::MainInstaller;

// An ancient weapon's name as its table gives it.
const std::map<std::string, std::string, std::less<>> WeaponNames{
    {"ko", "프리즘"}, {"en", "Prism"}, {"ja", "プリズム"}, {"zh-TW", "稜鏡"}, {"de", "Prisma"},
};

// ask-price research|weapon: opens the price question as the research reset asks it (the tickets held
// against the reset's cost), or as an ancient weapon's purchase does for a weapon whose unit the player
// lacks (the resonance stones held against its price).
class AskPriceCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession& session, std::string_view arguments) override
    {
        auto localization = MainInstaller::Resolve<Quellmark::ILocalizationService>();
        CommonCurrencyMessagePopupData data;
        data.Common.ShowCancel = true;
        data.Common.CloseOnBackground = true;
        if (arguments == "research")
        {
            data.Common.Title = localization->Get(Quellmark::LocalizationKeys::UiResearchReset);
            data.Common.Message = localization->Get(Quellmark::LocalizationKeys::UiResearchResetConfirm);
            data.Common.ConfirmText = localization->Get(Quellmark::LocalizationKeys::CommonConfirm);
            data.Common.CancelText = localization->Get(Quellmark::LocalizationKeys::CommonCancel);
            data.CurrencyType = StageRewardType::ResearchReset;
            // The tickets are spent and the research undone.
            data.Common.Danger = true;
            data.RequiredAmount = MainInstaller::Resolve<Quellmark::Contracts::ISkillResearchService>()->ResetCost();
        }
        else if (arguments == "weapon")
        {
            const auto language = Quellmark::LanguageCode::ToServerCode(localization->CurrentLanguage().Value());
            data.Common.Title = WeaponNames.at(language);
            data.Common.Message =
                localization->Get(Quellmark::LocalizationKeys::UiAncientWeaponPurchaseUnownedUnitMessage);
            data.Common.ConfirmText =
                localization->Get(Quellmark::LocalizationKeys::UiAncientWeaponPurchaseUnownedUnitConfirm);
            data.Common.CancelText =
                localization->Get(Quellmark::LocalizationKeys::UiAncientWeaponPurchaseUnownedUnitCancel);
            data.CurrencyType = StageRewardType::ResonanceStone;
            data.RequiredAmount = 300;
        }
        else
            throw Playtest::ScriptFailure("usage: ask-price research|weapon");
        (void)MainInstaller::Resolve<Tavrik::UiService::IUiService>()
            ->OpenUiAsync<Quellmark::CommonCurrencyMessagePopupPresenter>(data);
        session.Print(fmt::format("  ask-price: {}", arguments));
    }
};

// ask-quantity, ask-purchase: opens the shop's quantity question as the gold shop will (gold for gems,
// as many as three), or its purchase question for one relic.
class AskShopCommand final : public Playtest::IFeatureCommand
{
public:
    explicit AskShopCommand(bool quantity)
        : _quantity(quantity)
    {}

    void Run(Playtest::IPlaytestSession&, std::string_view) override
    {
        auto localization = MainInstaller::Resolve<Quellmark::ILocalizationService>();
        auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
        if (_quantity)
        {
            Quellmark::ShopItemQuantityData data;
            data.RewardType = StageRewardType::Gold;
            data.RewardAmount = 10'000;
            data.CustomDisplayName = localization->Get("ui.common.buy");
            data.CostType = StageRewardType::Gem;
            data.CostAmount = 100;
            data.MaxQuantity = 3;
            (void)ui->OpenUiAsync<Quellmark::ShopItemQuantityPopupPresenter>(data);
            return;
        }
        Quellmark::ShopItemConfirmData data;
        data.RewardType = StageRewardType::Gem;
        data.RewardAmount = 300;
        data.CustomDisplayName = localization->Get("ui.common.buy");
        data.CostType = StageRewardType::Gold;
        data.CostAmount = 12'000;
        (void)ui->OpenUiAsync<Quellmark::ShopItemConfirmPopupPresenter>(data);
    }

private:
    bool _quantity;
};

// The trait reroll's chances as the trait screen will list them: a normal and a premium tab, each
// with its five grades.
class TraitOdds final : public Quellmark::IGachaProbabilityTabbedDataSource
{
public:
    TraitOdds()
    {
        auto localization = MainInstaller::Resolve<Quellmark::ILocalizationService>();
        _title = localization->Get(Quellmark::LocalizationKeys::UiTraitProbabilityTitle);
        _guide = localization->Get(Quellmark::LocalizationKeys::UiTraitProbabilityGuide);
        _tabs = {localization->Get(Quellmark::LocalizationKeys::UiTraitProbabilityNormalTab),
                 localization->Get(Quellmark::LocalizationKeys::UiTraitProbabilityPremiumTab)};
        const std::array<const char*, 5> grades{"C", "B", "A", "S", "SS"};
        const std::array<std::array<float, 5>, 2> chances{{{50, 30, 15, 4.5f, 0.5f}, {20, 35, 30, 12, 3}}};
        for (std::size_t tab = 0; tab < 2; ++tab)
            for (std::size_t grade = grades.size(); grade-- > 0;)
                _items[tab].push_back(
                    {.Label = localization->Get(Quellmark::LocalizationKeys::UiTraitProbabilityGradeFormat,
                                                std::array{Engine::FormatArg(std::string(grades[grade]))}),
                     .Probability = chances[tab][grade],
                     .IsBoosted = tab == 1 && grade == 4,
                     .IconAddress = {},
                     .Grade = static_cast<Quellmark::TraitGrade>(grade)});
    }

    const std::vector<Quellmark::GachaProbabilitySlotData>* GetProbabilityItems() override
    {
        return &_items[static_cast<std::size_t>(_selected)];
    }
    std::string GetListTitle() override { return _title; }
    std::string GetGuideText() override { return _guide; }
    void OnClickItem(int) override {}
    bool ShouldShowDetail() const override { return false; }
    std::vector<std::string> GetTabLabels() override { return _tabs; }
    int SelectedTabIndex() const override { return _selected; }
    void SetSelectedTabIndex(int index) override { _selected = index; }

private:
    std::string _title;
    std::string _guide;
    std::vector<std::string> _tabs;
    std::array<std::vector<Quellmark::GachaProbabilitySlotData>, 2> _items;
    int _selected = 0;
};

// show-odds: opens the probability list with the trait reroll's chances.
class ShowOddsCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession&, std::string_view) override
    {
        (void)MainInstaller::Resolve<Tavrik::UiService::IUiService>()
            ->OpenUiAsync<Quellmark::GachaProbabilityListPopupPresenter>(
                Quellmark::GachaProbabilityListData{std::make_shared<TraitOdds>()});
    }
};

// pin NAME KEY: pins the text bubble with the text of KEY to the one element NAME on screen.
class PinBubbleCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession& session, std::string_view arguments) override
    {
        const auto space = arguments.find(' ');
        if (space == std::string_view::npos)
            throw Playtest::ScriptFailure("usage: pin NAME KEY");
        const auto found = session.Screen().Find(arguments.substr(0, space));
        if (found.size() != 1)
            throw Playtest::ScriptFailure(
                fmt::format("pin: {} names {} elements on screen", arguments.substr(0, space), found.size()));
        auto localization = MainInstaller::Resolve<Quellmark::ILocalizationService>();
        Quellmark::CurrencyTooltipBinder::Show(found.front().Object->GetComponent<Engine::Ui::RectTransform>(),
                                               localization->Get(arguments.substr(space + 1)));
    }
};

// show-loading, hide-loading: counts the blocking loading indicator up and down, as a save that the
// player must wait for does.
class LoadingCommand final : public Playtest::IFeatureCommand
{
public:
    explicit LoadingCommand(bool show)
        : _show(show)
    {}

    void Run(Playtest::IPlaytestSession&, std::string_view) override
    {
        auto loading = MainInstaller::Resolve<Quellmark::Contracts::ILoadingIndicatorService>();
        if (_show)
            (void)loading->ShowAsync({});
        else
            loading->Hide();
    }

private:
    bool _show;
};

// dig: plays the relic dig, as a relic draw does before it shows the finds.
class DigCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession&, std::string_view) override
    {
        (void)MainInstaller::Resolve<Tavrik::UiService::IUiService>()
            ->OpenUiAsync<Quellmark::Shop::RelicExcavationPopupPresenter>();
    }
};

// pick-skin BOX: the skin selection of selection box BOX, as a shop does before the box is bought;
// prints the pick when it is confirmed.
class PickSkinCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession& session, std::string_view arguments) override
    {
        const auto boxId = std::stoi(std::string(arguments));
        (void)MainInstaller::Resolve<Tavrik::UiService::IUiService>()
            ->OpenUiAsync<Quellmark::Ui::SkinSelectionPopupPresenter>(Quellmark::Ui::SkinSelectionPopupData{
                .BoxId = boxId, .InitialSelectedSkinId = 0, .OnSelected = {_lifetime, [&session](std::int32_t skinId) {
                                                                               session.Print("picked " +
                                                                                             std::to_string(skinId));
                                                                           }}});
    }

private:
    Engine::LifetimeToken _lifetime;
};

const Playtest::FeatureCommands::Registrar PickSkin{"pick-skin", std::make_shared<PickSkinCommand>()};

// ask-weapon enhance|slot|unequip: opens the ancient weapons' question before a parameter's upgrade, a
// slot's purchase or an unequip, with the data such an opener would give.
class AskWeaponCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession&, std::string_view arguments) override
    {
        using namespace Quellmark::Ui;
        auto localization = MainInstaller::Resolve<Quellmark::ILocalizationService>();
        auto ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
        const auto name = localization->Get("ancientweapon.name.7");
        if (arguments == "enhance")
            (void)ui->OpenUiAsync<AncientWeaponEnhanceConfirmPopupPresenter>(
                AncientWeaponEnhanceConfirmData{.WeaponId = 7,
                                                .ParamOrder = 2,
                                                .DisplayName = name,
                                                .ParamName = localization->Get("ancientweapon.param.shield_duration"),
                                                .CurrentLevel = 3,
                                                .NextLevel = 4,
                                                .Cost = 200,
                                                .OwnedResonance = 1250});
        else if (arguments == "slot")
            (void)ui->OpenUiAsync<AncientWeaponSlotUnlockConfirmPopupPresenter>(AncientWeaponSlotUnlockConfirmData{
                .SlotIndex = 1, .SlotNumber = 2, .Cost = 800, .OwnedResonance = 1250});
        else
            (void)ui->OpenUiAsync<AncientWeaponUnequipConfirmPopupPresenter>(
                AncientWeaponUnequipConfirmData{.WeaponId = 7, .DisplayName = name});
    }
};

const Playtest::FeatureCommands::Registrar AskWeapon{"ask-weapon", std::make_shared<AskWeaponCommand>()};
const Playtest::FeatureCommands::Registrar AskPrice{"ask-price", std::make_shared<AskPriceCommand>()};
const Playtest::FeatureCommands::Registrar AskQuantity{"ask-quantity", std::make_shared<AskShopCommand>(true)};
const Playtest::FeatureCommands::Registrar AskPurchase{"ask-purchase", std::make_shared<AskShopCommand>(false)};
const Playtest::FeatureCommands::Registrar ShowOdds{"show-odds", std::make_shared<ShowOddsCommand>()};
const Playtest::FeatureCommands::Registrar Pin{"pin", std::make_shared<PinBubbleCommand>()};
const Playtest::FeatureCommands::Registrar ShowLoading{"show-loading", std::make_shared<LoadingCommand>(true)};
const Playtest::FeatureCommands::Registrar HideLoading{"hide-loading", std::make_shared<LoadingCommand>(false)};
const Playtest::FeatureCommands::Registrar Dig{"dig", std::make_shared<DigCommand>()};

// A player past the tutorial, short of research reset tickets and with stones enough for the weapon.
const std::vector<std::pair<std::string, std::string>> Account{
    {"newuserstate", R"({"InitialStateApplied": true})"},
    {"tutorial", R"({"CompletedFlags": ["TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared"]})"},
    {"currency", R"({"gold": 12500, "gem": 340, "researchreset": 0, "resonancestone": 1250})"},
};

class PopupScreenTest : public testing::TestWithParam<std::tuple<std::string, std::string>>
{};

TEST_P(PopupScreenTest, ThePriceAndShopQuestionsTheBubbleAndTheSpinnerFitOverTheLobby)
{
    const auto& [language, size] = GetParam();
    const std::filesystem::path output =
        std::filesystem::path(QUELLMARK_TEST_OUTPUT_DIR) / "kit-popups" / fmt::format("{}-{}", language, size);
    std::filesystem::create_directories(output);
    const std::string script = fmt::format(R"(
wait-for touchToStartLabel 60
wait 2
tap touchToStartButton
wait-for LobbyPresenter 60
wait 3
ask-price research
wait-for CommonCurrencyMessagePopupPresenter 5
wait 1
expect-label CommonCurrencyMessagePopupPresenter/currencyAmountText <color=#FF3B30>0</color>/1
check-screen
shot {0}/research.png
tap CommonCurrencyMessagePopupPresenter/cancelButton
wait-gone CommonCurrencyMessagePopupPresenter 5
ask-price weapon
wait-for CommonCurrencyMessagePopupPresenter 5
wait 1
expect-label CommonCurrencyMessagePopupPresenter/currencyAmountText {1}
check-screen
shot {0}/weapon.png
tap CommonCurrencyMessagePopupPresenter/confirmButton
wait-gone CommonCurrencyMessagePopupPresenter 5
ask-quantity
wait-for ShopItemQuantityPopupPresenter 5
wait 1
tap ShopItemQuantityPopupPresenter/plusButton
tap ShopItemQuantityPopupPresenter/plusButton
tap ShopItemQuantityPopupPresenter/plusButton
expect-label ShopItemQuantityPopupPresenter/quantityText 3
check-screen
shot {0}/quantity.png
tap ShopItemQuantityPopupPresenter/closeButton
wait-gone ShopItemQuantityPopupPresenter 5
ask-purchase
wait-for ShopItemConfirmPopupPresenter 5
wait 1
check-screen
shot {0}/purchase.png
tap ShopItemConfirmPopupPresenter/closeButton
wait-gone ShopItemConfirmPopupPresenter 5
show-odds
wait-for GachaProbabilityListPopupPresenter 5
wait 2
check-screen
shot {0}/odds.png
tap GachaProbabilityListPopupPresenter/closeButton
wait-gone GachaProbabilityListPopupPresenter 5
pin stageSelectButton ui.trait.total_unit_level_tooltip
wait-for CurrencyTooltipPopupPresenter 5
wait 1
check-screen
shot {0}/bubble-low.png
pin gemSlot ui.trait.total_unit_level_tooltip
wait 1
check-screen
shot {0}/bubble-high.png
tap CurrencyTooltipPopupPresenter/dimBackground
wait-gone CurrencyTooltipPopupPresenter 5
show-loading
wait-for LoadingSpinnerPopupPresenter 5
wait 1
check-screen
shot {0}/spinner.png
hide-loading
wait-gone LoadingSpinnerPopupPresenter 5
check-screen
ask-weapon enhance
wait-for AncientWeaponEnhanceConfirmPopupPresenter 5
wait 1
check-screen
shot {0}/weapon-enhance.png
tap AncientWeaponEnhanceConfirmPopupPresenter/cancelButton
wait-gone AncientWeaponEnhanceConfirmPopupPresenter 5
ask-weapon slot
wait-for AncientWeaponSlotUnlockConfirmPopupPresenter 5
wait 1
check-screen
shot {0}/weapon-slot.png
tap AncientWeaponSlotUnlockConfirmPopupPresenter/cancelButton
wait-gone AncientWeaponSlotUnlockConfirmPopupPresenter 5
ask-weapon unequip
wait-for AncientWeaponUnequipConfirmPopupPresenter 5
wait 1
check-screen
shot {0}/weapon-unequip.png
tap AncientWeaponUnequipConfirmPopupPresenter/cancelButton
wait-gone AncientWeaponUnequipConfirmPopupPresenter 5
dig
wait-for RelicExcavationPopupPresenter 5
wait 0.5
check-screen
shot {0}/dig.png
wait-gone RelicExcavationPopupPresenter 5
pick-skin 1
wait-for SkinSelectionPopupPresenter 5
wait 1
tap skinItem111/button
wait 0.5
check-screen
shot {0}/skin-pick.png
tap SkinSelectionPopupPresenter/confirmButton
wait-gone SkinSelectionPopupPresenter 5
)",
                                           output.string(),
                                           // The stones as the language writes a thousand.
                                           language == "de" ? "1.250/300" : "1,250/300");
    Playtest::PlayOptions options;
    options.Language = language;
    options.Size = size;
    options.Utc = "2026-12-28T12:00:00Z";
    options.AccountTables = Account;
    options.FailureShot = output / "failure.png";
    EXPECT_EQ(Playtest::PlayScript(std::move(options), Playtest::ParseScript(script)), 0);
}

std::string CaseName(const testing::TestParamInfo<PopupScreenTest::ParamType>& info)
{
    std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Phones, PopupScreenTest,
                         testing::Combine(testing::Values("ko", "en", "ja", "zh-TW", "de"),
                                          testing::Values("540x960", "540x1260")),
                         CaseName);

} // namespace
