#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct Sprite;

// A value drawn evenly between Min and Max for each particle (or each play); equal ends give a constant.
struct FloatRange
{
    float Min = 0;
    float Max = 0;
};

// A colour drawn between two colours, channel by channel along one random fraction.
struct ColorRange
{
    Color Min = Color::White();
    Color Max = Color::White();
};

// Particles emitted at once, `Time` seconds into each pass.
struct ParticleBurst
{
    float Time = 0;
    int Count = 0;
};

enum class SimulationSpace
{
    // Particles stay placed relative to the system's object and move, turn and scale with it.
    Local,
    // Particles are laid in the world where they are born, at the object's scale then, and stay there.
    World,
};

// How a particle system emits and how its particles live.
struct ParticleSettings
{
    // One pass of emission; a looping system starts the next pass at once.
    float Duration = 1;
    bool Loop = true;
    // Drawn once each time the system plays.
    FloatRange StartDelay{0, 0};
    FloatRange StartLifetime{1, 1};
    FloatRange StartSpeed{1, 1};
    FloatRange StartSize{0.2f, 0.2f};
    ColorRange StartColor;
    FloatRange StartRotation{0, 0};
    // Turning speed in degrees a second.
    FloatRange AngularSpeed{0, 0};
    Vector2 Gravity{0, 0};
    // Particles a second while emitting.
    float EmissionRate = 10;
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 200;
    // Particles are born inside this circle and fly off within `Spread` degrees around `Direction`.
    float ShapeRadius = 0;
    float Direction = 90;
    float Spread = 360;
    // Size and colour over a particle's life: multiplied from 1 (and white) at birth to these at death.
    float EndSize = 1;
    Color EndColor = Color::White();
    SimulationSpace Space = SimulationSpace::Local;
    bool PlayOnEnable = true;
    bool UnscaledTime = false;
};

// A CPU particle system. Its object's children may carry systems of their own, which form a tree with
// it: each control can reach the whole tree or the system alone. It plays when it is enabled (unless
// told not to), emits for its duration after its start delay, and its particles live out their
// lifetimes after it stops emitting. Switching it off clears it; on again, it starts over. Particles
// are drawn as sprites through the batching renderer, additively unless set otherwise; its storage
// is sized once, so a warm system does not allocate.
class ParticleSystem final : public Renderable, public IAnimated
{
public:
    ParticleSystem() = default;
    // With its settings from the start, so that it plays by them when it is added to an active object.
    explicit ParticleSystem(ParticleSettings settings)
        : _settings(std::move(settings))
    {}
    ParticleSystem(const ParticleSystem& other);

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { _sprite = std::move(sprite); }
    Engine::BlendMode BlendMode() const { return _blend; }
    void SetBlendMode(Engine::BlendMode blend) { _blend = blend; }
    // The material its particles are shaded with, and this system's own values of it.
    MaterialKind Material() const { return _material; }
    void SetMaterial(MaterialKind material) { _material = material; }
    const MaterialValues& Values() const { return _values; }
    void SetValues(const MaterialValues& values) { _values = values; }
    void ClearValues() { _values = {}; }
    // False for a system that the UI draws in its own pass, which the world's cameras then skip.
    bool DrawsInWorld() const { return _drawsInWorld; }
    void SetDrawsInWorld(bool draws) { _drawsInWorld = draws; }
    // The random sequence of the next play; systems given none take theirs from SeedAll's sequence.
    void SetRandomSeed(std::uint32_t seed) { _seed = seed; }
    // Starts the shared sequence of seeds over from `seed`, so that a run can be repeated.
    static void SeedAll(std::uint64_t seed);

    // Starts (or restarts) emission from the beginning of the first pass, keeping living particles.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lifetimes.
    void StopEmitting(bool withChildren = true);
    void StopAndClear(bool withChildren = true);
    // Removes every particle; emission goes on.
    void Clear(bool withChildren = true);

    // Emitting, or waiting for its start delay.
    bool IsEmitting() const { return _emitting; }
    // Emitting or with particles still alive.
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return _particles.size(); }
    // Seconds into the current pass.
    float PassTime() const { return _passTime; }

    // Appends the particles as quads placed by `transform` (the object's placement, or the identity
    // in world space), tinted by `tint`; for whoever draws them, the camera or the UI.
    void AppendQuads(MeshBuilder& mesh, const Affine2D& transform, Color tint = Color::White()) const;
    // Where the particles' quads are placed from when the object sits at `world`.
    Affine2D QuadSpace(const Affine2D& world) const;

    std::optional<Rect> WorldBounds(const Affine2D& world) const override;
    void Draw(const DrawContext& context) override;
    void Advance(float deltaTime, float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle
    {
        Vector2 Position;
        Vector2 Velocity;
        float Age = 0;
        float Lifetime = 1;
        float Size = 0;
        float Rotation = 0;
        float AngularSpeed = 0;
        Color Tint;
    };

    template <typename F>
    void ForTree(bool withChildren, F action);
    void PlaySelf();
    float Random01();
    float Sample(const FloatRange& range);
    void Emit(int count);
    void EmitOver(float from, float to);
    void MoveParticles(float step);

    ParticleSettings _settings;
    std::shared_ptr<Engine::Sprite> _sprite;
    Engine::BlendMode _blend = Engine::BlendMode::Additive;
    MaterialKind _material = MaterialKind::Sprite;
    MaterialValues _values;
    std::uint32_t _seed = 0;
    bool _drawsInWorld = true;
    std::uint64_t _random = 0;
    bool _emitting = false;
    float _delayLeft = 0;
    float _passTime = 0;
    float _emitCarry = 0;
    std::vector<Particle> _particles;
};

} // namespace Engine
