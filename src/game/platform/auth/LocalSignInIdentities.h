#pragma once

#include <string>
#include <vector>

namespace Engine {
class DataFolder;
}

namespace Quellmark {

// One platform account that the local sign-in offers: a name to tell it by, the e-mail it shows
// (Google only) and the random secret that proves it to the game server.
struct LocalSignInIdentity
{
    std::string Platform;
    std::string Name;
    std::string Email;
    std::string Secret;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Platform", Platform);
        v("Name", Name);
        v("Email", Email);
        v("Secret", Secret);
    }
};

// The identities made on this machine for the local sign-in, kept in one owner-only file of the
// data folder. A secret never leaves it except to the game server.
class LocalSignInIdentities final
{
public:
    static constexpr const char* FileName = "local-sign-in.json";
    static constexpr const char* Google = "Google";
    static constexpr const char* Apple = "Apple";

    // Without a folder the identities last as long as the process.
    explicit LocalSignInIdentities(Engine::DataFolder* folder);

    std::vector<LocalSignInIdentity> Of(const std::string& platform) const;
    // Makes a new identity with a fresh secret, stores it and returns it.
    LocalSignInIdentity Create(const std::string& platform);

private:
    void Load();
    void Store() const;

    Engine::DataFolder* _folder;
    std::vector<LocalSignInIdentity> _identities;
};

} // namespace Quellmark
