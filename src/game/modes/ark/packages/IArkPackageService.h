#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Modes {

// One Ark package as the package section shows it.
struct ArkPackageState
{
    std::int32_t PackageId = 0;
    ArkPackageType PackageType = ArkPackageType::Skip;
    std::string NameText;
    std::string DescriptionText;
    std::string LockedText;
    std::vector<ArkGrantedReward> DisplayRewards;
    std::string PriceText;
    bool IsVisible = false;
    bool IsPurchased = false;
    bool IsPurchasable = false;
    bool ShowLockedOverlay = false;
    bool ShowRemainTimer = false;
    std::int32_t SkipTargetStage = 0;
    std::int32_t RequiredPrevSeasonStage = 0;
    std::int32_t RequiredModuleCount = 0;
    std::vector<std::int32_t> SelectedModuleIds;
};

// A module the module package lets the player choose.
struct ArkPackageModuleOption
{
    std::int32_t ModuleId = 0;
    std::string NameText;
    std::string DescriptionText;
    std::string IconAddressable;
    bool IsOwned = false;
    bool IsSelected = false;
};

struct ArkPackagePurchaseResult
{
    bool Success = false;
    // Some keys were turned into gold or gems.
    bool WasExchanged = false;
    std::vector<ArkGrantedReward> Rewards;
    std::vector<std::int32_t> GrantedModuleIds;

    static ArkPackagePurchaseResult Failure() { return {}; }
};

// The Ark store packages: the stage skip, which clears the stages up to a target taken from last
// season's best and grants their clear rewards at once, and the module selection, which grants the
// modules chosen beforehand and is offered for a while after the Ark pass's paid track is unlocked.
class IArkPackageService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkPackageService> Declared{"Quellmark.Ark",
                                                                                    "IArkPackageService"};

    virtual ~IArkPackageService() = default;

    // Raised after a choice change, a refresh or a successful fulfilment.
    virtual void AddStateChanged(Engine::Callback<void()> callback) = 0;
    virtual void RemoveStateChanged(const Engine::Callback<void()>& callback) = 0;
    // One state per row in id order; the same list is refilled on every call.
    virtual const std::vector<ArkPackageState>& GetPackages() = 0;
    virtual std::optional<ArkPackageState> TryGetPackage(ArkPackageType type) = 0;
    virtual bool IsVisible(ArkPackageType type) = 0;
    // Records the paid pass unlock, updates the red dot and raises the change.
    virtual void RefreshState() = 0;
    // Zero but for a module package on offer.
    virtual Engine::TimeSpan GetRemainingVisibleTime(ArkPackageType type) = 0;
    virtual Engine::Task<ArkPackagePurchaseResult> PurchaseAsync(ArkPackageType type) = 0;
    // Fulfils a completed store purchase, once per transaction.
    virtual bool GrantPurchasedProduct(const std::string& productId) = 0;
    // 0 without a skip package.
    virtual std::int32_t GetSkipTargetStage() const = 0;
    // 0 without a module package.
    virtual std::int32_t ModuleSelectCount() const = 0;
    virtual std::vector<ArkPackageModuleOption> GetModuleOptions() = 0;
    // The saved choice without the modules that can no longer be chosen.
    virtual std::vector<std::int32_t> GetPendingModuleSelection() = 0;
    virtual bool TrySetPendingModuleSelection(const std::vector<std::int32_t>& moduleIds) = 0;
    virtual bool CanSelectModule(std::int32_t moduleId, std::int32_t currentSelectedCount) = 0;
    virtual void SyncPaidPassUnlockTime() = 0;
};

} // namespace Quellmark::Modes
