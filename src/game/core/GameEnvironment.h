#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class AssetCatalog;
class AudioMixer;
class DataFolder;
class IAnalyticsKit;
class IAttributionKit;
class ICrashKit;
class IDeviceInfo;
class IHttpClient;
class ILinkOpener;
class INotificationScheduler;
class IPreferences;
class IRemoteSettings;
class IVibration;
class Loop;
} // namespace Engine

namespace Quellmark::Core {

// What the program hands to start-up: the machine's services, made once for the run of the app and
// outliving every start of the game, restarts to the title included.
struct GameEnvironment
{
    Engine::Loop* Loop = nullptr;
    std::shared_ptr<Engine::AssetCatalog> Catalog;
    Engine::AudioMixer* Mixer = nullptr;
    Engine::DataFolder* Folder = nullptr;
    Engine::IPreferences* Preferences = nullptr;
    Engine::IHttpClient* Http = nullptr;
    const Engine::IDeviceInfo* Device = nullptr;
    Engine::IVibration* Vibration = nullptr;
    // None on a device without remote configuration.
    Engine::IRemoteSettings* RemoteSettings = nullptr;
    // Where the reminders go while the game is closed; none schedules no reminder.
    Engine::INotificationScheduler* Notifications = nullptr;
    // The analytics, crash reporting and attribution kits; a machine without one reports nothing to it.
    Engine::IAnalyticsKit* AnalyticsKit = nullptr;
    Engine::ICrashKit* CrashKit = nullptr;
    Engine::IAttributionKit* AttributionKit = nullptr;
    // The device's language as the system names it ("de_DE.UTF-8"), for the first start's choice.
    std::string SystemLanguage;
    // The cipher's passphrase, shared with the server. Never logged.
    std::string Passphrase;
    Engine::ILinkOpener* Links = nullptr;
    // Where the players' mail to the makers goes.
    std::string SupportMail;
    // The pages of the terms of service and of the privacy policy, for the settings' buttons.
    std::string TermsUrl;
    std::string PrivacyUrl;
    // The game's page in the store, for the update popups; none opens nothing.
    std::string StoreUrl;
    // The game server's base URL, ending before "/v1/", unless the remote settings name another.
    std::string ServerBaseUrl;
    // The developer aids: the hit-area overlay of the battle and the record of the server calls.
    // Never on in the released game.
    bool Diagnostics = false;
    // The seed of the game's random numbers, so that a scripted run plays the same each time; none
    // draws a fresh one at each start.
    std::optional<std::int32_t> RandomSeed = std::nullopt;
};

} // namespace Quellmark::Core
