#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <string_view>

namespace Quellmark {
struct HordeProgressData;
} // namespace Quellmark

namespace Quellmark::Modes {

// What the Horde services share of the device: the stored Horde record, loaded once and written back
// whole, and the toast that tells the player why a step did not go through.
class HordeRecordStore final
{
public:
    static constexpr float ToastDuration = 1.0f;

    // Each one is required.
    HordeRecordStore(Tavrik::Services::IDataService* data, Contracts::IToastService* toasts,
                     const ILocalizationService* localization);

    HordeProgressData& Progress() const;
    void Save() const;
    void Toast(std::string_view key) const;

private:
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
};

} // namespace Quellmark::Modes
