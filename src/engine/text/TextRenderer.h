#pragma once

#include <memory>
#include <vector>

namespace Engine {

class MeshBuilder;
class Renderer;
class Texture;
class TextLayout;
class TextSystem;
struct Affine2D;
struct DrawStyle;
struct SortKey;

// Draws text layouts through the batching renderer: keeps a texture for each glyph atlas page, uploads
// what the atlas gained, and submits a layout's glyphs in their order, one mesh per run of glyphs on
// one page, so that outlines stay under every fill. Inline sprites are the caller's to draw, from the
// sprite catalog. Needs the window's context to be current.
class TextRenderer final
{
public:
    explicit TextRenderer(TextSystem& text);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Uploads the pages' dirty regions. Draw does this itself; call it when glyphs were laid out after
    // the last draw of a pass and before it ends.
    void Upload();

    // Submits the visible glyphs of `layout`, its local units placed into the pass's space by
    // `transform`; `style.Tint` multiplies each glyph's colour. A layout made before the atlas last
    // started afresh is not drawn: its glyphs are gone, and an error is logged.
    void Draw(Renderer& renderer, const TextLayout& layout, const Affine2D& transform, const DrawStyle& style,
              const SortKey& key);

    const Texture* PageTexture(int page) const;

private:
    TextSystem& _text;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::unique_ptr<MeshBuilder> _mesh;
    // A dirty region's coverage on its way to its page, kept so that an upload allocates nothing.
    std::vector<std::uint8_t> _coverage;
};

} // namespace Engine
