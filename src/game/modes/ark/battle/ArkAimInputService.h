#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkBattleServices.h"

#include <memory>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Quellmark {
class GameSessionModel;
namespace Contracts {
class IBattleArena;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

class ArkAimIndicatorView;

// Reads the pointer every frame of an Ark run: held on the board, away from the bunker, it steers the
// bunker's gun towards itself and shows the aim marker; let go, the gun chooses its targets again. A
// press that starts over the interface never aims until it is let go.
class ArkAimInputService final : public Contracts::IArkAimInputService,
                                 public std::enable_shared_from_this<ArkAimInputService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkAimInputService> Declared{"Quellmark.Modes",
                                                                                    "ArkAimInputService"};
    static constexpr float MinAimDistanceWorld = 0.35f;
    static constexpr float DirectionLerp = 0.5f;
    static constexpr float MinIndicatorLength = 1.0f;
    static constexpr std::string_view MarkerAddress = "Prefabs/Ark_AimIndicator";
    static constexpr std::string_view LogTag = "[Ark]";

    ArkAimInputService(const Contracts::IArkSessionState& session, Contracts::IArkBunkerAttackService& weapon,
                       GameSessionModel& gameSession, Contracts::IBattleArena& arena);

    void Start() override;
    void Stop() override;
    void Update(float deltaTime) override;

    bool IsAiming() const { return _aiming; }
    Engine::Vector2 AimDirection() const { return _direction; }
    // The marker once loaded; tests hand one in.
    void SetMarker(Engine::Handle<ArkAimIndicatorView> marker) { _marker = std::move(marker); }
    Engine::Handle<ArkAimIndicatorView> Marker() const { return _marker; }

private:
    void AimAt(Engine::Vector2 worldPoint);
    void ReleaseAim(bool immediately);
    Engine::Task<> LoadMarkerAsync();

    const Contracts::IArkSessionState& _session;
    Contracts::IArkBunkerAttackService& _weapon;
    GameSessionModel& _gameSession;
    Contracts::IBattleArena& _arena;
    Engine::Handle<ArkAimIndicatorView> _marker;
    Engine::Vector2 _direction;
    bool _isRunning = false;
    bool _aiming = false;
    bool _pressBlocked = false;
    bool _loading = false;
};

} // namespace Quellmark::Modes
