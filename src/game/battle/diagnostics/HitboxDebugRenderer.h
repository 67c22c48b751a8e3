#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class LineRenderer;
}

namespace Quellmark {

namespace Contracts {
class IHitboxDebugService;
}

// Draws the overlay's shapes as thin green lines after every frame's updates, each fading out over its
// lifetime; ages them by game time, so a paused game holds them as they are. Lines are made as needed
// and reused, so once enough exist a frame allocates nothing.
class HitboxDebugRenderer final : public Engine::Component
{
public:
    static constexpr std::string_view ObjectName = "[HitboxDebugRenderer]";
    static constexpr int CircleSegments = 40;
    static constexpr float LineWidth = 0.04f;
    // The world's top layer, the damage texts' own, so that the lines lie above every battle sprite.
    static constexpr int SortingLayer = 30;
    static constexpr int SortingOrder = 32000;
    static constexpr Engine::Color LineColor{0.2f, 1.0f, 0.35f, 0.85f};

    HitboxDebugRenderer();

    // The overlay's object while its holder lives: it stays across scene loads and goes with the
    // services it draws from, so a restart to the title leaves one.
    // The service is held with it, and the renderer lets go of it as the holder goes.
    struct Overlay
    {
        Engine::Handle<HitboxDebugRenderer> Renderer;
        std::shared_ptr<Contracts::IHitboxDebugService> Service;
        ~Overlay();
    };

    // Makes the object "[HitboxDebugRenderer]", drawing what `service` holds.
    static std::shared_ptr<Overlay> Create(std::shared_ptr<Contracts::IHitboxDebugService> service);

    void Initialize(Contracts::IHitboxDebugService* service) { _service = service; }

    // The lines made so far and how many of them show.
    std::size_t LineCount() const { return _lines.size(); }
    std::size_t VisibleLineCount() const;
    const Engine::Handle<Engine::LineRenderer>& LineAt(std::size_t index) const { return _lines[index]; }

    void LateUpdate() override;
    // Draws with the given game-time step; the frame's late update passes the loop's.
    void Draw(float deltaTime);

private:
    void DrawCircle(std::size_t line, Engine::Vector2 center, float radius, Engine::Color color);
    Engine::LineRenderer& UseLine(std::size_t index, std::size_t pointCount, Engine::Color color);
    void HideFrom(std::size_t index);

    std::vector<Engine::Handle<Engine::LineRenderer>> _lines;
    std::array<Engine::Vector2, CircleSegments + 1> _circleBuffer{};
    std::array<Engine::Vector2, 5> _rectBuffer{};
    Contracts::IHitboxDebugService* _service = nullptr;
};

} // namespace Quellmark
