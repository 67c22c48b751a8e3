/*
 * Reads a short random text from the data folder, or generates and stores one when the file is
 * absent or its content has the wrong form. The install id and the generated passphrase share this
 * path and differ in file name, alphabet and length. A configured passphrase bypasses the folder.
 */
#include "engine/device/DeviceSecrets.h"

#include "engine/core/Crypto.h"
#include "engine/device/DataFolder.h"

#include <algorithm>
#include <functional>

namespace Engine::DeviceSecrets {
namespace {

constexpr std::string_view InstallIdFileName = "install-id";
constexpr std::string_view PassphraseFileName = "passphrase";
constexpr std::size_t InstallIdLength = 32;
constexpr std::size_t PassphraseLength = 16;
constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr std::string_view PassphraseAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Characters drawn uniformly from the alphabet: bytes past the last whole multiple of its size are
// drawn again rather than folded in, which would favour the first letters.
std::string RandomText(std::string_view alphabet, std::size_t length)
{
    // With 62 characters, 256 % 62 is 8, so the limit is 248 and bytes 248 to 255 are dropped.
    // With 16 hex digits the limit is 256 and no byte is dropped.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    // Dropped bytes can leave a batch short, so further batches are drawn until the text is full.
    while (text.size() < length)
        for (std::uint8_t byte : Crypto::RandomBytes(length))
            if (byte < limit && text.size() < length)
                text += alphabet[byte % alphabet.size()];
    return text;
}

bool IsMadeOf(std::string_view text, std::string_view alphabet, std::size_t length)
{
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [&](char c) { return alphabet.find(c) != std::string_view::npos; });
}

std::string LoadOrCreate(DataFolder& folder, std::string_view name, std::string_view alphabet, std::size_t length)
{
    if (std::optional<std::string> stored = folder.Read(name))
    {
        // The stored form ends in one newline, which must come off before the exact length check.
        std::string_view text = *stored;
        if (!text.empty() && text.back() == '\n')
            text.remove_suffix(1);
        if (IsMadeOf(text, alphabet, length))
            return std::string(text);
        folder.SetAside(name, "not a value of the expected form");
    }
    std::string value = RandomText(alphabet, length);
    folder.WriteAtomically(name, value + "\n");
    return value;
}

} // namespace

std::string LoadOrCreateInstallId(DataFolder& folder)
{
    return LoadOrCreate(folder, InstallIdFileName, HexDigits, InstallIdLength);
}

std::string LoadOrCreatePassphrase(DataFolder& folder, std::string_view configured)
{
    // Returned as given, with no check of length or alphabet and no write to the folder.
    if (!configured.empty())
        return std::string(configured);
    return LoadOrCreate(folder, PassphraseFileName, PassphraseAlphabet, PassphraseLength);
}

} // namespace Engine::DeviceSecrets
