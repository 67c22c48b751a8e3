#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IUnitTapInfoService.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {
class CameraController;
class IUnitService;
class SpriteHandleScope;
namespace Contracts {
class IRunModes;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// A tap on a unit standing on the board opens its info popup; a tap on the empty board, or on the HUD
// away from the unit buttons and the popup, closes a popup that this service opened. It leaves alone a
// popup that only the unit panel opened. Only runs whose mode allows it have board taps.
class UnitTapInfoService final : public Contracts::IUnitTapInfoService,
                                 public std::enable_shared_from_this<UnitTapInfoService>
{
public:
    static constexpr float TapRadiusWorld = 0.6f;

    UnitTapInfoService(std::shared_ptr<IUnitService> unitService, std::shared_ptr<Contracts::IRunModes> modes,
                       std::shared_ptr<IGameSessionModel> gameSession, CameraController* cameraController);
    ~UnitTapInfoService() override;

    void Start() override;
    void Stop() override;
    void Update(float deltaTime) override;

    bool IsRunning() const { return _isRunning; }
    bool OwnsPopup() const { return _ownsPopupClose; }

private:
    void ResolveServices();
    std::optional<Engine::Vector2> ScreenToWorld(Engine::Vector2 canvasPoint) const;
    bool IsBoardHit(Engine::Vector2 canvasPoint, bool* keepsPopup) const;
    Engine::Task<> OpenPopupAsync(std::int32_t unitConfigId, Engine::CancellationToken token);
    void ClosePopup();

    std::shared_ptr<IUnitService> _unitService;
    std::shared_ptr<Contracts::IRunModes> _modes;
    std::shared_ptr<IGameSessionModel> _gameSession;
    CameraController* _cameraController;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::shared_ptr<IUnitStatsResolver> _statsResolver;
    bool _servicesResolved = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::optional<Engine::CancellationSource> _cts;
    bool _isRunning = false;
    bool _ownsPopupClose = false;
};

} // namespace Quellmark::Ui
