#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Backend {

class Database;
class IClock;

// One call as it came in, apart from how it travelled.
struct IncomingCall
{
    std::string_view Path;
    // The body as it was sent, enciphered where the path says so.
    std::string_view Body;
    std::string_view AppVersion;
    // The "Authorization" header.
    std::string_view Authorization;
};

// The answer to a call: the envelope, enciphered where the path says so.
struct CallAnswer
{
    std::string Body;
    std::string_view ContentType;
};

struct CallHandlerOptions
{
    // The files that operations edit: notices, bans, versions, remote settings, balance tables.
    std::filesystem::path ContentFolder;
    std::string Passphrase;
    bool AllowLoginByGamerId = false;
    std::size_t MaxBodyBytes = 4 * 1024 * 1024;
    std::shared_ptr<const IClock> Clock;
    // The game's built-in config tables, which the balance tables of ContentFolder replace.
    std::filesystem::path ConfigFolder;
};

// The server's handling of its calls, without the transport: the routes of every endpoint family,
// the cipher, the session check and the envelope. Every call ends in an envelope, a failure of a
// handler included. Calls may come from several threads at once.
class CallHandler final
{
public:
    // Throws ServerError for an empty passphrase.
    CallHandler(CallHandlerOptions options, std::unique_ptr<Database> database);
    ~CallHandler();
    CallHandler(const CallHandler&) = delete;
    CallHandler& operator=(const CallHandler&) = delete;

    CallAnswer Handle(const IncomingCall& call);
    // The envelope of a call that the transport refused before it was read, with one of the codes of
    // ResultCode.
    CallAnswer Refuse(std::string_view path, std::int32_t code, std::string message) const;

    Database& Data();
    const IClock& Clock() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Backend
