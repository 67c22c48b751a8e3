#include "game/battle/weapons/views/WeaponBeam.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Quellmark {

void WeaponBeam::Bind(Engine::Handle<Engine::SceneObject> pivot, Engine::Handle<Engine::SceneObject> beam)
{
    _pivot = std::move(pivot);
    _beam = std::move(beam);
    if (_pivot)
        _baseScale = _pivot->Transform().LocalScale();
    _particles.clear();
    if (_beam)
    {
        _particles = _beam->GetComponentsInChildren<Engine::ParticleSystem>(true);
        _beam->SetActive(false);
    }
}

void WeaponBeam::ResetAim()
{
    if (_pivot)
        _pivot->Transform().SetLocalRotation(0);
}

bool WeaponBeam::IsShown() const
{
    return _beam && _beam->IsActiveSelf();
}

void WeaponBeam::Show(bool show)
{
    if (!_beam)
        return;
    if (_beam->IsActiveSelf() != show)
        _beam->SetActive(show);
    for (const auto& particles : _particles)
    {
        if (!particles)
            continue;
        if (show)
            particles->Play(true);
        else
            particles->StopAndClear(true);
    }
}

void WeaponBeam::Aim(float angleDegrees, float width)
{
    if (!_pivot)
        return;
    _pivot->Transform().SetLocalRotation(angleDegrees);
    _pivot->Transform().SetLocalScale({_baseScale.X, std::max(width, 0.01f) * _baseScale.Y});
}

void WeaponBeam::PlaceAt(Engine::Vector2 localPosition)
{
    if (_pivot)
        _pivot->Transform().SetLocalPosition({localPosition.X, localPosition.Y, 0});
}

} // namespace Quellmark
