#include "game/battle/core/GameTickDispatcher.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/TickService.h"
#include "game/battle/board/CameraController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// Every service of the update order is required: the first one missing names itself. The order itself
// is tested over the game's own composition, which binds them all.
TEST(GameTickDispatcherTest, AServiceOfTheUpdateOrderThatIsNotBoundStopsItsMaking)
{
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    MainInstaller::Bind<Tavrik::Services::ITickService>(
        std::shared_ptr<Tavrik::Services::ITickService>(std::make_shared<Tavrik::Services::TickService>(loop)));
    CameraController camera({}, -1.0f);
    try
    {
        GameTickDispatcher dispatcher(camera);
        ADD_FAILURE() << "a tick without its services was made";
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_NE(std::string(error.what()).find("IWaveService is not binded"), std::string::npos) << error.what();
    }
    MainInstaller::Clean();
}

} // namespace
