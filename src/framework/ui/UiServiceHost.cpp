/*
 * Once an update, reads the UI's display size, derives an orientation from its proportions and
 * raises the service's events for whichever differs from the stored reading. Awake stores the
 * first reading without raising anything, so listeners hear only of later changes. Observe takes
 * its readings as arguments, so it can be driven without a display.
 */
#include "framework/ui/UiServiceHost.h"

#include "engine/ui/UiSystem.h"
#include "framework/ui/Approximately.h"
#include "framework/ui/UiService.h"

namespace Tavrik::UiService {

void UiServiceHost::Observe(Engine::Vector2 screenSize, DeviceOrientation orientation)
{
    if (!Approximately(screenSize.X, _resolution.X) || !Approximately(screenSize.Y, _resolution.Y))
    {
        // The new value is stored before the event goes out, so a listener that calls Observe
        // again with the same size finds no change.
        const auto previous = _resolution;
        _resolution = screenSize;
        UiService::OnResolutionChanged().InvokeLoggingFailures("UiService.OnResolutionChanged", previous, screenSize);
    }
    // A skipped reading also leaves the stored orientation alone: Portrait, FaceUp, Portrait
    // raises no event at all.
    if (orientation == DeviceOrientation::Unknown || orientation == DeviceOrientation::FaceUp ||
        orientation == DeviceOrientation::FaceDown || orientation == _orientation)
        return;
    const auto previous = _orientation;
    _orientation = orientation;
    UiService::OnOrientationChanged().InvokeLoggingFailures("UiService.OnOrientationChanged", previous, orientation);
}

Engine::Vector2 UiServiceHost::ReadScreenSize()
{
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui)
        return {};
    const auto display = ui->DisplaySize();
    return {static_cast<float>(display.Width), static_cast<float>(display.Height)};
}

DeviceOrientation UiServiceHost::ReadOrientation(Engine::Vector2 screenSize)
{
    // Without a UI system the size is zero, which becomes Unknown here and which Observe then
    // ignores.
    if (screenSize.X <= 0 || screenSize.Y <= 0)
        return DeviceOrientation::Unknown;
    // A square display counts as portrait; 1920 by 1080 gives LandscapeLeft.
    return screenSize.Y >= screenSize.X ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

void UiServiceHost::Awake()
{
    _resolution = ReadScreenSize();
    _orientation = ReadOrientation(_resolution);
}

void UiServiceHost::Update()
{
    const auto size = ReadScreenSize();
    Observe(size, ReadOrientation(size));
}

} // namespace Tavrik::UiService
