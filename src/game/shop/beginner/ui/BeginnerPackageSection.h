#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {
namespace Contracts {
class IBeginnerPackageService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class BeginnerPackageViewBase;

// One beginner package on a view, as both screens that show one do it: its day rows, and its action
// button, which shows the store's price while the package is for sale, claims every open day at once,
// counts down on real time to the next day, and reads "claimed" at the end. A purchase waits behind the
// loading spinner, and a second tap meanwhile starts nothing.
class BeginnerPackageSection final : public std::enable_shared_from_this<BeginnerPackageSection>
{
public:
    static constexpr std::string_view LoadingKey = LocalizationKeys::Loading;
    static constexpr std::string_view ClaimKey = LocalizationKeys::BeginnerPackageClaimButton;
    static constexpr std::string_view ClaimedKey = LocalizationKeys::BeginnerPackageClaimedButton;
    static constexpr std::string_view DayKey = LocalizationKeys::BeginnerPackageDayLabel;

    struct Services
    {
        std::shared_ptr<Contracts::IBeginnerPackageService> Packages;
        std::shared_ptr<Contracts::IIapService> Store;
        std::shared_ptr<Tavrik::Services::ITimeService> Time;
        std::shared_ptr<ILocalizationService> Localization;
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        std::shared_ptr<Tavrik::UiService::IUiService> Ui;

        // Every service bound, or none.
        static std::optional<Services> Resolve();
    };

    BeginnerPackageSection(Services services, Engine::Handle<BeginnerPackageViewBase> view);

    // Shows `package` from now on; a package id below 0 shows nothing and its button does nothing.
    void Show(const BeginnerPackageConfig& package);
    std::int32_t PackageId() const { return _package.PackageId; }
    // The day rows, then the button.
    void Refresh();
    void UpdateActionButton();
    void OnActionClicked();
    // Stops the countdown and forgets the services, at the screen's close.
    void Stop();

    // Under a day "hh:mm:ss"; from a day on, the whole days, "d " and that clock.
    static std::string FormatCountdown(std::int64_t seconds);

private:
    void StartCountdown(Engine::DateTime targetUtc);
    void StopCountdown();
    Engine::Task<> CountdownAsync(Engine::DateTime targetUtc, std::int32_t generation);
    Engine::Task<> PurchaseAsync(std::int32_t packageId);
    void Claim();

    static BeginnerPackageConfig NoPackage()
    {
        BeginnerPackageConfig none;
        none.PackageId = -1;
        return none;
    }

    std::optional<Services> _services;
    Engine::Handle<BeginnerPackageViewBase> _view;
    BeginnerPackageConfig _package = NoPackage();
    // Each countdown has its own number: one that was stopped or overtaken ends without touching the
    // button or the running flag of the one after it.
    std::int32_t _countdownGeneration = 0;
    bool _countdownActive = false;
    SpinnerPurchase _purchase;
};

} // namespace Quellmark::Ui
