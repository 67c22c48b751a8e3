// The platform group: toasts, analytics, settings, ads, language, sound and battle speed; then
// stamina, the reminders and the red-dot tree.
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/TickService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/core/CompositionParts.h"
#include "game/core/ServiceInstaller.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/migrations/PlayerProgressMigrator.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/reddots/RedDotInstaller.h"
#include "game/meta/speedboost/AdSpeedBoostService.h"
#include "game/meta/stages/StaminaInstaller.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/platform/ads/MediationAdService.h"
#include "game/platform/ads/StandInRewardedAdKit.h"
#include "game/platform/analytics/AnalyticsBinder.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/audio/CombatAudioBinder.h"
#include "game/platform/haptics/HapticService.h"
#include "game/platform/localization/LanguageSuggestionService.h"
#include "game/platform/localization/LineBreakWords.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/notifications/RemindersInstaller.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include "game/platform/time/GameTimeService.h"
#include "game/server/DataAndServerStack.h"
#include "game/ui/kit/feedback/ToastService.h"

namespace Quellmark::Core::Composition {

namespace {

// "de_DE.UTF-8" as the tag "de-DE".
std::string LanguageTagOf(std::string_view systemLanguage)
{
    // A name without a dot is kept whole, since find then gives npos and substr takes everything:
    // "C" stays "C", and an empty name stays empty.
    std::string tag(systemLanguage.substr(0, systemLanguage.find('.')));
    // Every underscore is replaced, not just the first, so "zh_Hant_TW" becomes "zh-Hant-TW".
    for (auto& c : tag)
        if (c == '_')
            c = '-';
    return tag;
}

// The membership and the ad speed boost are looked up at every call, so that services bound after
// the ones asking, and every change of theirs, count at once.
bool MembershipRemovesAds()
{
    // With no membership bound the answer is false, so ads stay on.
    auto membership = MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
    return membership && membership->HasAdRemoval();
}

// The higher of the two sources counts, not their sum: a membership step of 1 and a boost step of
// 2 allow 2. With neither service bound the cap is 0.
std::int32_t MaxAllowedSpeedStep()
{
    std::int32_t allowed = 0;
    if (auto membership = MainInstaller::ResolveOrNull<Contracts::IMembershipService>())
        allowed = membership->GetMaxSpeedStepIndex();
    if (auto boost = MainInstaller::ResolveOrNull<IAdSpeedBoostService>())
        allowed = std::max(allowed, boost->MaxSpeedStepIndex());
    return allowed;
}

// Japanese and Chinese lines keep the game's own words whole, which their dictionaries do not hold.
void HandOverLineBreakWords(const LocalizationCatalog& catalog)
{
    // Text() is asked for only after HasText(), so a start without a UI system or without text
    // skips the word lists.
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !ui->HasText())
        return;
    // The lists are taken from the catalog once, at this call. The words of Language::ZhTW go
    // under the plain tag "zh".
    ui->Text().SetLineBreakWords("ja", LineBreakWordsOf(catalog, Language::Ja));
    ui->Text().SetLineBreakWords("zh", LineBreakWordsOf(catalog, Language::ZhTW));
}

} // namespace

// The message broker, the time and tick services, the data stack and parts.Profile must be there
// before this runs. It leaves parts.TutorialGuard and parts.MediationAds filled for the steps that
// follow.
void InstallPlatform(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    const auto& server = context.DataAndServer->Server();

    // Its panel arrives once the boot scene hands it over.
    bind.BindService<Contracts::IToastService>(std::make_shared<ToastService>());
    // Migration comes before the progress loads below, so the analytics properties are read from
    // data that has already been through it.
    PlayerProgressMigrator::MigrateIfNeeded(data, *context.Configs);

    auto analytics = std::make_shared<AnalyticsService>();
    analytics->RegisterProvider(std::make_shared<DevLogAnalyticsProvider>());
    bind.BindService<IAnalyticsService>(analytics);
    // An empty gamer id from the server falls back to the profile's own user id, so analytics gets
    // an id from one of the two.
    const auto gamerId = server.GamerId();
    analytics->SetUserId(gamerId.empty() ? parts.Profile->UserId() : gamerId);
    analytics->SetUserProperty(
        "highest_wave",
        std::to_string(DataServiceExtensions::GetOrLoadData<PlayerProgressData>(data)->HighestWaveReached));
    // Only the number of completed flags is sent, not which ones: three flags give "3".
    analytics->SetUserProperty("tutorial_progress",
                               std::to_string(data.LoadData<TutorialProgressData>()->CompletedFlags.size()));
    bind.BindService<IAnalyticsBinder>(std::make_shared<AnalyticsBinder>(broker, *analytics, *parts.Profile));
    parts.TutorialGuard = bind.BindService<Contracts::ITutorialGuardService>(std::make_shared<TutorialGuardService>());

    // This one settings object is shared by ads, language, sound, haptics and game time below, so
    // a change made through any of them is seen by the others.
    auto settings = std::make_shared<GameSettingsModel>(data);
    bind.BindService<IGameSettingsModel>(settings);
    // Ads come from the stand-in kit.
    auto mediation = bind.Keep(std::make_shared<MediationAdService>(
        analytics.get(), broker, *settings, bind.Keep(std::make_shared<StandInRewardedAdKit>())));
    mediation->Start();
    parts.MediationAds = mediation;
    // What gets bound as the ad service is the membership wrapper, so code that resolves it passes
    // the ad removal check. The bare mediation service is reachable through parts.MediationAds.
    // The check is handed over as a function, because the membership may be bound later than this.
    bind.BindService<Contracts::IAdService>(
        std::make_shared<MembershipAdService>(mediation, &MembershipRemovesAds, &broker, analytics.get()));
    // Has to run before the localization service is built on the same settings.
    ServiceInstaller::ApplyInitialLanguage(*settings, server.LastCountryCode(), context.SystemLanguage);

    // An empty catalog when the table is missing: every text then shows its missing marker.
    const auto catalog = LocalizationCatalogOf(*context.Configs);
    auto localization = std::make_shared<LocalizationService>(catalog, *settings);
    bind.BindService<ILocalizationService>(localization);
    HandOverLineBreakWords(*catalog);
    bind.BindService<ILanguageSuggestionService>(
        std::make_shared<LanguageSuggestionService>(data, *localization, LanguageTagOf(context.SystemLanguage)));
    // Needs the localization service, so it cannot move further up. The callback holds a shared
    // pointer to it, which keeps the service alive for as long as the callback is kept.
    parts.Profile->EnsureDefaultNickname([localization](std::string_view key, const std::vector<std::string>& args) {
        std::vector<Engine::FormatArg> formatArgs(args.begin(), args.end());
        return localization->Get(key, formatArgs);
    });

    // Sound effects wait until the voice template is loaded and its pool registered; until then only
    // the music plays.
    auto voices = bind.Keep(std::make_shared<PrefabPoolRegistry<AudioSourceView>>());
    // The registry bound here is the same object whose raw pointer the audio service gets, so a
    // voice pool registered through the interface reaches the audio service too.
    bind.BindHeld<IPrefabPool<AudioSourceView>>(std::shared_ptr<IPrefabPool<AudioSourceView>>(voices));
    auto audio = std::make_shared<AudioService>(*context.Configs, *settings, voices.get(), context.Catalog);
    bind.BindService<IAudioService>(audio);
    bind.BindService<IAssetCatalogAccess>(std::make_shared<AssetCatalogAccess>(context.Catalog));
    bind.BindService<IHapticService>(
        std::make_shared<HapticService>(context.Configs.get(), *settings, context.Vibration));
    bind.BindService<ICombatAudioBinder>(std::make_shared<CombatAudioBinder>(broker, *audio, *context.Configs));
    // Game time and the speed boost need each other: the boost takes gameTime, and the speed cap
    // asks the boost. Passing MaxAllowedSpeedStep as a function breaks the circle, since until the
    // boost is bound the cap simply counts the membership alone.
    auto gameTime =
        bind.BindService<IGameTimeService>(std::make_shared<GameTimeService>(*settings, &MaxAllowedSpeedStep, &broker));
    // Takes the bound ad service, which is the membership wrapper, along with the toasts and game
    // time, so it stays after all three.
    auto boost = bind.BindService<IAdSpeedBoostService>(std::make_shared<AdSpeedBoostService>(
        data, *Resolved<Tavrik::Services::ITimeService>(), *Resolved<Tavrik::Services::ITickService>(), *gameTime,
        *Resolved<Contracts::IAdService>(), *Resolved<Contracts::IToastService>(), *localization));
    // Called after the bind, so that a speed cap asked for during initialization already finds the
    // boost.
    boost->Initialize();
}

// Runs after InstallPlatform, whose settings binding it resolves, and needs parts.Stamina to be
// set, as it is dereferenced at once.
void InstallNotifications(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    StaminaInstaller::Install({.Binder = bind, .Configs = *context.Configs, .Model = *parts.Stamina});
    bind.BindService<IVibrationService>(
        std::make_shared<VibrationService>(*Resolved<IGameSettingsModel>(), context.Vibration));
    RemindersInstaller::Install({
        .Binder = bind,
        .Loop = context.Loop,
        .Notifications = context.Notifications,
        .Preferences = context.Preferences,
    });
    // The tree stands before any service that writes to it is made.
    RedDotInstaller::InstallTree({.Binder = bind, .Configs = context.Configs.get()});
}

} // namespace Quellmark::Core::Composition
