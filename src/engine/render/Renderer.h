#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

class MeshBuilder;
class RenderTarget;
class Texture;
struct Sprite;

enum class BlendMode : std::uint8_t
{
    Normal,
    Additive,
};

// How a sprite is shaded. Every kind shares one shader and one batch: the kind and its values travel
// with each vertex.
enum class MaterialKind : std::uint8_t
{
    Sprite,
    // Eaten away by noise as DissolveAmount goes from 0 (whole) to 1 (gone).
    Dissolve,
    // A faint, shimmering ghost of the sprite.
    Stealth,
};

// The per-renderer values of a material.
struct MaterialValues
{
    // 0 draws the sprite as it is, 1 wholly in FlashColor.
    float FlashAmount = 0;
    Color FlashColor{1, 1, 1, 1};
    float DissolveAmount = 0;
};

struct DrawStyle
{
    Color Tint{1, 1, 1, 1};
    BlendMode Blend = BlendMode::Normal;
    MaterialKind Material = MaterialKind::Sprite;
    MaterialValues Values;
};

// Draw order within a pass: by Layer, then Order; what shares a sorting group sorts as one block at
// the group's layer and order (Group names the block, 0 for none), and within it by its own inner
// layer and order. Equal keys keep the order of submission. Layers and orders are held to
// -32768..32767.
struct SortKey
{
    int Layer = 0;
    int Order = 0;
    std::uint32_t Group = 0;
    int InnerLayer = 0;
    int InnerOrder = 0;
};

// One camera's drawing: where it lands and how its space maps to clip space (-1..1).
struct PassSetup
{
    // Null draws into the window.
    const RenderTarget* Target = nullptr;
    PixelRect Viewport;
    Affine2D ViewToClip;
    // Straight alpha; the pass's viewport is cleared to it when given.
    std::optional<Color> Clear;
};

struct RenderStats
{
    int Passes = 0;
    int DrawCalls = 0;
    int Triangles = 0;
};

// The one batching renderer. A pass collects sprites, images and meshes with their sort keys, then
// sorts them and draws runs that share a texture and clip rectangle in one call each. Normal and
// additive blending share a batch (premultiplied alpha with zero alpha adds). Storage is kept from
// pass to pass, so a warm frame does not allocate. Needs the window's context to be current.
class Renderer final
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame's statistics; `seconds` drives the stealth shimmer.
    void BeginFrame(float seconds);
    void BeginPass(const PassSetup& setup);
    // Clips what follows to `rect` in the pass's space (axis-aligned), or lifts the clip.
    void SetClip(const std::optional<Rect>& rect);

    // The sprite at its own size around its pivot, placed by `transform`.
    void DrawSprite(const Sprite& sprite, const Affine2D& transform, const DrawStyle& style, const SortKey& key,
                    bool flipX = false, bool flipY = false);
    // The sprite stretched over `rect`, in the space that `transform` places.
    void DrawImage(const Sprite& sprite, const Rect& rect, const Affine2D& transform, const DrawStyle& style,
                   const SortKey& key);
    // The whole sprite over four corners already in the pass's space: its bottom left, bottom right,
    // top right and top left.
    void DrawQuad(const Sprite& sprite, const std::array<Vector2, 4>& corners, const DrawStyle& style,
                  const SortKey& key);
    // Triangles whose positions are already in the pass's space; a null texture draws them in their
    // vertex colours alone.
    void DrawMesh(const Texture* texture, const MeshBuilder& mesh, const DrawStyle& style, const SortKey& key);

    // Sorts and draws what the pass collected.
    void EndPass();

    // While set, passes collect what they are handed as before but give the driver nothing to draw:
    // for frames that nobody will look at, such as a test's between its pictures.
    void SetDiscarding(bool discarding);

    const RenderStats& Stats() const;
    const std::shared_ptr<Texture>& WhiteTexture() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine
