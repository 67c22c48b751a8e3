/*
 * Simulates particles on the CPU and turns them into quads. Each Advance first moves and retires
 * the living particles, then lets the start delay run out and walks the emission passes, where
 * EmitOver counts what is due and Emit creates it. Draw, or another caller of AppendQuads, reads
 * the particles without changing them. The play controls go through ForTree, which acts on one
 * system or on the object's whole tree. Random numbers come from a state kept by each system and
 * seeded in PlaySelf, so the order of draws is part of a repeatable run.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;

std::uint64_t seedBase = 0x5157'454c'4c4d'4b31ull;
std::uint64_t seedsHandedOut = 0;

// A mixing step of a 64-bit counter, good enough for scattering particles.
std::uint64_t Mix(std::uint64_t x)
{
    // Unsigned arithmetic wraps, and each step can be undone, so different inputs give different
    // outputs and neighbouring seeds do not fall together.
    x += 0x9e37'79b9'7f4a'7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58'476d'1ce4'e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d0'49bb'1331'11ebull;
    return x ^ (x >> 31);
}

Color Lerp(Color a, Color b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

Color Multiply(Color a, Color b)
{
    return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A};
}

} // namespace

// Copies the setup only: particles, random state and emission progress start at their defaults, so
// a copy of a playing system is idle until it is played.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderable(other)
    , IAnimated()
    , _settings(other._settings)
    , _sprite(other._sprite)
    , _blend(other._blend)
    , _material(other._material)
    , _values(other._values)
    , _seed(other._seed)
    , _drawsInWorld(other._drawsInWorld)
{
    // A copy is a pool's new instance: it takes its particles' room as it is made, not at its first wake.
    _particles.reserve(static_cast<std::size_t>(std::max(_settings.MaxParticles, 0)));
}

// Takes effect at each system's next play. A run repeats only if the systems without a seed of
// their own play in the same order, since each play takes the next number.
void ParticleSystem::SeedAll(std::uint64_t seed)
{
    seedBase = seed;
    seedsHandedOut = 0;
}

namespace {

// Walks the systems of an object and of every object under it, inactive ones too, in the order of a
// look-up in children, reading the tree in place: the actions only start, stop and clear systems, which
// leaves the tree and its components as they are. Stops at the first system for which `visit` is false.
template <typename F>
bool VisitSystems(const SceneObject& object, F& visit)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        auto& component = object.ComponentInPlace(i);
        // The cast asks for Object's own test of life; ParticleSystem::IsAlive is about emission
        // and particles.
        if (!static_cast<const Object&>(component).IsAlive())
            continue;
        if (auto* system = dynamic_cast<ParticleSystem*>(&component); system && !visit(*system))
            return false;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (!VisitSystems(object.ChildInPlace(i), visit))
            return false;
    return true;
}

} // namespace

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F action)
{
    if (!withChildren)
    {
        action(*this);
        return;
    }
    auto visit = [&action](ParticleSystem& system) {
        action(system);
        return true;
    };
    // The walk starts at the owner, so other systems on the same object are reached too, not only
    // those on its children.
    VisitSystems(Owner(), visit);
}

void ParticleSystem::Play(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::StopEmitting(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) { system._emitting = false; });
}

void ParticleSystem::StopAndClear(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) {
        system._emitting = false;
        system._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (!withChildren)
        return _emitting || !_particles.empty();
    // The walk breaks off at the first system that is not idle, so a false result from it means
    // that something still lives.
    auto idle = [](const ParticleSystem& system) { return !system._emitting && system._particles.empty(); };
    return !VisitSystems(Owner(), idle);
}

void ParticleSystem::PlaySelf()
{
    // Zero means no seed of its own. A system with one replays the same sequence at each play.
    const std::uint64_t seed = _seed != 0 ? _seed : seedBase + seedsHandedOut++;
    _random = Mix(seed);
    // Settings may have changed since the last reserve, so the room is asked for again.
    _particles.reserve(static_cast<std::size_t>(std::max(_settings.MaxParticles, 0)));
    _emitting = true;
    _passTime = 0;
    _emitCarry = 0;
    // Has to follow the seeding, as a delay with a range takes the first random number of the
    // play.
    _delayLeft = std::max(Sample(_settings.StartDelay), 0.0f);
}

float ParticleSystem::Random01()
{
    _random = Mix(_random);
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(_random >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::Sample(const FloatRange& range)
{
    // A constant range uses up no random number, so giving it two different ends shifts the draws
    // after it.
    if (range.Min == range.Max)
        return range.Min;
    return range.Min + (range.Max - range.Min) * Random01();
}

// Births beyond MaxParticles are dropped, not put off: with 195 living, a limit of 200 and a count
// of 10, five are born.
void ParticleSystem::Emit(int count)
{
    const auto& s = _settings;
    // Most frames of a rate emit nothing: the world placement is worked out only for a particle.
    if (count <= 0 || _particles.size() >= static_cast<std::size_t>(std::max(s.MaxParticles, 0)))
        return;
    const Affine2D world = Owner().Transform().LocalToWorld();
    const Vector2 worldScale = Owner().Transform().LossyScale();
    // Size is one number, so the two axes are averaged: scales of 2 and -4 give 3, and mirroring
    // does not turn it negative.
    const float sizeScale = (std::abs(worldScale.X) + std::abs(worldScale.Y)) / 2;
    for (int i = 0; i < count && _particles.size() < static_cast<std::size_t>(std::max(s.MaxParticles, 0)); ++i)
    {
        Particle particle;
        // Half the spread to each side: Direction 90 and Spread 60 give angles from 60 to 120.
        // Reordering the draws below changes what a given seed produces.
        const float angle = (s.Direction + (Random01() - 0.5f) * s.Spread) * DegreesToRadians;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        // The square root spreads births evenly over the circle's area: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        const float bornAt = s.ShapeRadius * std::sqrt(Random01());
        const float bornAngle = Random01() * 2 * std::numbers::pi_v<float>;
        particle.Position = {bornAt * std::cos(bornAngle), bornAt * std::sin(bornAngle)};
        particle.Velocity = direction * Sample(s.StartSpeed);
        // Kept above zero because AppendQuads divides by it.
        particle.Lifetime = std::max(Sample(s.StartLifetime), 0.0001f);
        particle.Size = Sample(s.StartSize);
        particle.Rotation = Sample(s.StartRotation);
        particle.AngularSpeed = Sample(s.AngularSpeed);
        particle.Tint = Lerp(s.StartColor.Min, s.StartColor.Max, Random01());
        if (s.Space == SimulationSpace::World)
        {
            particle.Position = world.TransformPoint(particle.Position);
            particle.Velocity = world.TransformVector(particle.Velocity);
            particle.Size *= sizeScale;
        }
        _particles.push_back(particle);
    }
}

// Emits what falls in [from, to) of the current pass: the rate's share and the bursts due.
void ParticleSystem::EmitOver(float from, float to)
{
    // The fraction is carried between steps: at 10 a second and steps of 0.016, the seventh step
    // brings 1.12, emits one and leaves 0.12.
    _emitCarry += std::max(_settings.EmissionRate, 0.0f) * (to - from);
    // Frame steps do not add up exactly: a carry a hair below a whole particle counts as one.
    const int byRate = static_cast<int>(_emitCarry + 1e-4f);
    // A carry rounded up to a whole particle would go slightly negative here.
    _emitCarry = std::max(_emitCarry - static_cast<float>(byRate), 0.0f);
    int count = byRate;
    for (const auto& burst : _settings.Bursts)
        if (burst.Time >= from && (burst.Time < to || burst.Time == from))
            count += burst.Count;
    Emit(count);
}

void ParticleSystem::MoveParticles(float step)
{
    const Vector2 gravity = _settings.Gravity;
    for (std::size_t i = 0; i < _particles.size();)
    {
        auto& particle = _particles[i];
        particle.Age += step;
        if (particle.Age >= particle.Lifetime)
        {
            // The last particle fills the gap, so order is not kept; `i` stays put because the one
            // moved in has not been stepped yet.
            particle = _particles.back();
            _particles.pop_back();
            continue;
        }
        particle.Velocity += gravity * step;
        particle.Position += particle.Velocity * step;
        particle.Rotation += particle.AngularSpeed * step;
        ++i;
    }
}

void ParticleSystem::Advance(float deltaTime, float unscaledDeltaTime)
{
    float step = _settings.UnscaledTime ? unscaledDeltaTime : deltaTime;
    // Comes before emission, so newborn particles are not aged in their first step, and before the
    // early returns, so particles live on after emission stops.
    MoveParticles(step);
    if (!_emitting)
        return;
    if (_delayLeft > 0)
    {
        _delayLeft -= step;
        if (_delayLeft > 0)
            return;
        // What the delay did not use goes to emission: 0.05 left and a step of 0.08 emit over
        // 0.03.
        step = -_delayLeft;
        _delayLeft = 0;
    }
    const float duration = std::max(_settings.Duration, 0.0f);
    // A step may cross passes: at 0.9 of a looping 1-second pass, a step of 0.3 emits over 0.9 to
    // 1, then 0 to 0.2.
    while (_emitting && step > 0)
    {
        const float end = std::min(_passTime + step, duration);
        EmitOver(_passTime, end);
        step -= end - _passTime;
        _passTime = end;
        if (_passTime < duration)
            break;
        // A pass of no length uses up none of the step, so looping it would not end.
        if (!_settings.Loop || duration <= 0)
            _emitting = false;
        else
            _passTime = 0;
    }
}

void ParticleSystem::Awake()
{
    _particles.reserve(static_cast<std::size_t>(std::max(_settings.MaxParticles, 0)));
}

void ParticleSystem::OnEnable()
{
    _particles.clear();
    _emitting = false;
    if (_settings.PlayOnEnable)
        PlaySelf();
    // Registered even when not playing, so that a later Play is advanced without further setup.
    AnimationSystem::Current().AddAnimated(*this);
}

void ParticleSystem::OnDisable()
{
    _particles.clear();
    _emitting = false;
    if (auto* system = AnimationSystem::TryCurrent())
        system->RemoveAnimated(*this);
}

Affine2D ParticleSystem::QuadSpace(const Affine2D& world) const
{
    // World-space particles already hold world positions, and placing them again would move them
    // twice.
    return _settings.Space == SimulationSpace::Local ? world : Affine2D{};
}

void ParticleSystem::AppendQuads(MeshBuilder& mesh, const Affine2D& transform, Color tint) const
{
    const Rect uv = _sprite ? _sprite->Uv : Rect{0, 0, 1, 1};
    const Vector2 uvBottomLeft{uv.X, uv.Y + uv.Height};
    const Vector2 uvTopRight{uv.X + uv.Width, uv.Y};
    for (const auto& particle : _particles)
    {
        // Stays below 1, since MoveParticles removes a particle once its age reaches its lifetime.
        const float life = particle.Age / particle.Lifetime;
        // With Size 0.2 and EndSize 0, a particle halfway through its life is 0.1 wide, so this is
        // 0.05.
        const float half = particle.Size * (1 + (_settings.EndSize - 1) * life) / 2;
        const Color color = Multiply(Multiply(particle.Tint, Lerp(Color::White(), _settings.EndColor, life)), tint);
        const float radians = particle.Rotation * DegreesToRadians;
        const Vector2 across = Vector2{std::cos(radians), std::sin(radians)} * half;
        // `across` turned a quarter, so the quad stays square at any rotation.
        const Vector2 up{-across.Y, across.X};
        const Vector2 at = particle.Position;
        const auto corner = [&](Vector2 offset, Vector2 texture) {
            return mesh.AddVertex(transform.TransformPoint(at + offset), texture, color);
        };
        const auto bottomLeft = corner(-across - up, uvBottomLeft);
        const auto bottomRight = corner(across - up, {uvTopRight.X, uvBottomLeft.Y});
        const auto topRight = corner(across + up, uvTopRight);
        const auto topLeft = corner(up - across, {uvBottomLeft.X, uvTopRight.Y});
        mesh.AddQuad(bottomLeft, bottomRight, topRight, topLeft);
    }
}

std::optional<Rect> ParticleSystem::WorldBounds(const Affine2D&) const
{
    return std::nullopt;
}

void ParticleSystem::Draw(const DrawContext& context)
{
    if (_particles.empty() || !_drawsInWorld)
        return;
    // The renderer copies a mesh as it takes it, so every system builds into one builder, which grows to
    // the largest system drawn once rather than each system's own growing as its crowd of particles does.
    static MeshBuilder mesh;
    // The builder still holds the quads of the system drawn before.
    mesh.Clear();
    AppendQuads(mesh, QuadSpace(context.World));
    // The style's tint stays white because the vertices already carry each particle's colour.
    const DrawStyle style{.Tint = Color::White(), .Blend = _blend, .Material = _material, .Values = _values};
    context.Renderer.DrawMesh(_sprite ? _sprite->Page.get() : nullptr, mesh, style, context.Key);
}

} // namespace Engine
