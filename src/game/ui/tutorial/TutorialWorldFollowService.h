#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Rect.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"

#include <map>
#include <set>

namespace Engine {
class Camera;
}
namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

class CameraController;

namespace Contracts {
class ITutorialTargetRegistry;
}

// Keeps an invisible placeholder over each attached world object, every frame after layout, and
// registers it as the tutorial target of the object's id. The placeholder covers all that the object
// draws, so that a highlight around it shows the whole boss and not only the point it stands on; it is
// 120 x 120 at the least, and centred on the object's position when the object draws nothing.
//
// With the battle camera, a target counts as on screen only on the board that the HUD leaves open and
// only once all that it draws lies there: a boss under the top bar or behind an open panel is not seen.
class TutorialWorldFollowService final : public Contracts::ITutorialWorldFollowService
{
public:
    // Without the battle camera, on screen is the whole of the world camera's view.
    TutorialWorldFollowService(Contracts::ITutorialTargetRegistry& targets, Tavrik::Services::ITickService& tick,
                               const CameraController* battleCamera = nullptr);
    ~TutorialWorldFollowService() override;

    // The canvas that holds the placeholders, and the world's camera (the main camera when none).
    void SetContext(Engine::Handle<Engine::Ui::RectTransform> canvasRoot, Engine::Camera* worldCamera);
    void Dispose();

    void Attach(std::string targetId, Engine::Handle<Engine::SceneObject> worldTarget) override;
    void Detach(std::string_view targetId) override;
    void DetachAll() override;
    bool IsTargetVisibleInCamera(std::string_view targetId, float margin) const override;
    bool WasEverAttached(std::string_view targetId) const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    static constexpr float MinimumPlaceholderSize = 120.0f;

    struct Entry
    {
        Engine::Handle<Engine::Ui::RectTransform> Placeholder;
        Engine::Handle<Engine::SceneObject> WorldTarget;
    };

    Engine::Camera* CameraOf() const;
    Engine::Rect OnScreenRectOf(const Engine::Camera& camera) const;
    void UpdateEntry(const Entry& entry) const;
    void OnLateUpdate(float deltaTime);

    Engine::LifetimeToken _lifetime;
    Contracts::ITutorialTargetRegistry& _targets;
    Tavrik::Services::ITickService& _tick;
    const CameraController* _battleCamera;
    std::map<std::string, Entry, std::less<>> _entries;
    std::set<std::string, std::less<>> _everAttached;
    Engine::Handle<Engine::Ui::RectTransform> _canvasRoot;
    Engine::Camera* _worldCamera = nullptr;
    bool _subscribed = false;
};

} // namespace Quellmark
