#pragma once

#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/RecordStore.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/ui/lobby/LobbyScreens.h"
#include "support/ScreenTest.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// A lobby popup over the real content: the English texts of the named areas, a config store, the
// catalog, the UI service and a wallet bound in the locator; the fixture adds the services of its
// popup and opens it.
class LobbyPopupTest : public ScreenTest
{
protected:
    static void OpenLobbyWindow(const char* title)
    {
        OpenWindow(title);
        Quellmark::Ui::LobbyScreens::Register();
    }

    explicit LobbyPopupTest(const std::vector<std::string>& textAreas)
        : localization(std::make_shared<ContentLocalization>("en", textAreas))
    {
        using Tavrik::Services::MainInstaller;
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        MainInstaller::Bind<Quellmark::IAssetCatalogAccess>(std::static_pointer_cast<Quellmark::IAssetCatalogAccess>(
            std::make_shared<Quellmark::AssetCatalogAccess>(catalog)));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Quellmark::IWalletModel>(
            std::shared_ptr<Quellmark::IWalletModel>(std::shared_ptr<void>(), &wallet));
    }

    // Opens the popup and lets it settle.
    template <typename Presenter, typename... Data>
    Engine::Handle<Presenter> OpenScreen(Data... data)
    {
        auto open = service->OpenUiAsync<Presenter>(std::move(data)...);
        for (int i = 0; i < 30 && !open.IsCompleted(); ++i)
            loop.RunFrames(1);
        loop.RunFrames(2);
        return open.Result();
    }

    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<ContentLocalization> localization;
    Engine::MemoryPreferences preferences;
    RecordStore store{preferences};
    Quellmark::WalletModel wallet{store};
};

} // namespace Testing
