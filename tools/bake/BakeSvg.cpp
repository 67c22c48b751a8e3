/*
 * Turns one SVG into a PNG and the record that goes into the sprite manifest. BakeSvg uses the
 * text twice: ReadSvgMetadata checks it as XML and takes size, scale and slice from the root, then
 * librsvg draws the same bytes through cairo at the scaled size. The metadata has to come first,
 * since it decides the size of the surface. Lengths stay in canvas units until the record is
 * filled, where size and slice become pixels. SvgKind hands this to the baker, which adds the
 * sprite's name and path.
 */
#include "bake/BakeSvg.h"

#include "engine/core/Error.h"
#include "engine/render/Image.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace Bake {
namespace {

constexpr float MaxScale = 8.0f;

// The root's declared size, and the sprite's scale, pivot and slice still in canvas units.
struct SvgMetadata
{
    float Width = 0;
    float Height = 0;
    bool HalfCopy = false;
    SpriteRecord Sprite;
};

// Splits on spaces and commas and parses each piece as a plain decimal, independent of the locale.
std::vector<float> ParseNumbers(std::string_view text, std::string_view attribute, std::string_view sourceName)
{
    std::vector<float> numbers;
    std::size_t position = 0;
    while (position < text.size())
    {
        if (text[position] == ' ' || text[position] == ',' || text[position] == '\t' || text[position] == '\n')
        {
            ++position;
            continue;
        }
        float value = 0;
        auto [end, error] = std::from_chars(text.data() + position, text.data() + text.size(), value);
        // from_chars also reads "inf" and "nan", hence the finite check. It stops at the first
        // character that it cannot use, so "12pt" gives 12 and then fails here on the "p".
        if (error != std::errc() || !std::isfinite(value))
            throw Engine::FormatError(
                fmt::format("{}: {}=\"{}\" is not a list of numbers", sourceName, attribute, text));
        position = static_cast<std::size_t>(end - text.data());
        numbers.push_back(value);
    }
    return numbers;
}

// Width and height are canvas units; a "px" suffix means the same, any other unit is refused.
float ParseLength(const pugi::xml_node& root, const char* attribute, std::string_view sourceName)
{
    std::string_view text = root.attribute(attribute).as_string();
    if (text.ends_with("px"))
        text.remove_suffix(2);
    auto numbers = text.empty() ? std::vector<float>{} : ParseNumbers(text, attribute, sourceName);
    if (numbers.size() != 1 || numbers[0] <= 0)
        throw Engine::FormatError(
            fmt::format("{}: the root <svg> needs a positive {} in canvas units", sourceName, attribute));
    return numbers[0];
}

// An empty result means that the attribute is absent; a present one gives exactly `count` numbers
// or throws. Callers may thus index the result once they have seen that it is not empty.
std::vector<float> ParseOptional(const pugi::xml_node& root, const char* attribute, std::size_t count,
                                 std::string_view sourceName)
{
    auto value = root.attribute(attribute);
    if (!value)
        return {};
    auto numbers = ParseNumbers(value.as_string(), attribute, sourceName);
    if (numbers.size() != count)
        throw Engine::FormatError(
            fmt::format("{}: {}=\"{}\" needs {} numbers", sourceName, attribute, value.as_string(), count));
    return numbers;
}

struct CairoDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

struct GObjectDeleter
{
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// Takes over `error`: the text is copied before the free, so the caller must not use the pointer
// afterwards.
std::string TakeMessage(GError* error)
{
    std::string message = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return message;
}

// Cairo holds premultiplied native-endian ARGB words; PNG wants straight RGBA bytes.
std::vector<unsigned char> ToStraightRgba(cairo_surface_t* surface, int width, int height)
{
    // Cairo may still hold drawing back; the flush makes the memory current before it is read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are found by the stride, as cairo sets their length in bytes and it need not be width *
    // 4.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t word = row[x];
            const unsigned alpha = word >> 24;
            unsigned char* out = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            out[3] = static_cast<unsigned char>(alpha);
            // No colour can be recovered from zero alpha, and the division below would be by zero.
            if (alpha == 0)
            {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            for (int channel = 0; channel < 3; ++channel)
            {
                // Red, green and blue sit at shifts 16, 8 and 0. Adding half of alpha rounds to
                // nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps the
                // result in a byte if a channel exceeds its alpha.
                const unsigned premultiplied = (word >> (16 - 8 * channel)) & 0xffu;
                out[channel] = static_cast<unsigned char>(std::min(255u, (premultiplied * 255u + alpha / 2) / alpha));
            }
        }
    }
    return pixels;
}

SvgMetadata ReadSvgMetadata(std::string_view svgText, std::string_view sourceName)
{
    pugi::xml_document document;
    // load_buffer parses a copy, so the text stays whole for librsvg.
    auto parsed = document.load_buffer(svgText.data(), svgText.size());
    if (!parsed)
        throw Engine::FormatError(fmt::format("{}: {} at byte {}", sourceName, parsed.description(), parsed.offset));
    auto root = document.document_element();
    if (std::string_view(root.name()) != "svg")
        throw Engine::FormatError(fmt::format("{}: the root element is <{}>, not <svg>", sourceName, root.name()));

    // Text would be drawn with whatever fonts the baking machine has; letters in art are paths.
    if (auto text = document.select_node("//*[local-name()='text']"))
        throw Engine::FormatError(
            fmt::format("{}: <text> at byte {}: draw letters in art as paths", sourceName, text.node().offset_debug()));

    SvgMetadata metadata;
    // Width and height are read before data-slice, which is measured against them. Optional
    // attributes that are absent leave the defaults of SpriteRecord.
    metadata.Width = ParseLength(root, "width", sourceName);
    metadata.Height = ParseLength(root, "height", sourceName);
    if (auto scale = ParseOptional(root, "data-scale", 1, sourceName); !scale.empty())
    {
        if (!(scale[0] > 0 && scale[0] <= MaxScale))
            throw Engine::FormatError(fmt::format("{}: data-scale must lie in (0, {}]", sourceName, MaxScale));
        metadata.Sprite.Scale = scale[0];
    }
    if (auto pivot = ParseOptional(root, "data-pivot", 2, sourceName); !pivot.empty())
    {
        metadata.Sprite.PivotX = pivot[0];
        metadata.Sprite.PivotY = pivot[1];
    }
    if (auto slice = ParseOptional(root, "data-slice", 4, sourceName); !slice.empty())
    {
        // Left plus right may fill the width but not pass it, and top plus bottom likewise: "10 5
        // 10 5" needs at least 20 x 10 canvas units.
        const bool fits = slice[0] >= 0 && slice[1] >= 0 && slice[2] >= 0 && slice[3] >= 0 &&
                          slice[0] + slice[2] <= metadata.Width && slice[1] + slice[3] <= metadata.Height;
        if (!fits)
            throw Engine::FormatError(fmt::format("{}: data-slice borders must be non-negative and fit in {} x {}",
                                                  sourceName, metadata.Width, metadata.Height));
        metadata.Sprite.Slice = std::array<float, 4>{slice[0], slice[1], slice[2], slice[3]};
    }
    if (auto half = root.attribute("data-half-copy"))
    {
        if (std::string_view(half.value()) != "true" && std::string_view(half.value()) != "false")
            throw Engine::FormatError(fmt::format("{}: data-half-copy is \"true\" or \"false\"", sourceName));
        metadata.HalfCopy = std::string_view(half.value()) == "true";
    }
    if (auto address = root.attribute("data-address"))
    {
        metadata.Sprite.Address = address.value();
        // An empty address stands for none in the record, so one written out as empty would vanish
        // unnoticed.
        if (metadata.Sprite.Address.empty())
            throw Engine::FormatError(fmt::format("{}: data-address is empty", sourceName));
    }
    return metadata;
}

} // namespace

// Leaves the PNG at `outputFile`, and the halved one beside it if asked for. Name and File of the
// record stay for Baker::Run to fill.
SpriteRecord BakeSvg(std::string_view svgText, std::string_view sourceName, const std::filesystem::path& outputFile)
{
    const SvgMetadata metadata = ReadSvgMetadata(svgText, sourceName);
    // Rounded to whole pixels, at least one: 25 units at scale 1.5 are 37.5 and become 38, while
    // 0.2 at scale 1 becomes 1.
    const int width = std::max(1, static_cast<int>(std::lround(metadata.Width * metadata.Sprite.Scale)));
    const int height = std::max(1, static_cast<int>(std::lround(metadata.Height * metadata.Sprite.Scale)));

    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error));
    if (!handle)
        throw Engine::FormatError(fmt::format("{}: {}", sourceName, TakeMessage(error)));

    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, CairoDeleter> context(cairo_create(surface.get()));
    // The viewport is the scaled size in pixels, so shapes are drawn at that size and not enlarged
    // from a smaller picture.
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        throw Engine::FormatError(fmt::format("{}: {}", sourceName, TakeMessage(error)));

    const auto pixels = ToStraightRgba(surface.get(), width, height);
    std::filesystem::create_directories(outputFile.parent_path());
    if (!stbi_write_png(outputFile.c_str(), width, height, 4, pixels.data(), width * 4))
        throw Engine::InvalidOperationError(fmt::format("cannot write {}", outputFile.string()));

    SpriteRecord record = metadata.Sprite;
    record.Width = width;
    record.Height = height;
    if (metadata.HalfCopy)
    {
        // Halved by the game's own halving, so a screen that reads this copy shows the same pixels as
        // one that halves the picture as it reads it.
        Engine::Image whole(width, height);
        std::copy(pixels.begin(), pixels.end(), whole.Data());
        const std::string halfName = outputFile.stem().string() + ".half.png";
        if (!whole.HalfSize().SavePng(outputFile.parent_path() / halfName))
            throw Engine::InvalidOperationError(fmt::format("cannot write {}", halfName));
        // Only the file name, such as tree.half.png for tree.png; Baker::Run puts the folder in
        // front.
        record.HalfFile = halfName;
    }
    // The slice was checked in canvas units and turns into pixels only now: a border of 10 at
    // scale 2 is stored as 20. It is not rounded, unlike the size.
    if (record.Slice)
        for (auto& border : *record.Slice)
            border *= record.Scale;
    return record;
}

// The version goes into the hash of each source, so it has to change when BakeSvg would draw the
// same bytes differently; otherwise unchanged sources keep their old PNG. There is no gathering
// step, as Baker::Run writes the sprite manifest itself.
BakeKind SvgKind()
{
    return BakeKind{
        .Folder = "art",
        .Extension = ".svg",
        .OutputExtension = ".png",
        .Version = "svg-1",
        .Bake =
            [](std::string_view bytes, std::string_view sourceName, const std::filesystem::path& outputFile) {
                return BakedFile{.Sprite = BakeSvg(bytes, sourceName, outputFile)};
            },
        .Gather = nullptr,
    };
}

} // namespace Bake
