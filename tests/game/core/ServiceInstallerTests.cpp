/*
 * Tests which language the start settles on, the order in which kept services end, and the
 * registration of bound services for clean-up after a run. The language tests work over in-memory
 * preferences. Where a restart matters, one preferences object outlives several stores built over
 * it, so whatever a later store knows without being told has come through the device. The binding
 * test goes through MainInstaller, whose bindings are static and shared by the whole test process,
 * so it empties them at its end.
 */
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/ServiceLifetimes.h"
#include "game/core/ServiceInstaller.h"

#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/core/CombatSessionCleanupRegistry.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/records/SettingsRecords.h"
#include "game/server/BatchingDataService.h"
#include "game/server/EncryptedLocalDataService.h"
#include "game/server/GameSaveTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quellmark::Language;
using Quellmark::Core::ServiceInstaller;

TEST(ServiceInstallerTest, TheFirstLanguageComesFromTheServerOrElseTheDevice)
{
    Engine::MemoryPreferences preferences;
    Tavrik::Services::DataService data(preferences);
    Quellmark::GameSettingsModel settings(data);

    // Without a country the device decides, and the next start asks the server again.
    ServiceInstaller::ApplyInitialLanguage(settings, "", "de_DE.UTF-8");
    EXPECT_EQ(settings.Language().Value(), Language::De);
    EXPECT_FALSE(settings.LanguageInitialized().Value());

    // The device still says German, so Japanese can only come from the country. A country also
    // settles the choice, which the flag records.
    ServiceInstaller::ApplyInitialLanguage(settings, "JP", "de_DE.UTF-8");
    EXPECT_EQ(settings.Language().Value(), Language::Ja);
    EXPECT_TRUE(settings.LanguageInitialized().Value());

    // Once chosen, the language is the player's.
    settings.Language().SetValue(Language::En);
    // Country and device agree on Korean here, so English survives only because the flag is
    // already set.
    ServiceInstaller::ApplyInitialLanguage(settings, "KR", "ko_KR.UTF-8");
    EXPECT_EQ(settings.Language().Value(), Language::En);
}

// The device's half of the record store, as every start builds it afresh over the device's preferences.
struct DeviceStore
{
    // The device preferences belong to the test and carry over from one store to the next, while
    // HolderPreferences is made anew with each store.
    explicit DeviceStore(Engine::IPreferences& device)
        : Local(Holder, Quellmark::Server::ServerAesCipher::DeriveKey("testPassphrase16"), device,
                Quellmark::Server::DeviceLocalTypes())
        , Batching(Local)
    {}

    // The order of these members matters: C++ initialises them as declared, whatever the
    // initialiser list says, and Holder needs HolderPreferences, Local needs Holder, and Batching
    // needs Local.
    Engine::MemoryPreferences HolderPreferences;
    Tavrik::Services::DataService Holder{HolderPreferences};
    Quellmark::Server::EncryptedLocalDataService Local;
    Quellmark::Server::BatchingDataService Batching;
};

TEST(ServiceInstallerTest, TheLoginNamesTheSettledLanguageEvenBeforeTheServersRecordHasArrived)
{
    Engine::MemoryPreferences device;
    {
        DeviceStore first(device);
        EXPECT_EQ(ServiceInstaller::ResolveCurrentLanguageCode(first.Batching, "de_DE.UTF-8"), "de");
        Quellmark::GameSettingsModel settings(first.Batching);
        // The device's language stands in, unsettled, until the player or the server decides.
        ServiceInstaller::ApplyInitialLanguage(settings, "", "de_DE.UTF-8");
        // The settings hold German by now, but unsettled, so the locale passed to this call still
        // decides and gives "ja".
        EXPECT_EQ(ServiceInstaller::ResolveCurrentLanguageCode(first.Batching, "ja_JP.UTF-8"), "ja");

        settings.Language().SetValue(Language::ZhTW);
        settings.LanguageInitialized().SetValue(true);
        settings.Save();
        EXPECT_EQ(ServiceInstaller::ResolveCurrentLanguageCode(first.Batching, "de_DE.UTF-8"), "zh-TW");
    }

    // The next start logs in before any save table has come from the server.
    DeviceStore next(device);
    // This store shares nothing with the first but the device preferences, and no record has been
    // added to it, so "zh-TW" was read back from the device.
    EXPECT_EQ(ServiceInstaller::ResolveCurrentLanguageCode(next.Batching, "de_DE.UTF-8"), "zh-TW");

    // Once the server's record is in, it speaks for the player.
    auto pulled = std::make_shared<Quellmark::LanguagePreferenceData>();
    pulled->Language = static_cast<std::int32_t>(Language::Ko);
    pulled->Initialized = true;
    // The record's Korean differs from both the kept "zh-TW" and the German locale, so "ko" below
    // can come from nowhere else.
    next.Batching.AddOrReplaceData(pulled);
    EXPECT_EQ(ServiceInstaller::ResolveCurrentLanguageCode(next.Batching, "de_DE.UTF-8"), "ko");
}

TEST(ServiceInstallerTest, AnAccountWithoutASettledLanguageForgetsTheDevicesKeptOne)
{
    Engine::MemoryPreferences device;
    {
        DeviceStore first(device);
        Quellmark::GameSettingsModel settings(first.Batching);
        settings.Language().SetValue(Language::Ja);
        settings.LanguageInitialized().SetValue(true);
        settings.Save();
    }
    {
        // Another account, whose language nobody has chosen yet, is saved on this device.
        DeviceStore second(device);
        // A default record counts as unsettled. Saving over it has to clear the Japanese that the
        // first store left on the device, or the third store would answer "ja".
        second.Batching.AddOrReplaceData(std::make_shared<Quellmark::LanguagePreferenceData>());
        Quellmark::GameSettingsModel settings(second.Batching);
        settings.Save();
    }
    DeviceStore third(device);
    EXPECT_EQ(ServiceInstaller::ResolveCurrentLanguageCode(third.Batching, "ko_KR.UTF-8"), "ko");
}

// Records its own end, so that the order of the ends can be read.
struct Ending
{
    Ending(std::vector<std::string>& ends, std::string name)
        : Ends(ends)
        , Name(std::move(name))
    {}
    // Writes through a reference, so the vector has to outlive each Ending; the test therefore
    // declares it before the lifetimes.
    ~Ending() { Ends.push_back(Name); }

    std::vector<std::string>& Ends;
    std::string Name;
};

TEST(ServiceLifetimesTest, ServicesGoInTheReverseOrderOfTheirMaking)
{
    std::vector<std::string> ends;
    {
        Quellmark::Contracts::ServiceLifetimes lifetimes;
        auto broker = lifetimes.Keep(std::make_shared<Ending>(ends, "broker"));
        lifetimes.Keep(std::make_shared<Ending>(ends, "time"));
        lifetimes.Keep(std::make_shared<Ending>(ends, "audio"));
        // The test's own reference has to go first. While it was held, ReleaseAll could not end
        // the broker, and its name would be missing from the list.
        broker.reset();
        lifetimes.ReleaseAll();
        EXPECT_EQ(ends, (std::vector<std::string>{"audio", "time", "broker"}));
    }
    // The lifetimes object itself is gone by now as well; a count still at three shows that
    // nothing ended twice.
    EXPECT_EQ(ends.size(), 3u);
}

class IFirstFace
{
public:
    // The two parts are joined by a dot in the binding order, as in "Tests.IFirstFace".
    static constexpr Tavrik::Services::TypeDeclaration<IFirstFace> Declared{"Tests", "IFirstFace"};
    virtual ~IFirstFace() = default;
    virtual void First() = 0;
};

class ISecondFace
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISecondFace> Declared{"Tests", "ISecondFace"};
    virtual ~ISecondFace() = default;
    virtual void Second() = 0;
};

// A battle service with per-run state, seen through two interfaces.
class TwoFacedService final : public IFirstFace, public ISecondFace, public Quellmark::ICombatSessionCleanup
{
public:
    void First() override {}
    void Second() override {}
    void CleanupSession() override { ++Cleanups; }
    std::string_view CleanupName() const override { return "TwoFacedService"; }

    // Would reach 2 after a single CleanupAll if each binding registered the service again.
    int Cleanups = 0;
};

TEST(ServiceInstallerTest, AServiceWithRunStateIsCleanedOnceHoweverManyInterfacesItIsBoundUnder)
{
    using Tavrik::Services::MainInstaller;
    Quellmark::Contracts::ServiceLifetimes lifetimes;
    auto registry = std::make_shared<Quellmark::CombatSessionCleanupRegistry>();
    // The test hands RegisterForCleanup no registry of its own, so this binding has to stand
    // before the first service is bound.
    MainInstaller::Bind<Quellmark::ICombatSessionCleanupRegistry>(
        std::shared_ptr<Quellmark::ICombatSessionCleanupRegistry>(registry));

    Quellmark::Contracts::ServiceBinder binder(lifetimes, &ServiceInstaller::RegisterForCleanup);

    auto service = std::make_shared<TwoFacedService>();
    binder.BindService<IFirstFace>(service);
    // Bound through an interface that says nothing of clean-ups, it is still found.
    binder.BindService<ISecondFace>(std::shared_ptr<ISecondFace>(service));
    registry->CleanupAll();

    EXPECT_EQ(registry->Count(), 1u);
    EXPECT_EQ(service->Cleanups, 1);
    // With several bases the ISecondFace part has its own address within the object, so the
    // pointer is converted before the two are compared.
    EXPECT_EQ(MainInstaller::Resolve<ISecondFace>().get(), static_cast<ISecondFace*>(service.get()));
    EXPECT_EQ(lifetimes.BindingOrder(), (std::vector<std::string>{"Tests.IFirstFace", "Tests.ISecondFace"}));
    // The checks above are all EXPECTs, which do not leave the test, so this runs even after one
    // fails and no binding is left for the next test.
    MainInstaller::Clean();
}

} // namespace
