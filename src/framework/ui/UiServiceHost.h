#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Tavrik::UiService {

// How the device is held. The undetermined and the flat readings never count as a change.
enum class DeviceOrientation
{
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

// Lives on the UI root and tells the UI service's listeners when the screen size or the orientation
// changes.
class UiServiceHost final : public Engine::Component
{
public:
    // Compares a reading with the last one and raises the service's events for what changed.
    void Observe(Engine::Vector2 screenSize, DeviceOrientation orientation);

    // The drawable size in pixels and the orientation that it implies; a desktop window has no sensor.
    static Engine::Vector2 ReadScreenSize();
    static DeviceOrientation ReadOrientation(Engine::Vector2 screenSize);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Vector2 _resolution;
    DeviceOrientation _orientation = DeviceOrientation::Unknown;
};

} // namespace Tavrik::UiService
