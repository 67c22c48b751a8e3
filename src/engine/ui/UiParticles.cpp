/*
 * Hands the particles of a system on the same object to the UI's mesh drawing. Awake looks the
 * system up and takes it out of world drawing; Draw then turns its live particles into quads.
 */
#include "engine/ui/UiParticles.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

UiParticles::UiParticles()
{
    SetInputTarget(false);
}

void UiParticles::Awake()
{
    _system = Owner().GetComponent<ParticleSystem>();
    if (!_system)
        return;
    _system->Settings().UnscaledTime = true;
    _system->SetDrawsInWorld(false);
}

void UiParticles::Draw(UiDrawContext& context)
{
    auto* system = _system.TryGet();
    if (!system || system->ParticleCount() == 0)
        return;
    Engine::Color tint = Color();
    // A colour alpha of 0.5 under groups at 0.5 tints with 0.25.
    tint.A *= context.Alpha;
    auto& mesh = context.Mesh;
    // Quads left by an earlier draw must go first.
    mesh.Clear();
    system->AppendQuads(mesh, system->QuadSpace(Owner().Transform().LocalToWorld()), tint);
    DrawStyle style;
    style.Blend = system->BlendMode();
    style.Material = system->Material();
    style.Values = system->Values();
    const auto& sprite = system->Sprite();
    context.Renderer.DrawMesh(sprite ? sprite->Page.get() : nullptr, mesh, style, context.Key);
}

} // namespace Engine::Ui
