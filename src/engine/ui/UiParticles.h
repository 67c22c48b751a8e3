#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class ParticleSystem;
}

namespace Engine::Ui {

// Draws the particle system of its object in the UI's pass, in canvas units, between the graphics
// around it and faded by the groups above it. The system then runs on real time, as the UI does, and
// the world's cameras leave it alone. It catches no taps.
class UiParticles final : public Graphic
{
public:
    UiParticles();
    UiParticles(const UiParticles&) = default;

    void Draw(UiDrawContext& context) override;

protected:
    void Awake() override;

private:
    Handle<ParticleSystem> _system;
};

} // namespace Engine::Ui
