#pragma once

#include "game/ui/kit/BattleScreenServices.h"
#include "game/ui/kit/KitScreenTest.h"

#include "game/modes/HudFakes.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/TickService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/GameSessionModel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// A screen test over a mode's battle HUD: the services that every battle HUD looks up as it opens
// (texts in one language, configs, broker, tick, battle session, battle speed, a board of bosses, the
// UI and the catalog), and the HUD opened with its view.
template <typename Presenter, typename View>
class BattleHudTest : public KitScreenTest
{
protected:
    BattleHudTest(std::string language, std::vector<std::string> textAreas)
    {
        localization = std::make_shared<ContentLocalization>(std::move(language), std::move(textAreas));
        using Tavrik::Services::MainInstaller;
        MainInstaller::Clean<Quellmark::ILocalizationService>();
        MainInstaller::Bind<Quellmark::ILocalizationService>(
            std::static_pointer_cast<Quellmark::ILocalizationService>(localization));
        BindBattleScreenServices(configs, broker, tick, session, time, service, catalog);
        MainInstaller::Bind<Quellmark::Contracts::IEnemyLookup>(
            std::static_pointer_cast<Quellmark::Contracts::IEnemyLookup>(board));
    }

    template <typename T>
    Engine::Handle<T> OpenScreen()
    {
        auto open = service->OpenUiAsync<T>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        return open.Result();
    }

    Engine::Handle<Presenter> OpenHud()
    {
        auto hud = OpenScreen<Presenter>();
        view = hud->Owner().template GetComponent<View>();
        loop.RunFrames(2);
        return hud;
    }

    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<Tavrik::Services::TickService> tick = std::make_shared<Tavrik::Services::TickService>(loop);
    std::shared_ptr<Quellmark::GameSessionModel> session =
        std::make_shared<Quellmark::GameSessionModel>(Quellmark::PlayerConfig{.MaxHp = 100});
    std::shared_ptr<HeldTime> time = std::make_shared<HeldTime>();
    std::shared_ptr<BoardOfBosses> board = std::make_shared<BoardOfBosses>();
    Engine::Handle<View> view;
};

} // namespace Testing
