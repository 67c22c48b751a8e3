/*
 * Locates one bold face per FontFace through fontconfig, then opens each twice: with HarfBuzz for
 * shaping and metrics, and with FreeType for rendering. Both work in 26.6 fixed point, 64 units to
 * a pixel, and values are converted where they cross into floats. Shape yields glyph indices,
 * which Rasterize takes with the same face. The public const methods share one shaping buffer, a
 * growing table of sized fonts and each FreeType face's current size, so calls must not overlap.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Error.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace Engine {
namespace {

// fontconfig names of the faces, in FontFace order.
constexpr std::array<std::string_view, FontFaceCount> FamilyNames = {
    "Noto Sans CJK KR",
    "Noto Sans CJK JP",
    "Noto Sans CJK TC",
};

// Index picks a face inside a collection file, so several faces may share one Path.
struct FaceLocation
{
    std::string Path;
    int Index = 0;
};

// Lists the bold face of a family; fontconfig's matching would hand back some other font instead of
// failing, so an exact listing tells a missing face apart.
std::optional<FaceLocation> FindBoldFace(FcConfig* config, std::string_view family)
{
    std::string familyName(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    // The first listed font that has both a file and an index wins; with no such font the result
    // stays empty.
    std::optional<FaceLocation> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i)
    {
        FcChar8* file = nullptr;
        int index = 0;
        // The string belongs to the font set, so it is copied into the result before the set is
        // destroyed below.
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) == FcResultMatch)
            found = FaceLocation{reinterpret_cast<const char*>(file), index};
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// Turns 26.6 fixed point into pixels: 96 becomes 1.5.
constexpr float FromFixed(hb_position_t value)
{
    return static_cast<float>(value) / 64.0f;
}

// The reverse of FromFixed, rounded to the nearest 64th: 0.04 pixels is 2.56 units and becomes 3.
FT_Pos ToFixed(float pixels)
{
    return static_cast<FT_Pos>(std::lround(pixels * 64.0f));
}

// Merges the common and inherited scripts (spaces, digits, punctuation, marks) into the run around them,
// so that a run is split only where a real script changes.
hb_script_t ScriptOf(hb_unicode_funcs_t* unicode, char32_t codePoint)
{
    hb_script_t script = hb_unicode_script(unicode, codePoint);
    // Characters of unknown script count as neutral too. HB_SCRIPT_INVALID tells Shape that a
    // character does not decide its run's script.
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN
               ? HB_SCRIPT_INVALID
               : script;
}

} // namespace

FontFace FaceForLanguage(std::string_view languageTag)
{
    // Matches whole subtags, case-sensitively: "ja", "ja-JP" and "ja_JP" start with "ja", but
    // "jav" does not.
    auto startsWith = [&](std::string_view prefix) {
        return languageTag.size() >= prefix.size() && languageTag.substr(0, prefix.size()) == prefix &&
               (languageTag.size() == prefix.size() || languageTag[prefix.size()] == '-' ||
                languageTag[prefix.size()] == '_');
    };
    if (startsWith("ja"))
        return FontFace::Japanese;
    // Any Chinese tag lands here, "zh-CN" as well as "zh-TW".
    if (startsWith("zh"))
        return FontFace::TraditionalChinese;
    return FontFace::Korean;
}

struct FontLibrary::Impl
{
    std::string Path;
    FT_Library Library = nullptr;
    FT_Stroker Stroker = nullptr;
    std::array<FT_Face, FontFaceCount> Faces{};
    std::array<hb_face_t*, FontFaceCount> HbFaces{};
    // The size last set on each FreeType face, 0 before the first; it must change only together
    // with FT_Set_Pixel_Sizes.
    int CurrentPixelSize[FontFaceCount] = {0, 0, 0};
    std::map<std::pair<int, int>, hb_font_t*> HbFonts;
    hb_buffer_t* Buffer = nullptr;

    // Also runs when the constructor of FontLibrary throws halfway, hence the null checks. Faces
    // and the stroker live inside the FreeType library, so the library goes last.
    ~Impl()
    {
        for (auto& [key, font] : HbFonts)
            hb_font_destroy(font);
        if (Buffer)
            hb_buffer_destroy(Buffer);
        for (auto* face : HbFaces)
        {
            if (face)
                hb_face_destroy(face);
        }
        for (auto* face : Faces)
        {
            if (face)
                FT_Done_Face(face);
        }
        if (Stroker)
            FT_Stroker_Done(Stroker);
        if (Library)
            FT_Done_FreeType(Library);
    }

    // Returns the font for a face and size, made on first use and kept until destruction. The
    // scale makes one em pixelSize * 64 units, so at 16 pixels an em is 1024 units and positions
    // come out in 26.6 pixels.
    hb_font_t* HbFont(FontFace face, int pixelSize)
    {
        auto key = std::make_pair(static_cast<int>(face), pixelSize);
        auto found = HbFonts.find(key);
        if (found != HbFonts.end())
            return found->second;
        hb_font_t* font = hb_font_create(HbFaces[static_cast<int>(face)]);
        hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
        HbFonts.emplace(key, font);
        return font;
    }

    // A FreeType face has one active size at a time, so it is switched here when the wanted size
    // differs from the last. A width of 0 means the same as the height.
    FT_Face SizedFace(FontFace face, int pixelSize)
    {
        int index = static_cast<int>(face);
        if (CurrentPixelSize[index] != pixelSize)
        {
            FT_Set_Pixel_Sizes(Faces[index], 0, static_cast<FT_UInt>(pixelSize));
            CurrentPixelSize[index] = pixelSize;
        }
        return Faces[index];
    }
};

FontLibrary::FontLibrary()
    : _impl(std::make_unique<Impl>())
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        throw Error("Could not read the font configuration (fontconfig).");
    // Every face is located before any is opened, so a font that is not installed is reported
    // first. The locations hold copies and outlive the configuration.
    std::array<FaceLocation, FontFaceCount> locations;
    for (int i = 0; i < FontFaceCount; ++i)
    {
        auto location = FindBoldFace(config, FamilyNames[i]);
        if (!location)
        {
            FcConfigDestroy(config);
            throw Error(fmt::format("Font '{} Bold' is not installed; it comes with the package fonts-noto-cjk.",
                                    FamilyNames[i]));
        }
        locations[i] = *location;
    }
    FcConfigDestroy(config);

    auto& impl = *_impl;
    impl.Path = locations[0].Path;
    if (FT_Init_FreeType(&impl.Library) != 0)
        throw Error("Could not start FreeType.");
    FT_Stroker_New(impl.Library, &impl.Stroker);
    for (int i = 0; i < FontFaceCount; ++i)
    {
        const auto& location = locations[i];
        if (FT_New_Face(impl.Library, location.Path.c_str(), location.Index, &impl.Faces[i]) != 0)
            throw Error(fmt::format("Could not open font '{}' (face {}).", location.Path, location.Index));
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(location.Path.c_str());
        if (!blob)
            throw Error(fmt::format("Could not read font '{}'.", location.Path));
        impl.HbFaces[i] = hb_face_create(blob, static_cast<unsigned>(location.Index));
        // The HarfBuzz face keeps its own reference to the blob, so this one can be dropped.
        hb_blob_destroy(blob);
    }
    impl.Buffer = hb_buffer_create();
}

FontLibrary::~FontLibrary() = default;

const std::string& FontLibrary::Path() const
{
    return _impl->Path;
}

bool FontLibrary::HasGlyph(FontFace face, char32_t codePoint) const
{
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph box and counts as absent. Which glyph a character maps
    // to does not depend on the size; 16 merely selects a font.
    return hb_font_get_nominal_glyph(_impl->HbFont(face, 16), codePoint, &glyph) && glyph != 0;
}

FontMetrics FontLibrary::Metrics(FontFace face, int pixelSize) const
{
    hb_font_extents_t extents{};
    hb_font_get_h_extents(_impl->HbFont(face, pixelSize), &extents);
    // HarfBuzz gives the descender as negative below the baseline; the sign is flipped to make
    // Descent positive.
    return {FromFixed(extents.ascender), -FromFixed(extents.descender)};
}

// Cuts the range into runs of one script and shapes them in order. Glyphs are appended after what
// the vector already holds; a length of 0 adds nothing.
void FontLibrary::Shape(FontFace face, int pixelSize, std::u32string_view text, std::size_t start, std::size_t length,
                        std::string_view languageTag, std::vector<ShapedGlyph>& glyphs) const
{
    hb_font_t* font = _impl->HbFont(face, pixelSize);
    hb_buffer_t* buffer = _impl->Buffer;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_language_t language = hb_language_from_string(languageTag.data(), static_cast<int>(languageTag.size()));
    const auto* codePoints = reinterpret_cast<const std::uint32_t*>(text.data());

    std::size_t end = start + length;
    std::size_t runStart = start;
    while (runStart < end)
    {
        hb_script_t script = HB_SCRIPT_INVALID;
        std::size_t runEnd = runStart;
        // Neutral characters join the current run, and leading ones take the first real script
        // after them. In "가 A" the space stays with the Hangul and the run breaks at "A". The
        // first character never breaks, so each pass advances.
        for (; runEnd < end; ++runEnd)
        {
            hb_script_t own = ScriptOf(unicode, text[runEnd]);
            if (own == HB_SCRIPT_INVALID)
                continue;
            if (script == HB_SCRIPT_INVALID)
                script = own;
            else if (own != script)
                break;
        }
        // Clearing also drops direction, script and language, so they are set again for each run.
        hb_buffer_clear_contents(buffer);
        // The whole text is passed with the run as a window into it; this gives the shaper its
        // context and makes clusters index the text, not the run.
        hb_buffer_add_utf32(buffer, codePoints, static_cast<int>(text.size()), static_cast<unsigned>(runStart),
                            static_cast<int>(runEnd - runStart));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        // A run of nothing but neutral characters, such as "123", is shaped as Latin.
        hb_buffer_set_script(buffer, script == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : script);
        hb_buffer_set_language(buffer, language);
        hb_shape(font, buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i)
        {
            // After shaping, the codepoint field holds a glyph index, not a character.
            glyphs.push_back({infos[i].codepoint, infos[i].cluster, FromFixed(positions[i].x_advance),
                              FromFixed(positions[i].x_offset), FromFixed(positions[i].y_offset)});
        }
        runStart = runEnd;
    }
}

void FontLibrary::Rasterize(FontFace face, std::uint32_t glyph, int pixelSize, float boldStrength, float outlineRadius,
                            GlyphBitmap& result) const
{
    // The result is emptied first, so each early return below leaves an empty bitmap; clear keeps
    // the vector's capacity for the next glyph.
    result.Width = 0;
    result.Height = 0;
    result.Left = 0;
    result.Top = 0;
    result.Pixels.clear();
    FT_Face ftFace = _impl->SizedFace(face, pixelSize);
    if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        ftFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return;
    // Emboldening changes the outline in the face's glyph slot, so it must come before
    // FT_Get_Glyph copies it. The next load overwrites the slot, so the change does not carry
    // over.
    if (boldStrength > 0.0f)
        FT_Outline_EmboldenXY(&ftFace->glyph->outline, ToFixed(boldStrength), ToFixed(boldStrength));

    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(ftFace->glyph, &image) != 0)
        return;
    if (outlineRadius > 0.0f)
    {
        FT_Stroker_Set(_impl->Stroker, ToFixed(outlineRadius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The last argument frees the filled outline once the stroked one replaces it.
        FT_Glyph_Stroke(&image, _impl->Stroker, 1);
    }
    // On success the bitmap replaces the outline in image, and on failure the outline stays, so
    // the single FT_Done_Glyph below frees whichever is left.
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
    {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        result.Width = static_cast<int>(bitmap.width);
        result.Height = static_cast<int>(bitmap.rows);
        result.Left = bitmapGlyph->left;
        result.Top = bitmapGlyph->top;
        result.Pixels.resize(static_cast<std::size_t>(result.Width) * static_cast<std::size_t>(result.Height));
        for (int row = 0; row < result.Height; ++row)
        {
            // The pitch is the distance between source rows and may exceed the width; copying row
            // by row packs the pixels tightly.
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::copy(source, source + result.Width,
                      result.Pixels.begin() + static_cast<std::ptrdiff_t>(row) * result.Width);
        }
    }
    FT_Done_Glyph(image);
}

} // namespace Engine
