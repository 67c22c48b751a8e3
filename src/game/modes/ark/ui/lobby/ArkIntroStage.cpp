/*
 * Finds the intro's root and camera in the lobby scene by name, on demand, and lends out the
 * camera's picture. Acquire resolves the stage, switches the root on and takes the picture;
 * Release undoes this in reverse order but keeps the handles, so the next Acquire can skip the
 * search.
 */
#include "game/modes/ark/ui/lobby/ArkIntroStage.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark::Ui {

namespace {

// The stage's content is a template built under its root, so the camera stands a level or more below it.
Engine::Handle<Engine::SceneObject> FindDescendant(const Engine::Handle<Engine::SceneObject>& root,
                                                   std::string_view name)
{
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins. The root's own name is not tested, and the root must not be empty.
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
    {
        const auto child = root->Child(i);
        if (child->Name() == name)
            return child;
        if (auto deeper = FindDescendant(child, name))
            return deeper;
    }
    return {};
}

} // namespace

ArkIntroStage::ArkIntroStage() = default;
ArkIntroStage::~ArkIntroStage() = default;

bool ArkIntroStage::TryResolveStage()
{
    // If either handle has become empty, both are looked up again, so they stay a matching pair.
    if (_group && _camera)
        return true;
    _group = {};
    _camera = {};
    const auto* scene = Engine::SceneManager::Current().FindScene(LobbySceneName);
    if (!scene)
        return false;
    for (std::size_t i = 0; i < scene->RootCount() && !_group; ++i)
        if (const auto root = scene->Root(i); root && root->Name() == GroupObjectName)
            _group = root;
    if (!_group)
        return false;
    if (const auto cameraObject = FindDescendant(_group, CameraObjectName))
        _camera = cameraObject->GetComponent<Engine::Camera>();
    if (_camera)
        return true;
    // A root without its camera is forgotten, so that Release does not switch off a stage that was
    // never acquired.
    _group = {};
    return false;
}

std::shared_ptr<Engine::Texture> ArkIntroStage::Acquire()
{
    if (!TryResolveStage())
        return nullptr;
    // The camera sits below this root, so the root goes on before the picture is taken.
    _group->SetActive(true);
    return _picture.Take(_camera);
}

void ArkIntroStage::Release()
{
    _picture.Release();
    if (_group)
        _group->SetActive(false);
}

} // namespace Quellmark::Ui
