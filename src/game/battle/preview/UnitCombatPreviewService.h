#pragma once

#include "engine/scene/Handle.h"
#include "game/contracts/lobby/IUnitCombatPreviewService.h"

#include <memory>

namespace Engine {
class AssetCatalog;
class SceneObject;
} // namespace Engine

namespace Quellmark {

class UnitCombatPreviewDriver;
class UnitCombatPreviewStageView;

// Opens the preview of one unit: loads the stage, makes the texture that its camera draws into, and
// has the driver build the unit's world on it. One preview at a time; closing raises a generation that
// makes an opening still in flight give up and release the stage it receives.
class UnitCombatPreviewService final : public Contracts::IUnitCombatPreviewService,
                                       public std::enable_shared_from_this<UnitCombatPreviewService>
{
public:
    static constexpr int RenderTextureWidth = 1200;
    static constexpr int RenderTextureHeight = 695;
    static constexpr int RenderTextureDepthBits = 24;

    // Without a catalog no stage loads and every opening gives none.
    UnitCombatPreviewService(std::shared_ptr<UnitCombatPreviewDriver> driver,
                             std::shared_ptr<Engine::AssetCatalog> catalog);
    ~UnitCombatPreviewService() override;

    bool IsSupported(std::int32_t unitConfigId) const override;
    Engine::Task<std::shared_ptr<Engine::RenderTarget>>
    OpenPreviewAsync(std::int32_t unitConfigId, Engine::CancellationToken cancellation) override;
    void SetPaused(bool paused) override;
    void ClosePreview() override;

    std::int32_t OpenUnitConfigId() const { return _openUnitConfigId; }
    const Engine::Handle<UnitCombatPreviewStageView>& StageView() const { return _stageView; }
    const UnitCombatPreviewDriver& Driver() const { return *_driver; }

private:
    Engine::Task<Engine::Handle<Engine::SceneObject>> InstantiateStageAsync(Engine::CancellationToken cancellation);
    void ReleaseStage(const Engine::Handle<Engine::SceneObject>& instance) const;

    std::shared_ptr<UnitCombatPreviewDriver> _driver;
    std::shared_ptr<Engine::AssetCatalog> _catalog;
    Engine::Handle<Engine::SceneObject> _stageInstance;
    Engine::Handle<UnitCombatPreviewStageView> _stageView;
    bool _driverRunning = false;
    std::shared_ptr<Engine::RenderTarget> _renderTexture;
    std::int32_t _openUnitConfigId = 0;
    std::int32_t _generation = 0;
};

} // namespace Quellmark
