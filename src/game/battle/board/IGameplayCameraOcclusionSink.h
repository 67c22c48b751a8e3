#pragma once

namespace Quellmark {

class IGameplayOcclusion;

// Where the battle HUD registers what covers the bottom of the screen, so that the visible world
// rectangle of the battle camera leaves it out.
class IGameplayCameraOcclusionSink
{
public:
    virtual ~IGameplayCameraOcclusionSink() = default;

    // None clears it.
    virtual void SetBottomOcclusion(IGameplayOcclusion* provider) = 0;
};

} // namespace Quellmark
