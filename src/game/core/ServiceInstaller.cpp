#include "game/core/ServiceInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CoroutineService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/GameSessionModel.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerSyncDataService.h"

#include <random>

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

std::shared_ptr<GameSessionModel> ServiceInstaller::Install(const Context& context)
{
    InstallFramework(context);
    InstallData(context);
    return InstallModels(context);
}

void ServiceInstaller::InstallFramework(const Context& context)
{
    auto tick = std::make_shared<Tavrik::Services::TickService>(context.Loop);
    auto broker = std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::random_device device;
    const auto seed = static_cast<std::int32_t>(std::uniform_int_distribution<std::int32_t>(0, 2147483646)(device));
    auto rng = std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
    auto coroutines = std::make_shared<Tavrik::Services::CoroutineService>(context.Loop);

    MainInstaller::Bind<Tavrik::Services::ITickService>(tick);
    MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(broker);
    MainInstaller::Bind<Tavrik::Services::IRngService>(rng);
    MainInstaller::Bind<Tavrik::Services::ICoroutineService>(coroutines);
}

void ServiceInstaller::InstallData(const Context& context)
{
    const auto& stack = context.DataAndServer;
    MainInstaller::Bind<Tavrik::Services::IDataService>(
        std::shared_ptr<Tavrik::Services::IDataService>(stack, &stack->Data()));
    MainInstaller::Bind<IDataPersistGate>(std::shared_ptr<IDataPersistGate>(stack, &stack->Batching()));
}

std::shared_ptr<GameSessionModel> ServiceInstaller::InstallModels(const Context& context)
{
    auto session = std::make_shared<GameSessionModel>(context.Configs->GetConfig<PlayerConfig>());
    MainInstaller::Bind<IGameSessionModel>(session);
    return session;
}

} // namespace Quellmark::Core
