/*
 * Keeps the local sign-in identities in memory and mirrors them to a JSON file. Construction loads
 * the list, Of filters it by platform, and Create appends to it and rewrites the whole file.
 * Without a folder both loading and storing do nothing and only the list in memory remains.
 */
#include "game/platform/auth/LocalSignInIdentities.h"

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/device/DataFolder.h"

#include <algorithm>

namespace Quellmark {
namespace {

struct IdentityFile
{
    // Wraps the list so that the file's root is a record with one named field.
    std::vector<LocalSignInIdentity> Identities;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Identities", Identities);
    }
};

std::string NewSecret()
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string secret;
    // Each byte gives two digits, high half first: 0xA7 becomes "a7". The 32 bytes make a secret
    // of 64 characters.
    for (std::uint8_t byte : Engine::Crypto::RandomBytes(32))
    {
        secret.push_back(Hex[byte >> 4]);
        secret.push_back(Hex[byte & 0xF]);
    }
    return secret;
}

std::string LowerAscii(std::string text)
{
    // Only A to Z change, whatever the locale; bytes outside that range pass through.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

LocalSignInIdentities::LocalSignInIdentities(Engine::DataFolder* folder)
    : _folder(folder)
{
    Load();
}

void LocalSignInIdentities::Load()
{
    if (!_folder)
        return;
    try
    {
        const auto text = _folder->Read(FileName);
        // No file yet is the normal first run: the list stays empty and nothing is logged.
        if (!text)
            return;
        _identities = Engine::ParseRecord<IdentityFile>(*text).Identities;
    }
    catch (const std::exception& failure)
    {
        // A damaged file loses the identities of this machine, not the accounts: they stay on the server.
        Engine::Log::Warning("[PlatformAuth] The local sign-in identities could not be read: {}", failure.what());
        _identities.clear();
    }
}

void LocalSignInIdentities::Store() const
{
    if (_folder)
        _folder->WriteAtomically(FileName, Engine::ToJsonText(IdentityFile{_identities}));
}

std::vector<LocalSignInIdentity> LocalSignInIdentities::Of(const std::string& platform) const
{
    std::vector<LocalSignInIdentity> found;
    std::copy_if(_identities.begin(), _identities.end(), std::back_inserter(found),
                 [&](const LocalSignInIdentity& identity) { return identity.Platform == platform; });
    return found;
}

LocalSignInIdentity LocalSignInIdentities::Create(const std::string& platform)
{
    // Numbers count per platform and nothing removes identities, so they do not repeat within a
    // list. With two Google identities stored, the third is named "Google 3" and its e-mail begins
    // with "google3".
    const auto number = Of(platform).size() + 1;
    LocalSignInIdentity identity;
    identity.Platform = platform;
    identity.Name = platform + " " + std::to_string(number);
    if (platform == Google)
        identity.Email = LowerAscii(platform) + std::to_string(number) + "@this-device.local";
    identity.Secret = NewSecret();
    _identities.push_back(identity);
    // Stored before returning, so the caller gets the identity only after the write has been
    // attempted.
    Store();
    return identity;
}

} // namespace Quellmark
