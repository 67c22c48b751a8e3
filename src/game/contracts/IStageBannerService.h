#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Contracts {

// Which kind of line the stage banner says; the same names and numbers as the dialogue rows' types.
enum class StageBannerMode : std::int32_t
{
    Uncleared = 0,
    Cleared = 1,
    NextNotReady = 2,
};
ENGINE_ENUM_NAMES(StageBannerMode, Uncleared, Cleared, NextNotReady)

// Picks the one-line dialogue that the lobby's stage banner shows for the selected stage.
class IStageBannerService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStageBannerService> Declared{"Quellmark.Contracts",
                                                                                     "IStageBannerService"};

    virtual ~IStageBannerService() = default;

    virtual StageBannerMode GetCurrentMode() const = 0;
    // A localization key, or the empty text when the stage has no line of that mode.
    virtual std::string PickDialogueKey(StageBannerMode mode) = 0;
    // The catalogue stage after the selected one, unless the selected one is last or the next is not
    // out yet; whether it is unlocked does not matter.
    virtual std::optional<std::int32_t> TryGetReadyNextStageId() const = 0;
};

} // namespace Quellmark::Contracts
