#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/modes/IRunMode.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
class SpriteRenderer;
class Tilemap;
struct Sprite;
} // namespace Engine

namespace Quellmark {

class RandomSpriteTile;

// Dresses the arena's ground for the run: the ground is laid with the default tile, and when the
// battle scene starts, the tile of the selected stage (or of the Horde mode, or the Ark's own
// background, as the run's mode says) takes its place.
class StageBackgroundSelector final : public Engine::Component
{
public:
    static constexpr float ArkBackgroundRootPositionY = 4.0f;

    struct StageTile
    {
        std::int32_t StageId = 0;
        std::shared_ptr<RandomSpriteTile> Tile;
    };

    void SetTilemap(Engine::Handle<Engine::Tilemap> tilemap);
    // How far from the tilemap's origin the ground reaches.
    void SetGroundRadius(float radius) { _groundRadius = radius; }
    // Lays the default tile over every cell within the ground's radius.
    void SetDefaultTile(std::shared_ptr<RandomSpriteTile> tile);
    void AddStageTile(std::int32_t stageId, std::shared_ptr<RandomSpriteTile> tile);
    void SetHordeTile(std::shared_ptr<RandomSpriteTile> tile);
    void SetArkBackground(Engine::Handle<Engine::SceneObject> background, Engine::Handle<Engine::SceneObject> root);

    // The tile for a stage: the first entry of the stage with a tile, else the default.
    std::shared_ptr<RandomSpriteTile> TileForStage(std::int32_t stageId) const;
    // Swaps every cell of the default tile for the target's look.
    void Apply(const std::shared_ptr<RandomSpriteTile>& target);

protected:
    void Start() override;

private:
    Engine::Handle<Engine::Tilemap> _tilemap;
    std::shared_ptr<RandomSpriteTile> _defaultTile;
    std::vector<StageTile> _stageTiles;
    std::shared_ptr<RandomSpriteTile> _hordeTile;
    Engine::Handle<Engine::SceneObject> _arkBackground;
    Engine::Handle<Engine::SceneObject> _backgroundRoot;
    // The cells that the default tile covers.
    std::set<std::pair<int, int>> _defaultCells;
    float _groundRadius = 0.0f;
};

// A single sprite of the arena that takes the look of the stage, the Horde mode or the Ark mode when
// the battle scene starts; without a match it keeps its own.
class StageThemedSprite final : public Engine::Component
{
public:
    void SetRenderer(Engine::Handle<Engine::SpriteRenderer> renderer) { _renderer = std::move(renderer); }
    void AddStageSprite(std::int32_t stageId, std::shared_ptr<Engine::Sprite> sprite);
    void SetHordeSprite(std::shared_ptr<Engine::Sprite> sprite) { _hordeSprite = std::move(sprite); }
    void SetArkSprite(std::shared_ptr<Engine::Sprite> sprite) { _arkSprite = std::move(sprite); }

    std::shared_ptr<Engine::Sprite> SpriteFor(Contracts::RunBackground background, std::int32_t stageId) const;

protected:
    void Start() override;

private:
    struct StageSprite
    {
        std::int32_t StageId = 0;
        std::shared_ptr<Engine::Sprite> Sprite;
    };

    Engine::Handle<Engine::SpriteRenderer> _renderer;
    std::vector<StageSprite> _stageSprites;
    std::shared_ptr<Engine::Sprite> _hordeSprite;
    std::shared_ptr<Engine::Sprite> _arkSprite;
};

} // namespace Quellmark
