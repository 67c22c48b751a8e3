/*
 * Keeps pictures as rows of RGBA bytes and loads, halves, edits and saves them. Loading reads the
 * file into memory and tries a decoder that yields one row at a time, passing each through a chain
 * of halving levels into the result, so the full-size picture is never held. What that decoder
 * refuses is decoded whole by stb_image and halved afterwards. Both ways weight and round alike,
 * so the halving gives the same pixels from the same input whichever way it went.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace Engine {

// A negative side counts as zero, and every pixel starts as transparent black. The byte count is
// worked out in size_t, so that large sides do not overflow an int.
Image::Image(int width, int height)
    : _width(std::max(width, 0))
    , _height(std::max(height, 0))
    , _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0)
{}

namespace {

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Pictures larger than this many pixels are not read.
constexpr std::uint64_t MaxPixels = std::uint64_t{1} << 28;

// Gives the whole file, an empty vector for an empty file, and nothing when it cannot be opened or
// a read fails.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 1 << 16> block{};
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        // The size only spares the vector from growing in steps; the loop below reads until
        // nothing more comes, whatever ftell says.
        const long size = std::ftell(file);
        if (size > 0)
            bytes.reserve(static_cast<std::size_t>(size));
        std::fseek(file, 0, SEEK_SET);
    }
    for (std::size_t read = 0; (read = std::fread(block.data(), 1, block.size(), file)) > 0;)
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read));
    // fread returns 0 at the end and on an error alike, so the stream is asked which it was,
    // before it is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

// Puts the first byte highest: 0, 0, 1, 2 gives 258. Each byte is widened to 32 unsigned bits
// first, since shifting a promoted int by 24 could reach its sign bit.
std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// Halves rows of straight-alpha RGBA as they come, each output pixel the mean of the two by two it
// covers with its colour weighted by alpha, as Image::HalfSize does; a level hands its rows to the next.
class RowHalver final
{
public:
    // `emit` takes each finished row of the last level.
    RowHalver(int width, int levels, std::function<void(const std::uint8_t*)> emit)
        : _emit(std::move(emit))
    {
        // Each level's input is as wide as the output of the one before, rounded up so that an odd
        // last column is kept: 5 becomes 3, then 2.
        for (int level = 0; level < levels; ++level)
        {
            Level next;
            next.InWidth = width;
            width = (width + 1) / 2;
            next.Pending.resize(static_cast<std::size_t>(next.InWidth) * 4);
            next.Out.resize(static_cast<std::size_t>(width) * 4);
            _levels.push_back(std::move(next));
        }
    }

    void Push(const std::uint8_t* row) { Push(0, row); }
    // Halves what each level holds alone: the last row of a picture of odd height.
    void Finish()
    {
        // Goes from the first level to the last, because a row handed on here may complete a pair
        // in the next level or wait there alone. With five rows and two levels, the fifth is
        // halved alone, waits in the second level and is halved alone again, which makes the
        // second and last row out.
        for (std::size_t level = 0; level < _levels.size(); ++level)
            if (_levels[level].HasPending)
            {
                _levels[level].HasPending = false;
                Halve(_levels[level], _levels[level].Pending.data(), nullptr);
                Hand(level + 1, _levels[level].Out.data());
            }
    }

private:
    // One halving: Pending keeps the first row of a pair until its second arrives, and Out is
    // overwritten with each halved row.
    struct Level
    {
        int InWidth = 0;
        bool HasPending = false;
        std::vector<std::uint8_t> Pending;
        std::vector<std::uint8_t> Out;
    };

    // Passes on one row for every two it gets; without levels a row goes straight to the receiver.
    void Push(std::size_t level, const std::uint8_t* row)
    {
        if (level == _levels.size())
        {
            _emit(row);
            return;
        }
        auto& at = _levels[level];
        if (!at.HasPending)
        {
            // Copied, because the caller reuses its row buffer before the second row of the pair
            // comes.
            std::memcpy(at.Pending.data(), row, at.Pending.size());
            at.HasPending = true;
            return;
        }
        at.HasPending = false;
        Halve(at, at.Pending.data(), row);
        Hand(level + 1, at.Out.data());
    }

    void Hand(std::size_t level, const std::uint8_t* row)
    {
        if (level == _levels.size())
            _emit(row);
        else
            Push(level, row);
    }

    // `bottom` is null for a last row without a partner; the mean is then taken over the top row
    // alone.
    static void Halve(Level& level, const std::uint8_t* top, const std::uint8_t* bottom)
    {
        const int outWidth = (level.InWidth + 1) / 2;
        for (int x = 0; x < outWidth; ++x)
        {
            unsigned colour[3] = {0, 0, 0};
            unsigned alpha = 0;
            unsigned count = 0;
            for (const std::uint8_t* row : {top, bottom})
            {
                if (!row)
                    continue;
                for (int dx = 0; dx < 2; ++dx)
                {
                    const int sx = 2 * x + dx;
                    // With an odd width the last output pixel has no right-hand column, and
                    // `count` leaves out what is missing.
                    if (sx >= level.InWidth)
                        continue;
                    const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
                    for (int c = 0; c < 3; ++c)
                        colour[c] += p[c] * static_cast<unsigned>(p[3]);
                    alpha += p[3];
                    ++count;
                }
            }
            std::uint8_t* out = level.Out.data() + static_cast<std::size_t>(x) * 4;
            // Dividing by the summed alpha keeps the colour of transparent pixels out. In a lone
            // row, a red of 200 at alpha 255 beside a fully transparent pixel gives (51000 + 127)
            // / 255 = 200, with alpha (255 + 1) / 2 = 128.
            for (int c = 0; c < 3; ++c)
                out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((colour[c] + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
        }
    }

    std::function<void(const std::uint8_t*)> _emit;
    std::vector<Level> _levels;
};

// The neighbour that best predicts a byte: left, up or up-left, ties in that order.
std::uint8_t Paeth(int left, int up, int upLeft)
{
    // The prediction is left + up - upLeft, and each distance is what remains after subtracting
    // that neighbour from it. For left 10, up 20 and upLeft 12 the distances are 8, 2 and 6, so up
    // is chosen.
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter in place, against the row above (zeros for the first); the first pixel's bytes
// have no left neighbour.
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::size_t bpp)
{
    // `bpp` reaches back to the same channel of the pixel to the left. Sums are cut to a byte on
    // purpose: PNG filters count modulo 256.
    switch (filter)
    {
    case 0: return true;
    case 1:
        // Runs from left to right, since each byte needs its left neighbour already restored.
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bpp; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + above[i] / 2);
        // The two neighbours are added as ints before halving, so 200 and 100 give 150 and not a
        // wrapped sum.
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + (row[i - bpp] + above[i]) / 2);
        return true;
    case 4:
        // With left and up-left both zero the predictor always comes out as the byte above, so it
        // is added directly.
        for (std::size_t i = 0; i < bpp; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + Paeth(row[i - bpp], above[i], above[i - bpp]));
        return true;
    default: return false;
    }
}

// The PNGs that the bake writes: eight bits a channel, grey, grey and alpha, RGB or RGBA, not
// interlaced and without a transparent colour. Rows are inflated and unfiltered one at a time and
// handed to `row` as RGBA; none when the file is not such a picture or is cut short.
std::optional<std::pair<int, int>> DecodePlainPng(const std::vector<std::uint8_t>& bytes,
                                                  const std::function<void(const std::uint8_t*)>& row)
{
    // The header chunk takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of checksum. Once
    // they are known to be there, the fixed offsets below stay within the file.
    if (bytes.size() < PngSignature.size() + 25 || !std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin()))
        return std::nullopt;
    std::size_t at = PngSignature.size();
    const std::uint8_t* header = bytes.data() + at;
    if (BigEndian(header) != 13 || std::memcmp(header + 4, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t width = BigEndian(header + 8);
    const std::uint32_t height = BigEndian(header + 12);
    const std::uint8_t depth = header[16];
    const std::uint8_t colourType = header[17];
    const std::uint8_t interlace = header[20];
    std::size_t channels = 0;
    switch (colourType)
    {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return std::nullopt;
    }
    // The product is taken in 64 bits, where it cannot overflow. The limit also keeps the sides
    // within an int and a row's length within zlib's 32-bit counts.
    if (depth != 8 || interlace != 0 || width == 0 || height == 0 || std::uint64_t{width} * height > MaxPixels)
        return std::nullopt;
    at += 8 + 13 + 4;

    const std::size_t stride = std::size_t{width} * channels;
    // Starts as zeros, which is what the filters of the first row expect above them.
    std::vector<std::uint8_t> previous(stride, 0);
    // One byte longer than the pixels, for the filter type that leads each row.
    std::vector<std::uint8_t> current(stride + 1);
    std::vector<std::uint8_t> rgba(channels == 4 ? 0 : std::size_t{width} * 4);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    std::uint32_t rows = 0;
    std::size_t filled = 0;
    bool ended = false;
    bool failed = false;
    while (!failed && !ended && at + 8 <= bytes.size())
    {
        const std::uint32_t length = BigEndian(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        // Subtracts from what is left rather than adding to `at`, so that a huge length cannot
        // wrap. The second test needs the first to hold, and asks for the four checksum bytes
        // behind the data.
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
        {
            failed = true;
            break;
        }
        const std::uint8_t* data = bytes.data() + at + 8;
        // Moves past the whole chunk before its type is looked at, so that skipped chunks still
        // advance the loop.
        at += 12 + std::size_t{length};
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        // A palette or a transparent colour is left to stb_image: the `continue` below then ends
        // the loop through its condition.
        if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0)
            failed = true;
        if (std::memcmp(type, "IDAT", 4) != 0)
            continue;
        // zlib declares its input pointer without const by default but does not write through it.
        stream.next_in = const_cast<std::uint8_t*>(data);
        stream.avail_in = length;
        // Inflates until the chunk is used up and the stream holds back no more output.
        while (!failed && rows < height)
        {
            // Appends to what the row already holds, since a row may be split between two chunks
            // or two calls.
            stream.next_out = current.data() + filled;
            stream.avail_out = static_cast<uInt>(current.size() - filled);
            const int result = inflate(&stream, Z_NO_FLUSH);
            filled = current.size() - stream.avail_out;
            // No progress was possible, which is no error in the data: the next chunk brings more
            // input.
            if (result == Z_BUF_ERROR)
                break;
            if (result != Z_OK && result != Z_STREAM_END)
                failed = true;
            const bool full = filled == current.size();
            if (!failed && full)
            {
                if (!Unfilter(current[0], current.data() + 1, previous.data(), stride, channels))
                {
                    failed = true;
                    break;
                }
                const std::uint8_t* in = current.data() + 1;
                if (channels == 4)
                    row(in);
                else
                {
                    // Widens to RGBA: grey is repeated in all three colours and a missing alpha
                    // becomes 255, so grey 90 with alpha 128 gives 90, 90, 90, 128.
                    for (std::size_t x = 0; x < width; ++x)
                    {
                        const std::uint8_t* p = in + x * channels;
                        std::uint8_t* out = rgba.data() + x * 4;
                        out[0] = p[0];
                        out[1] = channels >= 3 ? p[1] : p[0];
                        out[2] = channels >= 3 ? p[2] : p[0];
                        out[3] = channels == 4 ? p[3] : channels == 2 ? p[1] : 255;
                    }
                    row(rgba.data());
                }
                // Keeps the restored bytes in the file's own channels, not the RGBA row, because
                // the next row's filter works on those.
                std::memcpy(previous.data(), in, stride);
                filled = 0;
                ++rows;
            }
            // Looked at after the row is handed on, since a single call can both fill the last row
            // and end the stream.
            if (result == Z_STREAM_END)
            {
                ended = true;
                break;
            }
            // After a full row the loop goes round even without input left, as zlib may still hold
            // output that had no room.
            if (!full && stream.avail_in == 0)
                break;
        }
        if (rows == height)
            ended = true;
    }
    inflateEnd(&stream);
    // Rows may already have been handed on when this fails, so the caller has to drop whatever it
    // has collected.
    if (failed || rows != height)
        return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

std::optional<Image> Image::LoadPng(const std::filesystem::path& path, int halvings)
{
    const auto bytes = ReadFile(path);
    if (!bytes)
        return std::nullopt;
    halvings = std::max(halvings, 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, to know the size of the result before any row arrives.
    if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels))
        return std::nullopt;
    Image image;
    int outWidth = width;
    int outHeight = height;
    // Rounds up at each step as the halver does, so the number and length of its rows match the
    // image.
    for (int i = 0; i < halvings; ++i)
    {
        outWidth = (outWidth + 1) / 2;
        outHeight = (outHeight + 1) / 2;
    }
    image = Image(outWidth, outHeight);
    std::size_t rowsOut = 0;
    const std::size_t outStride = static_cast<std::size_t>(outWidth) * 4;
    // Rows arrive from the top and are stored one below the other; the check keeps a surplus row
    // from being written past the end.
    RowHalver halver(width, halvings, [&](const std::uint8_t* row) {
        if (rowsOut < static_cast<std::size_t>(outHeight))
            std::memcpy(image._pixels.data() + rowsOut++ * outStride, row, outStride);
    });
    if (DecodePlainPng(*bytes, [&](const std::uint8_t* row) { halver.Push(row); }))
    {
        // Without this the last row of an odd height would stay in the halver and be missing from
        // the image.
        halver.Finish();
        return image;
    }
    // Every other kind of PNG: decoded whole, then halved.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!pixels)
        return std::nullopt;
    // A fresh image is used, since the first one may be partly filled by a decode that failed
    // midway. The pixels are copied because stb_image's buffer has to go back through its own free
    // function.
    Image whole(width, height);
    std::memcpy(whole._pixels.data(), pixels, whole._pixels.size());
    stbi_image_free(pixels);
    for (int i = 0; i < halvings; ++i)
        whole = whole.HalfSize();
    return whole;
}

std::optional<std::pair<int, int>> Image::PngSize(const std::filesystem::path& path)
{
    // Takes the size from the file's header without decoding any pixels.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels))
        return std::nullopt;
    return std::pair{width, height};
}

bool Image::SavePng(const std::filesystem::path& path) const
{
    // An empty picture is not written and counts as a failure.
    if (IsEmpty())
        return false;
    return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

Color Image::Pixel(int x, int y) const
{
    // Outside the picture every pixel reads as transparent black, and SetPixel ignores such
    // places.
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0, 0, 0, 0};
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Image::Premultiply()
{
    for (std::size_t i = 0; i < _pixels.size(); i += 4)
    {
        const unsigned alpha = _pixels[i + 3];
        if (alpha == 255)
            continue;
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha itself
        // stays, so a second run would darken the colours again, here to 50.
        for (std::size_t c = 0; c < 3; ++c)
            _pixels[i + c] = static_cast<std::uint8_t>((_pixels[i + c] * alpha + 127) / 255);
    }
}

void Image::FlipRows()
{
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    // Swaps rows from the outside in; the middle row of an odd height stays put, and an empty
    // picture never enters the loop.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(_pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         _pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         _pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

Image Image::HalfSize() const
{
    // Expects straight alpha, since the colours are weighted by it here. Sides round up, so 3 x 3
    // gives 2 x 2, whose last corner comes from a single pixel.
    Image half((_width + 1) / 2, (_height + 1) / 2);
    for (int y = 0; y < half._height; ++y)
        for (int x = 0; x < half._width; ++x)
        {
            unsigned colour[3] = {0, 0, 0};
            unsigned alpha = 0;
            unsigned count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const int sx = 2 * x + dx;
                    const int sy = 2 * y + dy;
                    if (sx >= _width || sy >= _height)
                        continue;
                    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(sy) * _width + sx) * 4];
                    for (int c = 0; c < 3; ++c)
                        colour[c] += p[c] * static_cast<unsigned>(p[3]);
                    alpha += p[3];
                    ++count;
                }
            std::uint8_t* out = &half._pixels[(static_cast<std::size_t>(y) * half._width + x) * 4];
            // Where all the pixels covered are transparent the colour is set to black, which also
            // avoids dividing by zero.
            for (int c = 0; c < 3; ++c)
                out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((colour[c] + alpha / 2) / alpha);
            out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
        }
    return half;
}

void Image::Blit(const Image& source, int x, int y)
{
    // `left` and `right` are columns of the source. A source 10 wide placed at -3 on a picture 5
    // wide copies columns 3 to 7 into 0 to 4.
    const int left = std::max(0, -x);
    const int right = std::min(source._width, _width - x);
    if (left >= right)
        return;
    for (int row = std::max(0, -y); row < source._height && row + y < _height; ++row)
    {
        const std::uint8_t* from = &source._pixels[(static_cast<std::size_t>(row) * source._width + left) * 4];
        // A negative x wraps in this unsigned sum, and adding `left`, which is at least -x, brings
        // it back into range.
        std::uint8_t* to = &_pixels[(static_cast<std::size_t>(row + y) * _width + x + left) * 4];
        // Replaces the pixels, alpha included, without blending.
        std::memcpy(to, from, static_cast<std::size_t>(right - left) * 4);
    }
}

} // namespace Engine
