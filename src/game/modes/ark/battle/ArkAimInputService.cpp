/*
 * Turns the pointer into a manual aim for the bunker's gun, frame by frame. Update either passes
 * the pointer's world point to AimAt, which smooths the direction and hands it to the weapon and
 * the marker, or calls ReleaseAim to give the gun back. The marker is loaded asynchronously from
 * Start, and aiming works without it. `_aiming` links the two paths: it tells the first contact
 * from a held drag, and tells a release whether there is an aim to clear.
 */
#include "game/modes/ark/battle/ArkAimInputService.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/battle/IBattleArena.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/battle/ArkAimIndicatorView.h"
#include "game/platform/assets/SafeAddressableLoader.h"

#include <algorithm>

namespace Quellmark::Modes {

ArkAimInputService::ArkAimInputService(const Contracts::IArkSessionState& session,
                                       Contracts::IArkBunkerAttackService& weapon, GameSessionModel& gameSession,
                                       Contracts::IBattleArena& arena)
    : _session(session)
    , _weapon(weapon)
    , _gameSession(gameSession)
    , _arena(arena)
{}

void ArkAimInputService::Start()
{
    _isRunning = true;
    _aiming = false;
    _pressBlocked = false;
    if (!_marker && !_loading)
        LoadMarkerAsync();
}

void ArkAimInputService::Stop()
{
    _isRunning = false;
    ReleaseAim(true);
}

Engine::Task<> ArkAimInputService::LoadMarkerAsync()
{
    // With no catalog or an unregistered key the load ends before `_loading` is set, so a later
    // Start tries again.
    auto access = Tavrik::Services::MainInstaller::TryResolve<IAssetCatalogAccess>();
    auto catalog = access && *access ? (*access)->Catalog() : nullptr;
    if (!catalog || !SafeAddressableLoader::IsKeyRegistered<Engine::Template>(*catalog, MarkerAddress))
        co_return;
    // Set before the await, so that a Start during the load does not begin a second one.
    _loading = true;
    try
    {
        auto instance = co_await catalog->InstantiateAsync(std::string(MarkerAddress));
        // During the await the run may have stopped or SetMarker may have supplied a marker; the
        // new instance is then destroyed.
        if (instance && _isRunning && !_marker)
        {
            _marker = instance->GetComponent<ArkAimIndicatorView>();
            if (!_marker)
                instance->Destroy();
        }
        else if (instance)
            instance->Destroy();
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error("[Ark] 조준 표시를 불러오지 못했습니다: {}", error.what());
    }
    _loading = false;
}

void ArkAimInputService::Update(float)
{
    if (!_isRunning || !_session.IsActive())
        return;
    const auto pointer = _arena.ReadPointer();
    if (_gameSession.Player().IsAlive.Value() && pointer.IsPressed)
    {
        // Decided only on the frame the press begins, so dragging off the interface does not start
        // an aim.
        if (pointer.PressedThisFrame)
            _pressBlocked = pointer.IsOverUi;
        if (_pressBlocked)
            return;
        if (pointer.WorldPosition)
            AimAt(*pointer.WorldPosition);
        return;
    }
    // A dead player with the pointer still down also gets here, and the block then lasts until the
    // pointer is let go.
    if (!pointer.IsPressed)
        _pressBlocked = false;
    ReleaseAim(false);
}

void ArkAimInputService::AimAt(Engine::Vector2 worldPoint)
{
    const auto bunker = _arena.BunkerPosition();
    const auto offset = worldPoint - bunker;
    // A press on or beside the bunker keeps the aim it had.
    if (offset.SqrLength() < MinAimDistanceWorld * MinAimDistanceWorld)
        return;
    const auto target = offset.Normalized();
    const bool firstAim = !_aiming;
    // The first contact takes the target direction at once; later calls go halfway. From (1, 0)
    // towards (0, 1) the sum is (0.5, 0.5), normalized to about (0.71, 0.71).
    _direction = firstAim ? target : (_direction + (target - _direction) * DirectionLerp).Normalized();
    _aiming = true;
    _weapon.SetManualAimDirection(_direction);
    if (!_marker)
        return;
    if (firstAim)
        _marker->Show(bunker, _direction, std::max(MinIndicatorLength, _weapon.Range()));
    else
        _marker->UpdateAim(bunker, _direction);
}

void ArkAimInputService::ReleaseAim(bool immediately)
{
    if (_aiming)
    {
        _aiming = false;
        _weapon.ClearManualAim();
        if (_marker)
        {
            if (immediately)
                _marker->HideImmediate();
            else
                _marker->Hide();
        }
        return;
    }
    // A stop also hides the marker at once when no aim is held, for example after an earlier
    // release went through Hide.
    if (immediately && _marker)
        _marker->HideImmediate();
}

} // namespace Quellmark::Modes
