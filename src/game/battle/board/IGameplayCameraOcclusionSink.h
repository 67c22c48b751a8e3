#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {

class IGameplayOcclusion;

// Where the battle HUD registers what covers the bottom of the screen, so that the visible world
// rectangle of the battle camera leaves it out.
class IGameplayCameraOcclusionSink
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameplayCameraOcclusionSink> Declared{
        "Quellmark.Battle", "IGameplayCameraOcclusionSink"};

    virtual ~IGameplayCameraOcclusionSink() = default;

    // None clears it.
    virtual void SetBottomOcclusion(IGameplayOcclusion* provider) = 0;
};

} // namespace Quellmark
