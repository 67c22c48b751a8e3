#include "game/battle/units/OnscreenEnemyFilter.h"

#include "game/battle/board/CameraController.h"
#include "game/battle/enemies/EnemyFacade.h"

namespace Quellmark {

OnscreenEnemyFilter::OnscreenEnemyFilter(const CameraController* camera)
    : _camera(camera)
{}

void OnscreenEnemyFilter::Rebuild(const EnemyList& enemies, const std::vector<Engine::Vector2>* places)
{
    if (!_camera)
        return;
    _view = _camera->ComputeViewportWorldRect(OnscreenMargin);
    _onscreen.clear();
    if (places)
    {
        // A place kept as not a number is nowhere on screen, and an enemy whose object has gone since
        // is passed over as below.
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (IsOnscreen((*places)[i]) && enemies[i].TryGet())
                _onscreen.push_back(enemies[i]);
        return;
    }
    for (const auto& enemy : enemies)
        if (const auto* live = enemy.TryGet(); live && IsOnscreen(live->Position()))
            _onscreen.push_back(enemy);
}

bool OnscreenEnemyFilter::IsOnscreen(Engine::Vector2 position) const
{
    if (!_camera)
        return true;
    return position.X >= _view.X && position.X < _view.XMax() && position.Y >= _view.Y && position.Y < _view.YMax();
}

const OnscreenEnemyFilter::EnemyList& OnscreenEnemyFilter::ResolveTargetCandidates(const EnemyList& allEnemies) const
{
    return _camera ? _onscreen : allEnemies;
}

} // namespace Quellmark
