#pragma once

#include "engine/scene/Handle.h"
#include "game/modes/ark/ui/lobby/ArkStagePicture.h"

#include <memory>
#include <string_view>

namespace Engine {
class Camera;
class SceneObject;
class Texture;
} // namespace Engine

namespace Quellmark::Ui {

// The scene behind the Ark intro: a root of the lobby scene whose camera draws into a texture that the
// Ark lobby shows. Acquiring switches the root on and takes its picture; releasing gives the picture
// back and switches the root off. Without the scene, its root or its camera there is no picture.
class ArkIntroStage final
{
public:
    static constexpr std::string_view LobbySceneName = "LobbyScene";
    static constexpr std::string_view GroupObjectName = "Group_Ark";
    static constexpr std::string_view CameraObjectName = "ArkCamera";
    // The lobby's intro picture is shown 1440 units square.
    static constexpr float ShownUnits = 1440;

    ArkIntroStage();
    ~ArkIntroStage();

    // The same texture while acquired; null without the stage.
    std::shared_ptr<Engine::Texture> Acquire();
    bool TryResolveStage();
    void Release();

private:
    Engine::Handle<Engine::SceneObject> _group;
    Engine::Handle<Engine::Camera> _camera;
    ArkStagePicture _picture{ShownUnits};
};

} // namespace Quellmark::Ui
