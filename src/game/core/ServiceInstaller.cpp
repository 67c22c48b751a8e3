#include "game/core/ServiceInstaller.h"

#include "game/core/ServiceLifetimes.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CoroutineService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/haptics/HapticService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include "game/platform/time/GameTimeService.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSyncDataService.h"

#include <random>

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

namespace {

// Binds a service under its interface alone; the class itself needs no name of its own.
template <typename Interface, typename Service>
void BindAs(ServiceLifetimes& lifetimes, std::shared_ptr<Service> service)
{
    MainInstaller::Bind<Interface>(std::shared_ptr<Interface>(lifetimes.Keep(std::move(service))));
}

} // namespace

std::shared_ptr<GameSessionModel> ServiceInstaller::Install(const Context& context)
{
    InstallFramework(context);
    InstallData(context);
    auto session = InstallModels(context);
    InstallAnalytics(context);
    InstallPlatform(context);
    return session;
}

void ServiceInstaller::InstallFramework(const Context& context)
{
    auto& keep = context.Lifetimes;
    auto tick = keep.Keep(std::make_shared<Tavrik::Services::TickService>(context.Loop));
    auto broker = keep.Keep(std::make_shared<Tavrik::Services::MessageBrokerService>());
    std::random_device device;
    const auto seed = static_cast<std::int32_t>(std::uniform_int_distribution<std::int32_t>(0, 2147483646)(device));
    auto rng =
        keep.Keep(std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed)));
    auto coroutines = keep.Keep(std::make_shared<Tavrik::Services::CoroutineService>(context.Loop));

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
    auto session =
        context.Lifetimes.Keep(std::make_shared<GameSessionModel>(context.Configs->GetConfig<PlayerConfig>()));
    MainInstaller::Bind<IGameSessionModel>(session);
    return session;
}

void ServiceInstaller::InstallAnalytics(const Context& context)
{
    auto analytics = std::make_shared<AnalyticsService>();
    analytics->RegisterProvider(std::make_shared<DevLogAnalyticsProvider>());
    BindAs<IAnalyticsService>(context.Lifetimes, analytics);

    analytics->SetUserId(context.DataAndServer->Server().GamerId());
    auto& data = *MainInstaller::Resolve<Tavrik::Services::IDataService>();
    auto progress =
        data.HasData<PlayerProgressData>() ? data.GetData<PlayerProgressData>() : data.LoadData<PlayerProgressData>();
    analytics->SetUserProperty("highest_wave", std::to_string(progress->HighestWaveReached));
}

void ServiceInstaller::InstallPlatform(const Context& context)
{
    auto& keep = context.Lifetimes;
    auto settings =
        keep.Keep(std::make_shared<GameSettingsModel>(*MainInstaller::Resolve<Tavrik::Services::IDataService>()));
    MainInstaller::Bind<IGameSettingsModel>(settings);
    ApplyInitialLanguage(*settings, context.DataAndServer->Server().LastCountryCode(), context.SystemLanguage);

    // An empty catalog when the table is missing: every text then shows its missing marker.
    auto catalog = LocalizationCatalogOf(*context.Configs);
    BindAs<ILocalizationService>(keep, std::make_shared<LocalizationService>(catalog, *settings));

    // Sound effects wait until the voice template is loaded and its pool registered; until then only
    // the music plays.
    auto voices = keep.Keep(std::make_shared<PrefabPoolRegistry<AudioSourceView>>());
    BindAs<IAudioService>(keep,
                          std::make_shared<AudioService>(*context.Configs, *settings, voices.get(), context.Catalog));
    BindAs<IHapticService>(keep, std::make_shared<HapticService>(context.Configs.get(), *settings, context.Vibration));
    auto broker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    BindAs<IGameTimeService>(
        keep, std::make_shared<GameTimeService>(*settings, [] { return std::int32_t{0}; }, broker.get()));
}

void ServiceInstaller::ApplyInitialLanguage(IGameSettingsModel& settings, std::string_view countryCode,
                                            std::string_view systemLanguage)
{
    if (settings.LanguageInitialized().Value())
        return;
    if (countryCode.empty())
        settings.Language().SetValue(LanguageCode::FromSystemLanguage(systemLanguage));
    else
    {
        settings.Language().SetValue(LanguageCode::FromServerCode(countryCode));
        settings.LanguageInitialized().SetValue(true);
    }
    settings.Save();
}

} // namespace Quellmark::Core
