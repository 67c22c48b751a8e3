#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Quellmark {

class CameraController;
class EnemyFacade;

// Limits the units' target candidates to the enemies the battle camera shows, with a small margin,
// rebuilt once a frame and shared by every unit in it. Without a camera everything counts as shown.
class OnscreenEnemyFilter final
{
public:
    using EnemyList = std::vector<Engine::Handle<EnemyFacade>>;

    static constexpr float OnscreenMargin = 0.5f;

    explicit OnscreenEnemyFilter(const CameraController* camera);

    // `places`, where given, holds where each listed enemy stands, the floats its place reads (see
    // IEnemySpawnerService::KeptPlaces), and spares reading each enemy.
    void Rebuild(const EnemyList& enemies, const std::vector<Engine::Vector2>* places);
    // The left and bottom edges are inside, the right and top edges outside.
    bool IsOnscreen(Engine::Vector2 position) const;
    const EnemyList& ResolveTargetCandidates(const EnemyList& allEnemies) const;

private:
    const CameraController* _camera;
    EnemyList _onscreen;
    Engine::Rect _view;
};

} // namespace Quellmark
