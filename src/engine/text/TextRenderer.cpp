/*
 * Turns a layout's quads into textured meshes. Each draw first checks that the layout belongs to
 * the atlas as it stands, then brings the page textures up to date, then walks the glyphs in
 * order. _pages is indexed by the atlas's page numbers, which is why uploading has to come before
 * any page is looked up.
 */
#include "engine/text/TextRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSystem.h"

namespace Engine {

// Keeps a reference, so the text system must outlive this renderer.
TextRenderer::TextRenderer(TextSystem& text)
    : _text(text)
    , _mesh(std::make_unique<MeshBuilder>())
{}

// Defined here because destroying the unique_ptr needs the whole MeshBuilder type, which the
// header only declares.
TextRenderer::~TextRenderer() = default;

void TextRenderer::Upload()
{
    auto& atlas = _text.Atlas();
    for (int i = 0; i < atlas.PageCount(); ++i)
    {
        const auto& page = atlas.Page(i);
        if (i >= static_cast<int>(_pages.size()))
        {
            // The whole page: another renderer may have taken its earlier changes.
            _pages.push_back(Texture::CreateCoverage(page.Width, page.Height, page.Pixels.data()));
        }
        else if (!page.Dirty.IsEmpty())
        {
            CoverageOf(page, page.Dirty, _coverage);
            _pages[static_cast<std::size_t>(i)]->Update(page.Dirty.X, page.Dirty.Y, page.Dirty.Width, page.Dirty.Height,
                                                        _coverage.data());
        }
        // Cleared for a new page too: its whole image has just gone up, and a region left dirty
        // would be sent again by the next upload.
        atlas.ClearDirty(i);
    }
}

void TextRenderer::Draw(Renderer& renderer, const TextLayout& layout, const Affine2D& transform, const DrawStyle& style,
                        const SortKey& key)
{
    if (!_text.IsCurrent(layout))
    {
        Log::Error("[Text] A text laid out before the glyph atlas started afresh was drawn; lay it out again");
        return;
    }
    Upload();
    const auto& glyphs = layout.Glyphs;
    std::size_t start = 0;
    while (start < glyphs.size())
    {
        int page = glyphs[start].Page;
        _mesh->Clear();
        std::size_t end = start;
        // A run ends where the page changes, so pages 0, 0, 1, 0 make three meshes. Gathering both
        // runs of page 0 into one would change the drawing order.
        for (; end < glyphs.size() && glyphs[end].Page == page; ++end)
        {
            const auto& glyph = glyphs[end];
            if (!glyph.Visible)
                continue;
            const auto& color = glyph.Color;
            // Without a bottom colour all four corners get the same colour, which gives a flat
            // fill.
            const auto& bottom = glyph.BottomColor.value_or(color);
            const auto& rect = glyph.Rect;
            // V0 is the glyph's top row in the page.
            auto bottomLeft =
                _mesh->AddVertex(transform.TransformPoint({rect.X, rect.Y}), {glyph.U0, glyph.V1}, bottom);
            auto bottomRight =
                _mesh->AddVertex(transform.TransformPoint({rect.XMax(), rect.Y}), {glyph.U1, glyph.V1}, bottom);
            auto topRight =
                _mesh->AddVertex(transform.TransformPoint({rect.XMax(), rect.YMax()}), {glyph.U1, glyph.V0}, color);
            auto topLeft =
                _mesh->AddVertex(transform.TransformPoint({rect.X, rect.YMax()}), {glyph.U0, glyph.V0}, color);
            _mesh->AddQuad(bottomLeft, bottomRight, topRight, topLeft);
        }
        renderer.DrawMesh(_pages[static_cast<std::size_t>(page)].get(), *_mesh, style, key);
        start = end;
    }
}

const Texture* TextRenderer::PageTexture(int page) const
{
    // Null for a number out of range, which includes an atlas page that has not been uploaded yet.
    return page >= 0 && page < static_cast<int>(_pages.size()) ? _pages[static_cast<std::size_t>(page)].get() : nullptr;
}

} // namespace Engine
