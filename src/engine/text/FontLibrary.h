#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The three faces of the one CJK collection that the game ships with. Korean, English and German use the
// Korean face, Japanese the Japanese one and Traditional Chinese its own: the faces share most glyphs but
// each draws the forms its readers expect.
enum class FontFace
{
    Korean = 0,
    Japanese = 1,
    TraditionalChinese = 2,
};

inline constexpr int FontFaceCount = 3;

// The face for a BCP 47 language tag ("ko", "en", "ja", "zh-TW", "de"); any other tag gets the Korean face.
FontFace FaceForLanguage(std::string_view languageTag);

// Ascent above and descent below the baseline, both positive, in pixels.
struct FontMetrics
{
    float Ascent = 0.0f;
    float Descent = 0.0f;
};

// One glyph of a shaped run. `Cluster` is the index, in the shaped text, of the first character that
// the glyph belongs to. Distances are in pixels.
struct ShapedGlyph
{
    std::uint32_t Glyph = 0;
    std::uint32_t Cluster = 0;
    float Advance = 0.0f;
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
};

// A glyph's coverage bitmap, one byte a pixel, top row first. `Left` and `Top` place its top-left corner
// relative to the pen on the baseline, with y up.
struct GlyphBitmap
{
    int Width = 0;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    std::vector<std::uint8_t> Pixels;
};

// Finds the faces through fontconfig, shapes runs of text with HarfBuzz and rasterises glyphs with
// FreeType. Not thread-safe: the game lays text out on its main thread.
class FontLibrary final
{
public:
    // Throws Engine::Error naming the font and the package that installs it when a face is missing.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file the faces come from.
    const std::string& Path() const;

    bool HasGlyph(FontFace face, char32_t codePoint) const;
    FontMetrics Metrics(FontFace face, int pixelSize) const;

    // Shapes text[start, start + length) left to right, using the characters around it as context, and
    // appends its glyphs to `glyphs`. Clusters index `text`.
    void Shape(FontFace face, int pixelSize, std::u32string_view text, std::size_t start, std::size_t length,
               std::string_view languageTag, std::vector<ShapedGlyph>& glyphs) const;

    // Renders a glyph at a pixel size. `boldStrength` widens the outline by that many pixels;
    // `outlineRadius` > 0 renders instead the glyph's contour stroked that many pixels to each side, which
    // drawn under the glyph itself gives an outline of that width. Into `bitmap`, whose pixels' storage is
    // reused; a glyph with no image leaves it empty.
    void Rasterize(FontFace face, std::uint32_t glyph, int pixelSize, float boldStrength, float outlineRadius,
                   GlyphBitmap& bitmap) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
