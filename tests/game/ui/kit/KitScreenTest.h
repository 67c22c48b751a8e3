/*
 * Sets up kit screens on the game's real content and supplies two recording fakes for tests that
 * need units or tutorial signals. A suite opens the window and registers the kit's screens once,
 * then each test binds Korean texts and starts the UI. Tests may switch the language or add the
 * reward icon data afterwards, and the bindings go through the shared MainInstaller.
 */
#pragma once

#include "framework/data/ConfigsProvider.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/ui/kit/KitScreens.h"
#include "support/CollectionFakes.h"
#include "support/ScreenTest.h"

#include <map>

namespace Testing {

using Tavrik::Services::MainInstaller;

// The kit's screens in the game's content, with the texts of one language.
class KitScreenTest : public ScreenTest
{
public:
    // GoogleTest calls this once for each suite, derived fixtures included, before the suite's
    // first test is constructed.
    static void SetUpTestSuite()
    {
        OpenWindow("kit tests");
        Quellmark::KitScreens::Register();
    }

protected:
    KitScreenTest()
    {
        // The texts are bound before InitUi, so a localization is already in place when the UI
        // starts.
        UseLanguage("ko");
        InitUi();
    }

    // Binds a new localization in place of the old one. Whatever still holds the old object keeps
    // its language, so a popup that is already loaded should be unloaded before it is shown in the
    // new one.
    void UseLanguage(const std::string& code)
    {
        localization = std::make_shared<ContentLocalization>(code, KitTextAreas());
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
    }

    static std::vector<std::string> KitTextAreas()
    {
        return {"common", "network", "popup", "ui", "currency", "ranking"};
    }

    // Reward icons as the game draws them: the game's currency descriptors and sprites.
    void UseRewardIcons()
    {
        auto json = catalog->LoadAsync<Engine::JsonValue>("Configs/CurrencyDescriptorConfigs");
        // Two frames let the load finish before its result is read.
        loop.RunFrames(2);
        Quellmark::ConfigTables::AssetFromJson("CurrencyDescriptorConfigs", json.Result().Get().get())
            ->RegisterTo(*configs);
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Quellmark::IAssetCatalogAccess>(std::static_pointer_cast<Quellmark::IAssetCatalogAccess>(
            std::make_shared<Quellmark::AssetCatalogAccess>(catalog)));
    }

    std::shared_ptr<ContentLocalization> localization;
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
};

// Owns the units listed in `owned`; a claim of one of them pays its stones, of any other unlocks it.
class ClaimingUnits : public NeutralUnitCollection
{
public:
    // The claim is counted before its outcome is decided. With owned = {7: 30}, claiming 7
    // converts to 30 stones and claiming 8 reports an unlock with 0. A claim never adds to owned,
    // so claiming 8 again reports another unlock.
    Quellmark::UnitRewardClaimResult ClaimUnitReward(std::int32_t id) override
    {
        ++claims[id];
        const auto found = owned.find(id);
        if (found == owned.end())
            return {.WasNewlyUnlocked = true, .ConvertedStoneAmount = 0};
        return {.WasNewlyUnlocked = false, .ConvertedStoneAmount = found->second};
    }

    // Maps a unit's id to the stones its claim pays.
    std::map<std::int32_t, std::int32_t> owned;
    std::map<std::int32_t, int> claims;
};

// Keeps every tutorial signal published.
class RecordedSignals final : public Quellmark::Contracts::ITutorialSignalService
{
public:
    // The signal is copied into a string, so the record outlives the caller's buffer; repeats are
    // kept in order.
    void Publish(std::string_view signal) override { published.emplace_back(signal); }
    Engine::Task<> WaitForSignalAsync(std::string_view) override { return {}; }
    // The callback is dropped without being called, so nothing that depends on it will run.
    Engine::Task<> WaitForSignalAsync(std::string_view, Engine::Callback<void()>) override { return {}; }
    bool TryConsumePending(std::string_view) override { return false; }

    std::vector<std::string> published;
};

} // namespace Testing
