#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/weapons/AncientWeaponRuntimeContext.h"
#include "game/battle/weapons/IAncientWeaponRuntime.h"
#include "game/battle/weapons/views/WeaponViewLoads.h"
#include "game/platform/audio/IAudioService.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {

// What every weapon that waits on a cooldown shares: its id, the battle it reaches, and the cooldown
// timer that the HUD's ring shows and the cooldown cuts shorten.
class CooldownWeaponRuntime : public IAncientWeaponRuntime
{
public:
    static constexpr std::int32_t ParamCooldown = 1;

    std::int32_t WeaponId() const override { return _weaponId; }
    float CooldownRatio01() const override { return CooldownRatioOf(_cooldownTimer, _cooldown); }
    void ResetCooldown() override { _cooldownTimer = 0; }
    void ReduceCooldown(float seconds) override { _cooldownTimer = std::max(0.0f, _cooldownTimer - seconds); }

protected:
    CooldownWeaponRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context, float cooldown)
        : _weaponId(weaponId)
        , _context(context)
        , _cooldown(cooldown)
    {}

    static float Positive(float value, float fallback) { return value > 0 ? value : fallback; }
    // The parameter of that order at the weapon's level; the fallback where it has no positive value.
    float ParamOr(std::int32_t order, float fallback) const
    {
        return Positive(_context.GetUpgradeValue(_weaponId, order), fallback);
    }
    float EffectOr(std::string_view key, float fallback) const { return _context.GetEffect(_weaponId, key, fallback); }
    // The weapon's sound as it casts; none without an audio service.
    void PlayCastSound(std::string_view audioId) const
    {
        if (_context.Audio)
            _context.Audio->PlaySfx(std::string(audioId));
    }
    // Reads the cooldown (parameter 1), never below the shortest the weapon allows.
    void ReadCooldown(float fallback, float shortest)
    {
        _cooldown = std::max(ParamOr(ParamCooldown, fallback), shortest);
    }

    const std::int32_t _weaponId;
    const AncientWeaponRuntimeContext& _context;
    float _cooldown;
    float _cooldownTimer = 0;
};

// A cooldown weapon that shows a view of its own around the bunker. The view loads without keeping the
// runtime (WeaponViewLoads::LoadViewFor): one that arrives after the run has ended, or that lacks the
// view, is destroyed unseen. Self is the runtime, made by std::make_shared.
template <typename Self, typename View>
class ViewedWeaponRuntime : public CooldownWeaponRuntime, public std::enable_shared_from_this<Self>
{
public:
    ~ViewedWeaponRuntime() override { _lifetime.End(); }

    // Keeps a loaded view that carries a View while the run lasts, placed at the bunker.
    bool AcceptView(const Engine::Handle<Engine::SceneObject>& instance)
    {
        _viewLoading = false;
        if (_disposed || !instance)
            return false;
        auto view = instance->GetComponent<View>();
        if (!view)
            return false;
        _view = view;
        if (_context.Board)
            _view->Initialize(_context.Board->PlayerPosition());
        OnViewReady();
        return true;
    }
    bool HasView() const { return static_cast<bool>(_view); }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

protected:
    using CooldownWeaponRuntime::CooldownWeaponRuntime;

    // Called once the view is in place: a runtime that was already on before shows it now.
    virtual void OnViewReady() {}

    // Starts the view's load once per run; the run's start calls it.
    void LoadView(std::string_view address, std::string_view name)
    {
        _disposed = false;
        if (_viewLoading || _view)
            return;
        _viewLoading = true;
        WeaponViewLoads::LoadViewFor(this->weak_from_this(), _context.Catalog, std::string(address), std::string(name));
    }
    // Ends the run's view: a load still on its way is dropped when it arrives.
    void DisposeView()
    {
        _viewLoading = false;
        _disposed = true;
        if (_view)
            WeaponViewLoads::Release(_context.Catalog, _view->OwnerHandle());
        _view = {};
    }

    Engine::LifetimeToken _lifetime;
    Engine::Handle<View> _view;
    bool _viewLoading = false;
    // Set from the run's end until the next start: a hit inside a tick may have ended the run.
    bool _disposed = false;
};

} // namespace Quellmark
