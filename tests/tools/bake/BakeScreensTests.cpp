#include "bake/BakeScreens.h"
#include "engine/core/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

fs::path SourceFolder()
{
    const char* root = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(root ? root : ".");
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(BakeScreensTest, AKindAndItsStackGiveTheLayer)
{
    const auto row = Bake::ReadScreenRow(
        R"(<Popup kind="popup" stack="1" presenter="Quellmark.Ui.StageInfoPopupPresenter" view="StageInfoPopupView"/>)",
        "templates/lobby/StageInfoPopup.xml", "lobby/StageInfoPopup");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Address, "lobby/StageInfoPopup");
    EXPECT_EQ(row->Layer, 11);
    EXPECT_EQ(row->UiType, "Quellmark.Ui.StageInfoPopupPresenter");

    EXPECT_EQ(Bake::LayerOf("screen", 0), 0);
    EXPECT_EQ(Bake::LayerOf("menu", 2), 75);
    EXPECT_EQ(Bake::LayerOf("retry", 0), 500);
    EXPECT_EQ(Bake::LayerOf("retry", 1), std::nullopt);
    EXPECT_EQ(Bake::LayerOf("window", 0), std::nullopt);
}

TEST(BakeScreensTest, ATemplateWithoutAKindIsNoScreen)
{
    // A part that another screen includes, with a presenter of its own, and a plain cell.
    EXPECT_FALSE(Bake::ReadScreenRow(R"(<Group presenter="MainTabPresenter" view="MainTabView"/>)", "MainTab.xml",
                                     "lobby/MainTab"));
    EXPECT_FALSE(Bake::ReadScreenRow("<Group/>", "Cell.xml", "kit/Cell"));
}

TEST(BakeScreensTest, AScreenThatDoesNotDeclareItselfWholeFailsWithFileAndLine)
{
    const std::vector<std::tuple<std::string, std::string>> cases{
        {"<!-- a screen -->\n<Popup kind=\"popup\" view=\"V\"/>", "Bad.xml:2: kind=\"popup\" declares a screen"},
        {"<Popup kind=\"window\" presenter=\"Quellmark.P\"/>", "Bad.xml:1: kind=\"window\" is none of screen, popup"},
        {"<Popup kind=\"popup\" presenter=\"StageInfoPopupPresenter\"/>", "by its full declared name"},
        {"<Popup kind=\"popup\" stack=\"5\" presenter=\"Quellmark.P\"/>", "a popup stacks 4 deep at most"},
        {"<Popup kind=\"popup\" stack=\"0\" presenter=\"Quellmark.P\"/>", "stack=\"0\" is no count"},
        {"<Popup kind=\"popup\" stack=\"top\" presenter=\"Quellmark.P\"/>", "stack=\"top\" is no count"},
        {"<Popup stack=\"1\" presenter=\"Quellmark.P\"/>", "the root names no kind="},
        {"<Popup kind=\"popup\"", "Bad.xml:1:"},
    };
    for (const auto& [xml, message] : cases)
        EXPECT_THAT([&] { Bake::ReadScreenRow(xml, "Bad.xml", "Bad"); },
                    testing::ThrowsMessage<Engine::FormatError>(HasSubstr(message)))
            << xml;
}

class GatherScreensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _root = fs::temp_directory_path() / ("quellmark-screens-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // Bakes every template under `content` as the kind does and gathers the rows.
    nlohmann::json Gather(const fs::path& content)
    {
        const auto kind = Bake::ScreensKind();
        std::vector<std::string> sources;
        for (const auto& item : fs::recursive_directory_iterator(content / "templates"))
            if (item.is_regular_file() && item.path().extension() == ".xml")
                sources.push_back(item.path().lexically_relative(content).generic_string());
        std::sort(sources.begin(), sources.end());
        std::vector<fs::path> outputs;
        for (const auto& source : sources)
        {
            const fs::path output = _root / fs::path(source).replace_extension(kind.OutputExtension);
            fs::create_directories(output.parent_path());
            kind.Bake(ReadFile(content / source), source, output);
            outputs.push_back(output);
        }
        kind.Gather(outputs, _root);
        return nlohmann::json::parse(ReadFile(_root / "configs/UiConfigs.json"));
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        fs::create_directories((_root / "content" / relative).parent_path());
        std::ofstream(_root / "content" / relative) << text;
    }

    fs::path _root;
};

// The screens as they were listed by hand before the templates declared them: every one keeps its
// place, so nothing is drawn over anything else differently.
TEST_F(GatherScreensTest, TheRealTemplatesGiveEveryScreenItsLayer)
{
    const std::map<std::string, std::pair<std::string, int>> expected{
        {"lobby/Title", {"Quellmark.Ui.TitlePresenter", 0}},
        {"lobby/Lobby", {"Quellmark.Ui.LobbyPresenter", 0}},
        {"lobby/StaminaDetailPopup", {"Quellmark.Ui.StaminaDetailPopupPresenter", 10}},
        {"lobby/StageSelectPopup", {"Quellmark.Ui.StageSelectPopupPresenter", 10}},
        {"lobby/StageInfoPopup", {"Quellmark.Ui.StageInfoPopupPresenter", 11}},
        {"lobby/DungeonSelectPopup", {"Quellmark.Ui.DungeonSelectPopupPresenter", 10}},
        {"lobby/StageUnlockPopup", {"Quellmark.Ui.StageUnlockPopupPresenter", 12}},
        {"lobby/skills/SkillCollectionRevealPopup", {"Quellmark.Ui.SkillCollectionRevealPopupPresenter", 11}},
        {"lobby/skills/SkillCollectionDetailPopup", {"Quellmark.Ui.SkillCollectionDetailPopupPresenter", 12}},
        {"lobby/skills/gacha/SkillGachaPopup", {"Quellmark.Ui.SkillGachaPopupPresenter", 10}},
        {"lobby/research/SkillResearchScreen", {"Quellmark.Ui.SkillResearchPresenter", 0}},
        {"lobby/research/SkillResearchNodePopup", {"Quellmark.Ui.SkillResearchNodePopupPresenter", 11}},
        {"lobby/skills/gacha/SkillGachaProbabilityListPopup",
         {"Quellmark.Ui.SkillGachaProbabilityListPopupPresenter", 11}},
        {"shop/RandomBoxDetailPopup", {"Quellmark.Ui.RandomBoxDetailPopupPresenter", 13}},
        {"shop/RelicExcavationPopup", {"Quellmark.Shop.RelicExcavationPopupPresenter", 10}},
        {"lobby/relics/RelicDetailPopup", {"Quellmark.Ui.RelicDetailPopupPresenter", 13}},
        {"shop/special/ForcedPackagePopup", {"Quellmark.Ui.ForcedPackagePopupPresenter", 12}},
        {"shop/firstpurchase/FirstPurchasePopup", {"Quellmark.Ui.FirstPurchasePopupPresenter", 10}},
        {"shop/beginner/BeginnerPackagePopup", {"Quellmark.Ui.BeginnerPackagePopupPresenter", 10}},
        {"lobby/weapons/AncientWeaponDetailPopup", {"Quellmark.Ui.AncientWeaponDetailPopupPresenter", 11}},
        {"lobby/weapons/AncientWeaponEnhanceConfirmPopup",
         {"Quellmark.Ui.AncientWeaponEnhanceConfirmPopupPresenter", 12}},
        {"lobby/weapons/AncientWeaponSlotUnlockConfirmPopup",
         {"Quellmark.Ui.AncientWeaponSlotUnlockConfirmPopupPresenter", 12}},
        {"lobby/weapons/AncientWeaponUnequipConfirmPopup",
         {"Quellmark.Ui.AncientWeaponUnequipConfirmPopupPresenter", 12}},
        {"shop/special/SpecialShopPopup", {"Quellmark.Ui.SpecialShopPopupPresenter", 10}},
        {"shop/event/PassEventShopPopup", {"Quellmark.Ui.PassEventShopPopupPresenter", 10}},
        {"popups/ItemDetailPopup", {"Quellmark.ItemDetailPopupPresenter", 150}},
        {"battle/Hud", {"Quellmark.Ui.HudPresenter", 0}},
        {"battle/SkillDetailPopup", {"Quellmark.Ui.SkillDetailPopupPresenter", 10}},
        {"battle/UnitInfoPopup", {"Quellmark.Ui.UnitInfoPopupPresenter", 10}},
        {"battle/AncientWeaponInfoPopup", {"Quellmark.Ui.AncientWeaponInfoPopupPresenter", 150}},
        {"battle/WaveStartPopup", {"Quellmark.Ui.WaveStartPopupPresenter", 20}},
        {"battle/BountySummonedPopup", {"Quellmark.Ui.BountySummonedPopupPresenter", 20}},
        {"battle/BountyDefeatedToast", {"Quellmark.Ui.BountyDefeatedToastPresenter", 20}},
        {"battle/BossSpawnedPopup", {"Quellmark.Ui.BossSpawnedPopupPresenter", 20}},
        {"battle/SkillGradeToast", {"Quellmark.Ui.SkillGradeToastPresenter", 30}},
        {"battle/IngameAllClear", {"Quellmark.Ui.IngameAllClearPresenter", 40}},
        {"battle/GameOver", {"Quellmark.Ui.GameOverPresenter", 50}},
        {"battle/PauseSettings", {"Quellmark.Ui.PauseSettingsPresenter", 60}},
        {"lobby/SettingsPopup", {"Quellmark.Ui.OutgameSettingsPresenter", 60}},
        {"lobby/CouponInputPopup", {"Quellmark.Ui.CouponInputPopupPresenter", 70}},
        {"lobby/MembershipPopup", {"Quellmark.Ui.MembershipPopupPresenter", 10}},
        {"lobby/ranking/RankingPopup", {"Quellmark.Ui.RankingPopupPresenter", 10}},
        {"lobby/ranking/SeasonRankingRewardPopup", {"Quellmark.Ui.SeasonRankingRewardPopupPresenter", 11}},
        {"lobby/profile/FrameDescriptionPopup", {"Quellmark.Ui.FrameDescriptionPopupPresenter", 12}},
        {"lobby/skins/BodySkinDetailPopup", {"Quellmark.Ui.BodySkinDetailPopupPresenter", 12}},
        {"lobby/skins/WeaponSkinDetailPopup", {"Quellmark.Ui.WeaponSkinDetailPopupPresenter", 12}},
        {"lobby/skins/SkinCollectionPopup", {"Quellmark.Ui.SkinCollectionPopupPresenter", 11}},
        {"lobby/skins/SkinEffectOverviewPopup", {"Quellmark.Ui.SkinEffectOverviewPopupPresenter", 12}},
        {"lobby/skins/SkinSelectionPopup", {"Quellmark.Ui.SkinSelectionPopupPresenter", 12}},
        {"lobby/passes/AllPassPopup", {"Quellmark.Ui.AllPassPopupPresenter", 10}},
        {"horde/HordeHud", {"Quellmark.Ui.HordeHudPresenter", 0}},
        {"horde/HordeLobby", {"Quellmark.Ui.HordeLobbyPresenter", 10}},
        {"horde/HordeUpgradeDetailPopup", {"Quellmark.Ui.HordeUpgradeDetailPopupPresenter", 10}},
        {"luckyminion/LuckyMinionEvent", {"Quellmark.Ui.LuckyMinionEventPresenter", 10}},
        {"luckyminion/LuckyMinionTutorialPopup", {"Quellmark.Ui.LuckyMinionTutorialPopupPresenter", 11}},
        {"luckyminion/LuckyMinionProbabilityPopup", {"Quellmark.Ui.LuckyMinionProbabilityPopupPresenter", 12}},
        {"luckyminion/LuckyMinionShopPopup", {"Quellmark.Ui.LuckyMinionShopPopupPresenter", 11}},
        {"luckyminion/LuckyMinionQuestPopup", {"Quellmark.Ui.LuckyMinionQuestPopupPresenter", 11}},
        {"luckyminion/LuckyMinionRecordPopup", {"Quellmark.Ui.LuckyMinionRecordPopupPresenter", 11}},
        {"horde/HordeRulePopup", {"Quellmark.Ui.HordeRulePopupPresenter", 11}},
        {"lobby/profile/ProfilePopup", {"Quellmark.Ui.ProfilePopupPresenter", 10}},
        {"lobby/profile/NicknameChangePopup", {"Quellmark.Ui.NicknameChangePopupPresenter", 11}},
        {"lobby/profile/ProfileEditPopup", {"Quellmark.Ui.ProfileEditPopupPresenter", 11}},
        {"horde/HordeRankingPopup", {"Quellmark.Ui.HordeRankingPopupPresenter", 11}},
        {"horde/HordeSettlementPopup", {"Quellmark.Ui.HordeSettlementPopupPresenter", 11}},
        {"ark/ArkHud", {"Quellmark.Ui.ArkHudPresenter", 0}},
        {"ark/ArkTempCardPopup", {"Quellmark.Ui.ArkTempCardPopupPresenter", 10}},
        {"ark/deck/ArkCardDetailPopup", {"Quellmark.Ui.ArkCardDetailPopupPresenter", 14}},
        {"ark/deck/ArkModuleDetailPopup", {"Quellmark.Ui.ArkModuleDetailPopupPresenter", 14}},
        {"ark/deck/ArkModuleListPopup", {"Quellmark.Ui.ArkModuleListPopupPresenter", 12}},
        {"ark/deck/ArkUnitEditPopup", {"Quellmark.Ui.ArkUnitEditPopupPresenter", 12}},
        {"ark/lobby/ArkLobby", {"Quellmark.Ui.ArkLobbyPresenter", 0}},
        {"ark/lobby/ArkRewardListPopup", {"Quellmark.Ui.ArkRewardListPopupPresenter", 11}},
        {"ark/lobby/ArkRulePopup", {"Quellmark.Ui.ArkRulePopupPresenter", 11}},
        {"ark/lobby/ArkStageInfoPopup", {"Quellmark.Ui.ArkStageInfoPopupPresenter", 11}},
        {"ark/lobby/ArkUpgradePopup", {"Quellmark.Ui.ArkUpgradePopupPresenter", 11}},
        {"ark/ranking/ArkRankingPopup", {"Quellmark.Ui.ArkRankingPopupPresenter", 11}},
        {"ark/shop/ArkGachaRatePopup", {"Quellmark.Ui.ArkGachaRatePopupPresenter", 14}},
        {"ark/shop/ArkGachaResultPopup", {"Quellmark.Ui.ArkGachaResultPopupPresenter", 13}},
        {"ark/shop/ArkModulePackagePopup", {"Quellmark.Ui.ArkModulePackagePopupPresenter", 12}},
        {"ark/shop/ArkPatrolPopup", {"Quellmark.Ui.ArkPatrolPopupPresenter", 12}},
        {"ark/shop/ArkShopPopup", {"Quellmark.Ui.ArkShopPopupPresenter", 11}},
        {"lobby/quests/DailyQuestPopup", {"Quellmark.Ui.DailyQuestPopupPresenter", 10}},
        {"lobby/newbie/NewbieTrainingPopup", {"Quellmark.Ui.NewbieTrainingPopupPresenter", 10}},
        {"lobby/events/LaunchingEventPopup", {"Quellmark.Ui.LaunchingEventUIPresenter", 10}},
        {"popups/StandInStoreSheet", {"Quellmark.Ui.StandInStoreSheetPresenter", 450}},
        {"lobby/LanguageSelectionPopup", {"Quellmark.Ui.LanguageSelectionPresenter", 70}},
        {"lobby/AccountManagementPopup", {"Quellmark.Ui.AccountManagementPopupPresenter", 70}},
        {"lobby/AccountDataComparisonPopup", {"Quellmark.Ui.AccountDataComparisonPopupPresenter", 75}},
        {"lobby/AccountDeleteInputPopup", {"Quellmark.Ui.AccountDeleteInputPopupPresenter", 75}},
        {"lobby/MailDetailPopup", {"Quellmark.Ui.MailDetailPopupPresenter", 70}},
        {"lobby/ReviewPromptPopup", {"Quellmark.Ui.ReviewPromptPopupPresenter", 80}},
        {"lobby/units/UnitDetailPopup", {"Quellmark.Ui.UnitDetailPopupPresenter", 10}},
        {"lobby/traits/TraitPopup", {"Quellmark.Traits.TraitPresenter", 10}},
        {"lobby/units/UnitSummonConditionPopup", {"Quellmark.Ui.UnitSummonConditionPopupPresenter", 11}},
        {"lobby/units/UnitUnlockConfirmPopup", {"Quellmark.Ui.UnitUnlockConfirmPopupPresenter", 11}},
        {"popups/RewardPopup", {"Quellmark.RewardPopupPresenter", 90}},
        {"popups/ItemAcquirePopup", {"Quellmark.ItemAcquirePopupPresenter", 90}},
        {"kit/UnitSubSkillDetailPopup", {"Quellmark.Ui.UnitSubSkillDetailPopupPresenter", 150}},
        {"kit/CurrencyTooltipPopup", {"Quellmark.CurrencyTooltipPopupPresenter", 150}},
        {"popups/RewardedAdSheet", {"Quellmark.RewardedAdSheetPresenter", 95}},
        {"popups/NoticePopup", {"Quellmark.Ui.NoticePopupPresenter", 85}},
        {"popups/CommonMessagePopup", {"Quellmark.CommonMessagePopupPresenter", 100}},
        {"popups/CommonCurrencyMessagePopup", {"Quellmark.CommonCurrencyMessagePopupPresenter", 100}},
        {"popups/ShopItemConfirmPopup", {"Quellmark.ShopItemConfirmPopupPresenter", 100}},
        {"popups/ShopItemQuantityPopup", {"Quellmark.ShopItemQuantityPopupPresenter", 100}},
        {"popups/GachaProbabilityListPopup", {"Quellmark.GachaProbabilityListPopupPresenter", 100}},
        {"popups/GachaProbabilityDetailPopup", {"Quellmark.GachaProbabilityDetailPopupPresenter", 100}},
        {"popups/LocalSignInSheet", {"Quellmark.LocalSignInSheetPresenter", 110}},
        {"kit/LoadingSpinnerPopup", {"Quellmark.LoadingSpinnerPopupPresenter", 400}},
        {"popups/NetworkRetryPopup", {"Quellmark.NetworkRetryPopupPresenter", 500}},
    };

    const auto table = Gather(SourceFolder() / "content");
    std::map<std::string, std::pair<std::string, int>> baked;
    for (const auto& row : table.at("_configs"))
        baked[row.at("Address").get<std::string>()] = {row.at("UiType").get<std::string>(), row.at("Layer").get<int>()};
    EXPECT_EQ(baked, expected);
    EXPECT_EQ(table.at("_sets"), nlohmann::json::array());
}

TEST_F(GatherScreensTest, TwoTemplatesOfOnePresenterStopTheBake)
{
    Write("templates/a/One.xml", R"(<Popup kind="popup" presenter="Quellmark.P"/>)");
    Write("templates/b/Two.xml", R"(<Popup kind="popup" presenter="Quellmark.P"/>)");
    EXPECT_THAT([&] { Gather(_root / "content"); }, testing::ThrowsMessage<Engine::DuplicateKeyError>(HasSubstr(
                                                        "Quellmark.P is declared by the templates a/One and b/Two")));
}

} // namespace
