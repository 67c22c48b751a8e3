/*
 * Declares the service that answers for both profile icons and frames, mostly through one set of
 * methods with an isFrame flag. The constructor fills the lists and sets the marks; after that the
 * lists stay fixed, and what changes is held by the model.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IProfileCosmeticService.h"

#include <algorithm>
#include <functional>

namespace Quellmark {

class IProfileCosmeticModel;
class ProfileCosmeticModel;

// The catalogue of profile icons and frames, sorted by id, with what the player owns, sees and has
// equipped. Every change goes through the cosmetic model's commands; the new marks follow the model's
// viewed lists on the red-dot tree.
class ProfileCosmeticService final : public Contracts::IProfileCosmeticService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfileCosmeticService> Declared{"Quellmark",
                                                                                        "ProfileCosmeticService"};

    // The configs are read only during construction. The model, commands, toasts and localization
    // are kept by reference and must outlive the service; redDots may be null.
    ProfileCosmeticService(const Tavrik::DataExtensions::IConfigsProvider& configs, IProfileCosmeticModel& model,
                           Tavrik::Services::Commands::ICommandService<ProfileCosmeticModel>& commands,
                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                           Contracts::IRedDotService* redDots);

    // The reference points into the service and is valid as long as the service is.
    const std::vector<ProfileIconConfig>& GetIcons() const override { return _icons; }
    const std::vector<ProfileFrameConfig>& GetFrames() const override { return _frames; }
    bool IsOwned(bool isFrame, std::int32_t id) const override;
    // The stored id as it is, even when its row is gone or not owned; use TryGetEquippedIcon for
    // what to show.
    std::int32_t EquippedIconId() const override;
    std::int32_t EquippedFrameId() const override;
    std::optional<ProfileIconConfig> TryGetEquippedIcon() const override;
    std::optional<ProfileFrameConfig> TryGetEquippedFrame() const override;
    // False when the item isn't owned; true means that the command was sent.
    bool Equip(bool isFrame, std::int32_t id) override;
    bool GrantOwnership(bool isFrame, std::int32_t id) override;
    bool GrantFrameEffect(std::int32_t frameId, Engine::DateTime expiryUtc) override;
    // Reports the stored expiry as the model gives it, without comparing it with the clock.
    std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t frameId) const override;
    void SweepExpiredFrameEffects() override;
    void MarkViewed(bool isFrame, std::int32_t id) override;

    std::optional<ProfileFrameConfig> TryGetFrame(std::int32_t frameId) const;

    // The table's rows sorted by id; none when the table is missing.
    template <typename Row>
    static std::vector<Row> LoadSorted(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                       std::function<std::int32_t(const Row&)> idOf);

private:
    void RefreshAllNewRedDots();
    void SetNewMark(bool isFrame, std::int32_t id, bool isNew);
    // Used only inside the source file that defines it, so it needs no explicit instantiation,
    // unlike LoadSorted.
    template <typename Row>
    std::optional<Row> EquippedOf(const std::vector<Row>& rows, bool isFrame, std::int32_t equippedId) const;

    IProfileCosmeticModel& _model;
    Tavrik::Services::Commands::ICommandService<ProfileCosmeticModel>& _commands;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    // May be null; SetNewMark is the one place that uses it and tests for that.
    Contracts::IRedDotService* _redDots;
    std::vector<ProfileIconConfig> _icons;
    std::vector<ProfileFrameConfig> _frames;
};

} // namespace Quellmark
