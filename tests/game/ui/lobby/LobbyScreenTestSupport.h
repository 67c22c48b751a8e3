/*
 * Sets up the lobby for a test and offers the steps a player would take in it. The constructor
 * loads the config tables; OpenLobby then builds and binds the services, opens the screen and
 * fills the handles that the other helpers use. Stored records, skillsToUnlock and milestoneRows
 * therefore have to be set before OpenLobby, while Find, Text, TapReward, Fly and Reach work only
 * after it. The models share one record store, and the services share one broker and wallet, so a
 * claim made through the screen can be checked on the wallet directly. Waits are capped in frames,
 * so a stuck screen fails a test instead of hanging it.
 */
#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/statechart/StatechartEvent.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/milestones/LobbyMilestoneService.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/reddots/RedDotInstaller.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/meta/relics/RelicService.h"
#include "game/meta/skills/SkillCollectionService.h"
#include "game/meta/skills/ui/SkillCollectionCellView.h"
#include "game/meta/skills/ui/SkillCollectionDetailPopupPresenter.h"
#include "game/meta/skills/ui/SkillCollectionTabPresenter.h"
#include "game/meta/skills/ui/SkillSubTabBarView.h"
#include "game/meta/stages/StageBannerService.h"
#include "game/meta/stages/StageService.h"
#include "game/meta/stages/StaminaService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ui/DailyShopCellView.h"
#include "game/shop/lobby/ui/DailyShopSection.h"
#include "game/shop/lobby/ui/ShopTabView.h"
#include "game/shop/support/NeutralShop.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"
#include "game/ui/lobby/frame/LobbyTabButtonView.h"
#include "game/ui/lobby/frame/LobbyView.h"
#include "game/ui/lobby/hud/OutgameHudPresenter.h"
#include "game/ui/lobby/milestones/BunkerView.h"
#include "game/ui/lobby/milestones/WaveMilestoneBlockView.h"
#include "game/ui/lobby/milestones/WaveMilestoneSectionPresenter.h"
#include "game/ui/lobby/milestones/WaveMilestoneSectionView.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupPresenter.h"
#include "game/ui/lobby/units/UnitDetailPopupPresenter.h"
#include "support/CollectionFakes.h"
#include "support/ScreenTest.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// The lobby as the game builds it, over the real rules, in an offscreen window on virtual time, with the
// doubles of what it reaches beyond them.
namespace Testing::LobbyScreen {

using Engine::Handle;
using Quellmark::Contracts::ClaimResult;
using Quellmark::Contracts::WaveMilestoneState;
using Quellmark::Ui::LobbyPresenter;
using Quellmark::Ui::LobbyView;
using Quellmark::Ui::StaminaDetailPopupPresenter;
using Quellmark::Ui::WaveMilestoneSectionPresenter;
using Quellmark::Ui::WaveMilestoneSectionView;
using Tavrik::Services::MainInstaller;

// The content's texts with their arguments filled in, as the game's localization does.
class FormattingLocalization final : public Quellmark::ILocalizationService
{
public:
    explicit FormattingLocalization(std::string code)
        : _texts(code, {"common", "lobby", "stage", "toast", "ui", "skill"})
    {
        // The texts' language, whose number form the screens take too.
        _language.SetValue(Quellmark::LanguageCode::FromServerCode(code));
    }

    Tavrik::DataExtensions::ObservableField<Quellmark::Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override { return _texts.Get(key); }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        // The text is looked up first and the arguments are put into the result, so a translation
        // may place them in its own order.
        return Engine::FormatComposite(_texts.Get(key), args);
    }
    std::optional<std::string> TryGet(std::string_view key) const override { return _texts.TryGet(key); }
    Engine::NumberCulture NumberFormat() const override
    {
        return Quellmark::LanguageCode::NumberCultureOf(_language.Value());
    }
    // Moves the language field, and with it the number form; the texts stay in the language given
    // to the constructor.
    void SetLanguage(Quellmark::Language language) override { _language.SetValue(language); }

private:
    Testing::ContentLocalization _texts;
    Tavrik::DataExtensions::ObservableField<Quellmark::Language> _language;
};

// The events the lobby sends the game flow.
class RecordingStatechart final : public Quellmark::Contracts::IGameStatechart
{
public:
    std::vector<std::string> Triggered;
    void Run() override {}
    void Pause() override {}
    void Reset() override {}
    void Trigger(const Tavrik::StatechartMachine::IStatechartEvent& event) override
    {
        // Only the name is kept, as the event itself belongs to the caller.
        Triggered.push_back(event.Name());
    }
    void TriggerDefeat() override {}
    void TriggerStageClear() override {}
};

// Rewarded ads that end when the test says so; counts the ads shown.
class PendingAds final : public Quellmark::Contracts::IAdService
{
public:
    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override
    {
        Placements.push_back(std::move(placement));
        // Each ad gets a fresh source, so a result set on Pending ends the latest ad only. A test
        // sets it after the call that shows the ad; a source fetched earlier belongs to a previous
        // one.
        Pending = Engine::CompletionSource<bool>();
        return Pending.Task();
    }

    std::vector<std::string> Placements;
    Engine::CompletionSource<bool> Pending;
};

class LobbyScreenTest : public Testing::ScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        OpenWindow("lobby tests");
        Quellmark::Ui::LobbyScreens::Register();
    }

    LobbyScreenTest()
    {
        // The provider holds what this list loads and what a test adds to it, so a screen that
        // starts to read another table needs that table named here.
        for (const char* table :
             {"StageConfigs", "StageDialogueConfigs", "WaveMilestoneRewardConfigs", "CurrencyDisplayConfigs",
              "StaminaConfigs", "EnemyConfigs", "ProfileConfigs", "UnitConfigs", "CurrencyDescriptorConfigs",
              "SkillConfigs", "SkillLevelConfigs", "SkillUpgradeCostConfigs", "GoldShopConfigs",
              "ReinforcementStoneShopConfigs", "RelicConfigs", "RelicUpgradeConfigs"})
        {
            auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
            // The load completes on the loop, so frames have to run before its result is read.
            loop.RunFrames(2);
            // The table's name picks the asset type that parses the JSON, so it has to match both
            // the file under Configs and the type's name.
            Quellmark::ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
        }
    }

    // The screen goes before the models and services it watches.
    ~LobbyScreenTest() override
    {
        // A test that never opened the lobby has no screen to close.
        if (lobby)
            service->CloseUi<LobbyPresenter>(true);
        scenes.DestroyDoomed();
        MainInstaller::Clean();
        // Clean has dropped the installer's share, so this gives up the fixture's own while the
        // stamina model, its commands, the wallet and the ticks still exist.
        staminaService.reset();
    }

    // Opens the lobby, then the stamina popup over it once it is up.
    auto OpenStaminaPopup()
    {
        OpenLobby();
        // Takes no data and leaves ten frames for the opening before its result is read. The lobby
        // has to be up first, since the popup's services are bound by OpenLobby.
        auto open = service->OpenUiAsync<Quellmark::Ui::StaminaDetailPopupPresenter>();
        loop.RunFrames(10);
        return open.Result();
    }

    // Binds the lobby's services over the stored records and opens the lobby in that language.
    void OpenLobby(const std::string& language = "ko")
    {
        using namespace Quellmark;
        // The bindings come first because the screens and some of the services below find their
        // partners through the installer.
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(broker);
        MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(std::make_shared<FormattingLocalization>(language)));
        MainInstaller::Bind<IAssetCatalogAccess>(
            std::static_pointer_cast<IAssetCatalogAccess>(std::make_shared<AssetCatalogAccess>(catalog)));
        MainInstaller::Bind<Contracts::IToastService>(std::static_pointer_cast<Contracts::IToastService>(toasts));
        MainInstaller::Bind<Contracts::IGameStatechart>(
            std::static_pointer_cast<Contracts::IGameStatechart>(statechart));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Contracts::IAdService>(std::static_pointer_cast<Contracts::IAdService>(ads));

        // Taken back from the installer so that services and screens use one object. This local
        // pointer ends with the function; the binding keeps the object alive for the services that
        // were handed a reference.
        auto localization = MainInstaller::Resolve<ILocalizationService>();
        stages = std::make_shared<StageService>(configs.get(), store, *toasts, *localization, *broker, &stageRedDots);
        MainInstaller::Bind<Contracts::IStageService>(std::static_pointer_cast<Contracts::IStageService>(stages));
        MainInstaller::Bind<Contracts::IStageBannerService>(std::static_pointer_cast<Contracts::IStageBannerService>(
            std::make_shared<StageBannerService>(*stages, configs.get())));
        // Milestones touch the rest through two adapters: progress reads the stored waves and the
        // stages, and the granter sends currency to the wallet and units to the claim-counting
        // double.
        progress = std::make_shared<PlayerProgressMilestoneAdapter>(store, *stages);
        milestoneGranter = std::make_shared<WalletMilestoneRewardGranter>(granter, &units);
        // Rows set by a test replace the table's as a whole and are not merged with them. An empty
        // list still counts as set, so it gives a track without milestones, not the table's.
        milestones = std::make_shared<LobbyMilestoneService>(
            milestoneRows ? *milestoneRows : configs->GetConfigsList<WaveMilestoneRewardConfig>(), *progress,
            *milestoneGranter, nullptr, broker.get());
        MainInstaller::Bind<Contracts::ILobbyMilestoneService>(
            std::static_pointer_cast<Contracts::ILobbyMilestoneService>(milestones));

        auto staminaConfig = configs->GetConfig<StaminaConfig>();
        stamina = std::make_shared<StaminaModel>(store, staminaConfig, clock);
        staminaCommands = std::make_shared<Tavrik::Services::CommandService<StaminaModel>>(*stamina, *broker);
        // Runs on the fixture's ticks and clock, so stamina does not depend on the machine's time.
        staminaService = std::make_shared<StaminaService>(*stamina, staminaConfig, *staminaCommands, walletCommands,
                                                          wallet, ticks, clock, *toasts, *localization);
        MainInstaller::Bind<IStaminaService>(std::static_pointer_cast<IStaminaService>(staminaService));
        MainInstaller::Bind<IStaminaModel>(std::static_pointer_cast<IStaminaModel>(stamina));
        // The wallet is a plain member, so this pointer is made with an empty owner: it points at
        // the wallet but never deletes it. It is good only while the fixture lives, which is why
        // the destructor empties the installer before the members go.
        MainInstaller::Bind<IWalletModel>(std::shared_ptr<IWalletModel>(std::shared_ptr<void>(), &wallet));
        profile = std::make_shared<UserProfileModel>(store, *configs);
        // A fixed name, so a test can compare the text on the screen.
        profile->Nickname().SetValue("용감한곰");
        MainInstaller::Bind<IUserProfileModel>(std::static_pointer_cast<IUserProfileModel>(profile));
        skills = std::make_shared<SkillCollectionService>(*configs, walletCommands, *broker, store, *toasts,
                                                          *localization, wallet, nullptr, nullptr, nullptr);
        MainInstaller::Bind<ISkillCollectionService>(std::static_pointer_cast<ISkillCollectionService>(skills));
        // Unlocked before the screen opens, so the collection is filled when it is first built.
        for (const auto& skill : skillsToUnlock)
            skills->UnlockSkill(skill);
        relics = std::make_shared<RelicService>(*configs, walletCommands, *broker, store, *toasts, *localization,
                                                wallet, nullptr, nullptr, nullptr);
        MainInstaller::Bind<Contracts::IRelicService>(std::static_pointer_cast<Contracts::IRelicService>(relics));
        // Not the same object as the units member that the milestones grant to. A unit claimed on
        // the track shows up in units.Claims, while screens that ask the bound collection do not
        // see it as owned.
        MainInstaller::Bind<IUnitCollectionService>(
            std::static_pointer_cast<IUnitCollectionService>(std::make_shared<Testing::NeutralUnitCollection>()));
        // A unit's page needs its level effects, here none.
        MainInstaller::Bind<IUnitLevelEffectLookup>(std::static_pointer_cast<IUnitLevelEffectLookup>(
            std::make_shared<UnitLevelEffectLookup>(std::vector<UnitLevelEffectConfig>{})));
        MainInstaller::Bind<Contracts::IShopService>(
            std::static_pointer_cast<Contracts::IShopService>(std::make_shared<Testing::NeutralShop>()));

        // The UI is initialised once, after the services are bound; a second OpenLobby in the same
        // test skips this and only opens the screen again.
        if (!uiReady)
            InitUi();
        uiReady = true;
        auto open = service->OpenUiAsync<LobbyPresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrames(1);
        lobby = open.Result();
        view = lobby->Owner().GetComponent<LobbyView>();
        auto warmup = lobby->WarmupAsync();
        for (int i = 0; i < 60 && !warmup.IsCompleted(); ++i)
            loop.RunFrames(1);
        // A failed assertion leaves this function only; the test itself goes on with section and
        // track unset, so the first failure reported is the one to read.
        ASSERT_TRUE(warmup.IsCompleted());
        // Looked up after the warm-up has ended. The presenter sits on the same object as the
        // section's view.
        section = lobby->Owner().GetComponentInChildren<WaveMilestoneSectionView>(true);
        track = section->Owner().GetComponent<WaveMilestoneSectionPresenter>();
    }

    // The best wave of the selected stage, as a finished run records it.
    void Reach(std::int32_t wave) { stages->RecordWaveReached(stages->SelectedStageId(), wave); }

    // Paths start at the lobby's root. A path that leads nowhere gives an empty handle, so a test
    // can check that something is absent.
    template <typename T = Engine::Ui::Button>
    Handle<T> Find(std::string_view path) const
    {
        auto found = lobby->Owner().FindChild(path);
        return found ? found->GetComponent<T>() : Handle<T>();
    }

    // The path must lead to an object with a Label; where it may be missing, use Find and check
    // the handle.
    std::string Text(std::string_view path) const { return Find<Engine::Ui::Label>(path)->Text(); }

    // Blocks count from 0 in the track's order. The click only starts the claim; Fly plays it out.
    void TapReward(int block)
    {
        section->Blocks()[block]->Owner().FindChild("Reward/Hit")->GetComponent<Engine::Ui::Button>()->Click();
    }

    // Plays the claim's flight to its end and confirms the reward popup that it opens.
    void Fly()
    {
        // Fetched after the tap, so it is the task of the claim just started.
        auto flight = track->BunkerSequenceTask();
        for (int i = 0; i < 600 && !flight.IsCompleted(); ++i)
        {
            loop.RunFrames(1);
            // Popups are confirmed while the flight runs, so one that opens midway cannot hold it
            // up until the cap of 600 frames.
            ConfirmRewardPopup();
        }
        ASSERT_TRUE(flight.IsCompleted());
        // A popup may open or still be closing once the flight is done, so the wait goes on until
        // neither kind is visible, for 120 frames at most.
        for (int i = 0; i < 120 && (service->IsVisible<Quellmark::RewardPopupPresenter>() ||
                                    service->IsVisible<Quellmark::ItemAcquirePopupPresenter>());
             ++i)
        {
            loop.RunFrames(1);
            ConfirmRewardPopup();
        }
        // Both must be gone, or the next tap would be made with a popup still over the track.
        EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>());
        EXPECT_FALSE(service->IsVisible<Quellmark::ItemAcquirePopupPresenter>());
    }

    // Claims the first blocks of the track one after the other, each flight played to its end.
    void ClaimInOrder(int blocks)
    {
        // Takes a count, not an index: 3 claims blocks 0, 1 and 2. Each flight ends before the
        // next tap, so claims never overlap.
        for (int block = 0; block < blocks; ++block)
        {
            TapReward(block);
            Fly();
        }
    }

    // Does nothing when neither popup is up, so the loops above can call it on every frame.
    void ConfirmRewardPopup()
    {
        if (auto acquire = service->IsVisible<Quellmark::ItemAcquirePopupPresenter>()
                               ? service->GetUi<Quellmark::ItemAcquirePopupPresenter>()
                               : nullptr)
            acquire->Confirm();
        // Asked again after the acquire popup's confirm, so a reward popup that is up by then is
        // handled in the same call.
        if (!service->IsVisible<Quellmark::RewardPopupPresenter>())
            return;
        auto view =
            service->GetUi<Quellmark::RewardPopupPresenter>()->Owner().GetComponent<Quellmark::RewardPopupView>();
        // While the popup is still appearing the click is left out, not queued; the caller has to
        // run more frames and call again.
        if (!view->IsAppearing())
            view->ConfirmButton()->Click();
    }

    // Draws the lobby at a given size into a picture file for a person to look at; it compares
    // nothing.
    void ShotAt(const std::string& name, int width, int height)
    {
        // The new size needs a few frames to reach the layout before drawing. It also stays in
        // force afterwards, so later steps of the test run at that size.
        ui.SetDrawableSize({width, height});
        loop.RunFrames(3);
        namespace fs = std::filesystem;
        // Drawn into a target of its own with exactly the asked size, whatever the window
        // measures.
        Engine::RenderTarget target(width, height);
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
        const auto shot = Engine::ReadPixels(&target, width, height);
        const fs::path output = QUELLMARK_TEST_OUTPUT_DIR;
        fs::create_directories(output);
        EXPECT_TRUE(shot.SavePng(output / (name + ".png")));
    }

    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<Testing::RecordingToasts> toasts = std::make_shared<Testing::RecordingToasts>();
    std::shared_ptr<RecordingStatechart> statechart = std::make_shared<RecordingStatechart>();
    std::shared_ptr<PendingAds> ads = std::make_shared<PendingAds>();
    // Order matters from here: the store is built over the preferences, the wallet over the store,
    // and the commands over the wallet and the broker above. Members are made from top to bottom
    // and destroyed in reverse, so each one outlives what refers to it.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    // A set moment in UTC, so rules that look at the time give the same answer on every run.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::ManualTicks ticks;
    Quellmark::WalletModel wallet{store};
    Tavrik::Services::CommandService<Quellmark::WalletModel> walletCommands{wallet, *broker};
    // Null until OpenLobby makes it, like the other shared services below.
    std::shared_ptr<Quellmark::SkillCollectionService> skills;
    std::shared_ptr<Quellmark::RelicService> relics;
    // Skills the collection holds at level 1 when the lobby opens.
    std::vector<Quellmark::SkillId> skillsToUnlock;
    // The milestones the track is built from, when not the config table's.
    std::optional<std::vector<Quellmark::WaveMilestoneRewardConfig>> milestoneRows;

    // Grants go straight to the wallet.
    class WalletGranter final : public Quellmark::IRewardGranter
    {
    public:
        explicit WalletGranter(Quellmark::WalletModel& wallet)
            : _wallet(wallet)
        {}
        // Handles Gold and Gem; another type passes without a trace. Amounts add up: 50 gold and
        // then 30 leave the wallet 80 higher. The write bypasses walletCommands, so it shows only
        // through the wallet's fields.
        void Grant(Quellmark::StageRewardType type, std::int32_t amount) override
        {
            if (type == Quellmark::StageRewardType::Gold)
                _wallet.Gold().SetValue(_wallet.Gold().Value() + amount);
            if (type == Quellmark::StageRewardType::Gem)
                _wallet.Gem().SetValue(_wallet.Gem().Value() + amount);
        }
        void GrantAll(const Quellmark::RewardAmounts& rewards) override
        {
            for (const auto& [type, amount] : rewards)
                Grant(type, amount);
        }

    private:
        Quellmark::WalletModel& _wallet;
    } granter{wallet};

    // Owns what the milestones give it, and counts each claim.
    class ClaimedUnits final : public Testing::NeutralUnitCollection
    {
    public:
        bool IsUnitUnlocked(std::int32_t id) const override { return std::ranges::count(Claims, id) > 0; }
        // Ownership is read before the claim is recorded, or each claim would look like a repeat.
        // The first claim of unit 7 gives newly unlocked and 0 stones; the second gives not newly
        // unlocked and 10 stones. Both stay in Claims.
        Quellmark::UnitRewardClaimResult ClaimUnitReward(std::int32_t id) override
        {
            const bool owned = IsUnitUnlocked(id);
            Claims.push_back(id);
            return {.WasNewlyUnlocked = !owned, .ConvertedStoneAmount = owned ? 10 : 0};
        }
        std::vector<std::int32_t> Claims;
    } units;

    // The stages' own marks; a test that shows red dots binds a tree of its own.
    Quellmark::RedDotService stageRedDots;
    // Declared in the order they depend on each other: progress reads the stages, and the
    // milestones use progress and the granter. Reverse destruction then takes the milestones down
    // first.
    std::shared_ptr<Quellmark::StageService> stages;
    std::shared_ptr<Quellmark::PlayerProgressMilestoneAdapter> progress;
    std::shared_ptr<Quellmark::WalletMilestoneRewardGranter> milestoneGranter;
    std::shared_ptr<Quellmark::LobbyMilestoneService> milestones;
    std::shared_ptr<Quellmark::StaminaModel> stamina;
    std::shared_ptr<Tavrik::Services::CommandService<Quellmark::StaminaModel>> staminaCommands;
    std::shared_ptr<Quellmark::StaminaService> staminaService;
    std::shared_ptr<Quellmark::UserProfileModel> profile;
    // Set by the first OpenLobby and never cleared, as the UI lasts for the whole test.
    bool uiReady = false;
    // Filled by OpenLobby; the destructor also uses this one to tell whether there is a screen to
    // close.
    Handle<LobbyPresenter> lobby;
    Handle<LobbyView> view;
    Handle<WaveMilestoneSectionView> section;
    Handle<WaveMilestoneSectionPresenter> track;
};

} // namespace Testing::LobbyScreen
