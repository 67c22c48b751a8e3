/*
 * Chooses the look of the ground and of single sprites from the run's background and the selected
 * stage. The selector first lays the default tile and remembers the cells it covered; Start later
 * repaints exactly those cells, or swaps the tilemap for the Ark background. The tilemap and the
 * ground radius therefore have to be set before the default tile, and the stage, Horde and Ark
 * choices before Start. StageThemedSprite makes a similar choice for one renderer.
 */
#include "game/battle/board/StageBackgroundSelector.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/RandomSpriteTile.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/modes/RunModeRegistry.h"

#include <cmath>

namespace Quellmark {
namespace {

template <typename T>
T* TryResolvePointer()
{
    // An unbound service becomes null. The raw pointer does not keep the service alive, so it is
    // used at once and not stored.
    auto found = Tavrik::Services::MainInstaller::TryResolve<T>();
    return found ? found->get() : nullptr;
}

Contracts::RunBackground RunBackground()
{
    return Contracts::CurrentRunRules().Background;
}

// The selected stage, or none while no stage service is bound.
std::optional<std::int32_t> SelectedStage()
{
    const auto* stages = TryResolvePointer<Contracts::IStageService>();
    return stages ? std::optional<std::int32_t>(stages->SelectedStageId()) : std::nullopt;
}

} // namespace

void StageBackgroundSelector::SetTilemap(Engine::Handle<Engine::Tilemap> tilemap)
{
    _tilemap = std::move(tilemap);
}

void StageBackgroundSelector::SetDefaultTile(std::shared_ptr<RandomSpriteTile> tile)
{
    const float radius = _groundRadius;
    _defaultTile = std::move(tile);
    Engine::Tilemap* tilemap = _tilemap.TryGet();
    if (!tilemap || !_defaultTile)
        return;
    const Engine::Vector2 cell = tilemap->CellSize();
    const int reachX = static_cast<int>(std::ceil(radius / cell.X));
    const int reachY = static_cast<int>(std::ceil(radius / cell.Y));
    // Cell centres lie half a cell off the origin, so the range starts one cell further on the
    // negative side to stay symmetric. Radius 5 with cells of 2 gives a reach of 3, indices -4 to
    // 3 and centres from -7 to 7.
    for (int y = -reachY - 1; y <= reachY; ++y)
        for (int x = -reachX - 1; x <= reachX; ++x)
        {
            const float cx = (static_cast<float>(x) + 0.5f) * cell.X;
            const float cy = (static_cast<float>(y) + 0.5f) * cell.Y;
            // The centre decides: a cell whose centre lies on the radius is laid, even though part
            // of it sticks out.
            if (cx * cx + cy * cy > radius * radius)
                continue;
            tilemap->SetTile(x, y, _defaultTile->SpriteAt(x, y));
            // Apply repaints only the cells recorded here.
            _defaultCells.insert({x, y});
        }
}

void StageBackgroundSelector::AddStageTile(std::int32_t stageId, std::shared_ptr<RandomSpriteTile> tile)
{
    _stageTiles.push_back({stageId, std::move(tile)});
}

void StageBackgroundSelector::SetHordeTile(std::shared_ptr<RandomSpriteTile> tile)
{
    _hordeTile = std::move(tile);
}

void StageBackgroundSelector::SetArkBackground(Engine::Handle<Engine::SceneObject> background,
                                               Engine::Handle<Engine::SceneObject> root)
{
    _arkBackground = std::move(background);
    _backgroundRoot = std::move(root);
}

std::shared_ptr<RandomSpriteTile> StageBackgroundSelector::TileForStage(std::int32_t stageId) const
{
    // An entry without a tile is passed over, so a later entry for the same stage can still match.
    for (const auto& entry : _stageTiles)
        if (entry.StageId == stageId && entry.Tile)
            return entry.Tile;
    return _defaultTile;
}

void StageBackgroundSelector::Apply(const std::shared_ptr<RandomSpriteTile>& target)
{
    Engine::Tilemap* tilemap = _tilemap.TryGet();
    if (!tilemap || !target || target == _defaultTile)
        return;
    // Each cell hashes its own coordinates again, so the new ground varies from cell to cell as
    // well.
    for (const auto& [x, y] : _defaultCells)
        tilemap->SetTile(x, y, target->SpriteAt(x, y));
}

void StageBackgroundSelector::Start()
{
    const auto background = RunBackground();
    // Without a background object an Ark run goes on to the stage choice below.
    if (_arkBackground && background == Contracts::RunBackground::Ark)
    {
        _arkBackground->SetActive(true);
        // The tilemap is switched off so that the default ground does not draw along with the Ark
        // background.
        if (Engine::Tilemap* tilemap = _tilemap.TryGet())
            tilemap->SetEnabled(false);
        if (_backgroundRoot)
        {
            Engine::Vector3 local = _backgroundRoot->Transform().LocalPosition();
            local.Y = ArkBackgroundRootPositionY;
            _backgroundRoot->Transform().SetLocalPosition(local);
        }
        return;
    }
    if (!_tilemap || !_defaultTile)
        return;
    std::shared_ptr<RandomSpriteTile> target;
    if (_hordeTile && background == Contracts::RunBackground::Horde)
        target = _hordeTile;
    else if (const auto stage = SelectedStage(); stage && !_stageTiles.empty())
        target = TileForStage(*stage);
    if (target && target != _defaultTile)
        Apply(target);
}

void StageThemedSprite::AddStageSprite(std::int32_t stageId, std::shared_ptr<Engine::Sprite> sprite)
{
    _stageSprites.push_back({stageId, std::move(sprite)});
}

std::shared_ptr<Engine::Sprite> StageThemedSprite::SpriteFor(Contracts::RunBackground background,
                                                             std::int32_t stageId) const
{
    // The mode's sprite wins over the stage's; a mode whose sprite was not set falls through to
    // the stage entries.
    if (_arkSprite && background == Contracts::RunBackground::Ark)
        return _arkSprite;
    if (_hordeSprite && background == Contracts::RunBackground::Horde)
        return _hordeSprite;
    for (const auto& entry : _stageSprites)
        if (entry.StageId == stageId && entry.Sprite)
            return entry.Sprite;
    return nullptr;
}

void StageThemedSprite::Start()
{
    Engine::SpriteRenderer* renderer = _renderer.TryGet();
    if (!renderer)
        return;
    const auto stage = SelectedStage();
    // Without a stage service the lookup uses stage 0, while the Ark and Horde sprites still
    // apply.
    if (auto sprite = SpriteFor(RunBackground(), stage.value_or(0)))
        renderer->SetSprite(std::move(sprite));
}

} // namespace Quellmark
