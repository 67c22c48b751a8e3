/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through a 24-bit group
 * that is cut into 6-bit values. Encode indexes the alphabet directly, while Decode uses its
 * inverse, a table built at compile time. Decode refuses text that Encode could not have produced,
 * so each byte sequence has just one accepted spelling.
 */
#include "engine/core/Base64.h"

#include <array>

namespace Engine::Base64 {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t Invalid = 0xFF;

// Characters outside the alphabet keep Invalid, which no 6-bit value (0 to 63) can equal. "=" is
// among them, and Decode relies on that to refuse misplaced padding.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(Invalid);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

} // namespace

std::string Encode(ByteView data)
{
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3)
    {
        std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += Alphabet[(group >> 6) & 63];
        text += Alphabet[group & 63];
    }
    std::size_t rest = data.size() - i;
    if (rest > 0)
    {
        // The absent bytes count as zero. The single byte 0x4D gives the values 19 and 16, then
        // two pads: "TQ==".
        std::uint32_t group = data[i] << 16;
        if (rest == 2)
            group |= data[i + 1] << 8;
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        text += rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Bytes> Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        bool last = i + 4 == text.size();
        std::size_t padding = 0;
        // Padding is looked for in the last group only; an "=" anywhere else reaches the table
        // lookup and fails there.
        if (last)
            padding = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4 - padding; ++j)
        {
            std::uint8_t value = DecodeTable[static_cast<unsigned char>(text[i + j])];
            if (value == Invalid)
                return std::nullopt;
            // The first character lands in bits 18 to 23, the fourth in bits 0 to 5. "TR==" sets
            // bit 12, which belongs to no output byte, so the check below refuses it.
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * j);
        }
        // Padding left unused bits behind; a canonical encoder writes them as zero.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

} // namespace Engine::Base64
