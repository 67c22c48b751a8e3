/*
 * Runs the analytics start-up with one kit that starts quietly and two that throw, and compares
 * the warnings it logs. The services bound for the test are swapped in through a scoped guard, so
 * the shared installer is as before when the test ends.
 */
#include "game/core/KitStartup.h"

#include "game/platform/FixedRemoteConfig.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/Kits.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/remote/IRemoteConfigService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// Throws from Enable; the text of the error is what the test looks for at the end of the logged
// line.
class FailingCrashKit final : public Engine::ICrashKit
{
public:
    void Enable() override { throw Engine::InvalidOperationError("crash kit offline"); }
    void SetUserId(std::string_view) override {}
};

// Does nothing and never throws, so no warning is expected on its account.
class SilentAnalyticsKit final : public Engine::IAnalyticsKit
{
public:
    void LogEvent(std::string_view, const Engine::KitFields&) override {}
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::optional<std::string_view>) override {}
};

class FailingAttributionKit final : public Engine::IAttributionKit
{
public:
    void Start() override { throw Engine::InvalidOperationError("attribution kit offline"); }
    void TrackEvent(std::string_view, const Engine::KitFields&, const Engine::KitFields&) override {}
    void SetUserId(std::string_view) override {}
    void SetUserAttribute(std::string_view, std::optional<std::string_view>) override {}
};

// Binds `standIn` under T for the test and puts back what was bound before.
template <typename T>
class Bound final
{
public:
    explicit Bound(std::shared_ptr<T> standIn)
    {
        // The old binding has to be read before Clean removes it; the shared pointer kept here
        // also keeps that service alive meanwhile.
        if (auto found = MainInstaller::TryResolve<T>())
            _previous = *found;
        MainInstaller::Clean<T>();
        MainInstaller::Bind<T>(std::move(standIn));
    }
    // When nothing was bound before, T is left unbound.
    ~Bound()
    {
        MainInstaller::Clean<T>();
        if (_previous)
            MainInstaller::Bind<T>(_previous);
    }
    // A copy would clean and rebind a second time when it is destroyed.
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

private:
    std::shared_ptr<T> _previous;
};

// A kit that fails to start writes one line with its own tag and the failure, in the start-up's own
// form, and the game goes on to the next kit.
TEST(KitStartupTest, AKitThatFailsToStartLogsItsTagAndTheFailure)
{
    Bound<IAnalyticsService> analytics(std::make_shared<AnalyticsService>());
    Bound<IRemoteConfigService> remote(std::make_shared<Testing::FixedRemoteConfig>());
    SilentAnalyticsKit analyticsKit;
    FailingCrashKit crashKit;
    FailingAttributionKit attributionKit;
    Core::GameEnvironment environment;
    environment.AnalyticsKit = &analyticsKit;
    environment.CrashKit = &crashKit;
    environment.AttributionKit = &attributionKit;

    std::vector<std::string> warnings;
    {
        // The sink lives just for the inner block, so it collects the lines of this one call. Each
        // line is copied into a string, because a view need not outlive the callback.
        Engine::ScopedLogSink sink([&](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning)
                warnings.emplace_back(line);
        });
        Core::StartAnalyticsKits(environment);
    }

    // Whole vectors are compared, so the order matters and an extra warning fails the test too.
    // The second line shows that the crash kit's failure did not stop the attribution kit from
    // being started.
    EXPECT_EQ(warnings, (std::vector<std::string>{"[Analytics] Initialize failed: crash kit offline",
                                                  "[Attribution] Initialize failed: attribution kit offline"}));
}

} // namespace
