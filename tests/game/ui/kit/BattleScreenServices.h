/*
 * Registers one set of objects with the static installer, each under its interface type, so that
 * screens opened later can find them. Call it before opening a screen. The pointers are taken by
 * value and moved on, so a caller that wants to keep using an object passes a copy of its pointer.
 * Nothing here removes the bindings again; that is left to the caller.
 */
#pragma once

#include "engine/assets/AssetCatalog.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/time/IGameTimeService.h"

#include <memory>
#include <utility>

namespace Testing {

// Binds the services that every battle screen looks up as it opens: configs, broker, tick, the battle
// session, its time, the UI and the catalog. A test binds its own scripted services beside them.
inline void BindBattleScreenServices(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs,
                                     std::shared_ptr<Tavrik::Services::IMessageBrokerService> broker,
                                     std::shared_ptr<Tavrik::Services::ITickService> tick,
                                     std::shared_ptr<Quellmark::IGameSessionModel> session,
                                     std::shared_ptr<Quellmark::IGameTimeService> time,
                                     std::shared_ptr<Tavrik::UiService::IUiService> ui,
                                     std::shared_ptr<Engine::AssetCatalog> catalog)
{
    using Tavrik::Services::MainInstaller;
    // The template argument is spelled out because it names the interface to bind, whatever
    // concrete class the test has put behind the pointer.
    MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(std::move(configs));
    MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(std::move(broker));
    MainInstaller::Bind<Tavrik::Services::ITickService>(std::move(tick));
    MainInstaller::Bind<Quellmark::IGameSessionModel>(std::move(session));
    MainInstaller::Bind<Quellmark::IGameTimeService>(std::move(time));
    MainInstaller::Bind<Tavrik::UiService::IUiService>(std::move(ui));
    // The catalog itself is not bound: it goes into an access object first, and that object is
    // bound under its interface.
    MainInstaller::Bind<Quellmark::IAssetCatalogAccess>(std::static_pointer_cast<Quellmark::IAssetCatalogAccess>(
        std::make_shared<Quellmark::AssetCatalogAccess>(std::move(catalog))));
}

} // namespace Testing
