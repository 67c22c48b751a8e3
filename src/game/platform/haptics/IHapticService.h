#pragma once

#include "framework/services/TypeKey.h"

#include <string_view>

namespace Quellmark {

// Short named vibration patterns, played while the player has vibration switched on.
class IHapticService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHapticService> Declared{"Quellmark", "IHapticService"};

    virtual ~IHapticService() = default;
    virtual void Play(std::string_view hapticId) = 0;
};

// The device's default vibration, while the player has vibration switched on.
class IVibrationService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IVibrationService> Declared{"Quellmark", "IVibrationService"};

    virtual ~IVibrationService() = default;
    virtual void Vibrate() = 0;
};

} // namespace Quellmark
