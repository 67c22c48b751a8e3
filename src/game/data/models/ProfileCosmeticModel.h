#pragma once

#include "engine/core/DateTime.h"
#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

struct ProfileCosmeticData;

// The profile icons and frames: which are owned, new and equipped, and the frames' timed effects.
class IProfileCosmeticModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProfileCosmeticModel> Declared{"Quellmark.Data",
                                                                                       "IProfileCosmeticModel"};
    using Field = Tavrik::DataExtensions::ObservableField<std::int32_t>;

    virtual ~IProfileCosmeticModel() = default;

    virtual Field& EquippedIconId() = 0;
    virtual Field& EquippedFrameId() = 0;
    // Owned from the start by its config, or granted.
    virtual bool IsIconOwned(std::int32_t id) const = 0;
    virtual bool IsFrameOwned(std::int32_t id) const = 0;
    // Granted and not yet seen; what is owned from the start is never new.
    virtual bool IsIconNew(std::int32_t id) const = 0;
    virtual bool IsFrameNew(std::int32_t id) const = 0;
    virtual bool IsFrameEffectActive(std::int32_t id) const = 0;
    virtual std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t id) const = 0;
    // True when it was new; it is seen from now on.
    virtual bool MarkIconViewed(std::int32_t id) = 0;
    virtual bool MarkFrameViewed(std::int32_t id) = 0;
};

class ProfileCosmeticModel final : public IProfileCosmeticModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfileCosmeticModel> Declared{"Quellmark.Data",
                                                                                      "ProfileCosmeticModel"};

    ProfileCosmeticModel(Tavrik::Services::IDataService& dataService,
                         const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                         const Tavrik::Services::ITimeService& timeService);
    ProfileCosmeticModel(const ProfileCosmeticModel&) = delete;
    ProfileCosmeticModel& operator=(const ProfileCosmeticModel&) = delete;

    Field& EquippedIconId() override { return _equippedIconId; }
    Field& EquippedFrameId() override { return _equippedFrameId; }
    bool IsIconOwned(std::int32_t id) const override;
    bool IsFrameOwned(std::int32_t id) const override;
    bool IsIconNew(std::int32_t id) const override;
    bool IsFrameNew(std::int32_t id) const override;
    bool IsFrameEffectActive(std::int32_t id) const override;
    std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t id) const override;
    bool MarkIconViewed(std::int32_t id) override;
    bool MarkFrameViewed(std::int32_t id) override;

    // Each answers whether the id was newly granted; a new one shows as new until it is seen.
    bool AddOwnedIcon(std::int32_t id);
    bool AddOwnedFrame(std::int32_t id);
    // Ownership is the caller's to check.
    void SetEquippedIcon(std::int32_t id);
    void SetEquippedFrame(std::int32_t id);
    // Sets or extends a frame's effect; an expiry that is not later than the stored one changes nothing.
    bool GrantFrameEffect(std::int32_t id, Engine::DateTime expiryUtc);
    // Removes the effects that have run out, from the last to the first, and answers their frames.
    std::vector<std::int32_t> RemoveExpiredFrameEffects();

private:
    Tavrik::Services::IDataService& _dataService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const Tavrik::Services::ITimeService& _timeService;
    std::shared_ptr<ProfileCosmeticData> _data;
    Field _equippedIconId;
    Field _equippedFrameId;
};

} // namespace Quellmark
