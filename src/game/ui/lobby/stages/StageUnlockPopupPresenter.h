#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/stages/StageUnlockPopupView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {
class AssetCatalog;
}

namespace Quellmark {
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// Which stage opened and where its button sits on screen, in pixels: its centre and its size.
struct StageUnlockPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<StageUnlockPopupData> Declared{"Quellmark.Ui",
                                                                                      "StageUnlockPopupData"};
    std::int32_t UnlockedStageId = 0;
    Engine::Vector2 TargetScreenPosition;
    Engine::Vector2 TargetScreenSize;
};

// The moment a new stage opens: its cell shows locked, the lock breaks, the cell turns open, then flies
// and shrinks onto the stage button and the popup closes itself. Closing it early stops the show at its
// next wait and gives the cell back.
class StageUnlockPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<StageUnlockPopupView, StageUnlockPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageUnlockPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "StageUnlockPopupPresenter"};
    // A template's catalog address is its path under the templates; the cell lies with the stage screens'.
    static constexpr std::string_view CellPrefabAddress = "lobby/StageSelectCellUnlock";
    static constexpr float DefaultIntroDelaySeconds = 0.5f;
    static constexpr float DefaultFlyDurationSeconds = 0.6f;

    StageUnlockPopupPresenter() = default;
    StageUnlockPopupPresenter(const StageUnlockPopupPresenter& other);

    void SetIntroDelaySeconds(float seconds) { _introDelaySeconds = seconds; }
    void SetFlyDurationSeconds(float seconds) { _flyDurationSeconds = seconds; }
    Engine::Task<> CinematicTask() const { return _cinematic; }
    // The end scale of the flight: the cell shrunk until it fits the target on its limiting side.
    static float EndScaleFor(Engine::Vector2 cellSize, Engine::Vector2 targetSize);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    Engine::Task<> PlayCinematicAsync(Engine::CancellationToken token);
    Engine::Task<bool> CreateAndBindCellAsync(Engine::CancellationToken token);
    Engine::Task<> FlyToTargetAsync(Engine::CancellationToken token);

    std::shared_ptr<Contracts::IStageService> _stages;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Engine::AssetCatalog> _catalog;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::optional<Engine::CancellationSource> _cancellation;
    Engine::Handle<Engine::SceneObject> _cellInstance;
    Engine::Task<> _cinematic;
    float _introDelaySeconds = DefaultIntroDelaySeconds;
    float _flyDurationSeconds = DefaultFlyDurationSeconds;
};

} // namespace Quellmark::Ui
