#pragma once

#include "engine/core/Error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Backend {

class IClock;

// The server cannot start: its folder, its database or its address cannot be had.
class ServerError : public Engine::Error
{
public:
    using Engine::Error::Error;
};

struct ServerOptions
{
    // Holds the database and the files that operations edit (notices, bans, versions, remote
    // settings, balance tables). Created owner-only when it is not there.
    std::filesystem::path Folder;
    // The passphrase of the payload cipher, the same as the game's. Never logged.
    std::string Passphrase;
    // Loopback unless told otherwise.
    std::string Host = "127.0.0.1";
    // 0 takes a free port.
    std::uint16_t Port = 0;
    // Lets "/v1/account/loginByGamerId" sign in to any account by its public id: for development only.
    bool AllowLoginByGamerId = false;
    // Larger request bodies are refused unread.
    std::size_t MaxBodyBytes = 4 * 1024 * 1024;
    // None: the system's clock.
    std::shared_ptr<const IClock> Clock;
    // The game's built-in config tables, by whose rows the server bounds what a run may report: the
    // game's own content, unless told otherwise.
    std::filesystem::path ConfigFolder = DefaultConfigFolder();

    static std::filesystem::path DefaultConfigFolder();
};

// The server that the game starts inside its own process when no server address is set: a free port on
// the loopback interface, and the folder "server" inside the game's data folder.
ServerOptions InProcessServerOptions(const std::filesystem::path& dataFolder, std::string passphrase,
                                     bool allowLoginByGamerId = false);

// The game's own server, over HTTP: accounts and sessions, the player's save tables, notices, the
// update check, the balance tables and the remote settings. The game starts one inside its own
// process when no server address is set; quellmark-server runs one alone. Every call is answered
// with HTTP 200 and the envelope, enciphered where the endpoint's rules say so, refusals included.
class Server final
{
public:
    // Opens the folder and the database. Throws ServerError.
    explicit Server(ServerOptions options);
    // Stops serving first.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the address and serves on threads of its own until Stop; a server starts once. Throws
    // ServerError when the address cannot be bound.
    void Start();
    // Closes the connections still sending their request, and waits a few seconds at most for the calls
    // in progress to be answered.
    void Stop();

    // Writes save tables (key, record as JSON text) into the guest account of a device, making the
    // account when the device has none; for tools that set up a player before the game first starts.
    // Throws ServerError for a key that names no save table or a record that is not a JSON object.
    void PreloadGuestTables(std::string_view deviceId, const std::vector<std::pair<std::string, std::string>>& tables);
    // The gamer id of a device's guest account, making the account when the device has none; for
    // tools that act on the player's account from outside the game, such as banning it.
    std::string GuestGamerId(std::string_view deviceId);
    // The language code that the game last named for a device's guest account, making the account when
    // the device has none; for tools that check what the server was told.
    std::string GuestLanguage(std::string_view deviceId);
    // Gives the guest account of a device a new session, as a login somewhere else would: the token
    // that the game holds is replaced, and its next call is answered with 9997. For tools.
    void ReplaceGuestSession(std::string_view deviceId);

    std::uint16_t Port() const;
    // "http://host:port", the base address for the game's client.
    std::string BaseUrl() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Backend
