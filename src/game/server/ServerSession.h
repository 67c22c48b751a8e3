#pragma once

#include "framework/FrameworkForward.h"
#include "game/server/IServerHttpClient.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quellmark::Server {

// The session kept on the device, enciphered, under "ServerSessionData": the token of the last login
// and the account it belongs to. Its JSON names are the field names as declared.
struct ServerSessionData
{
    static constexpr std::string_view TypeName = "ServerSessionData";

    std::string AccessToken;
    std::string GamerId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("AccessToken", AccessToken);
        v("GamerId", GamerId);
    }
};

class IServerSession
{
public:
    virtual ~IServerSession() = default;

    virtual bool IsAuthenticated() const = 0;
    // Empty text when none.
    virtual std::string GamerId() const = 0;
    virtual void SetSession(std::string accessToken, std::string gamerId) = 0;
    virtual void Clear() = 0;
};

// The session over the record store that sits below the server sync, so that session writes never
// mark a save table. The record is loaded once, when the session is made.
class ServerSession final : public IServerSession, public IServerAccessTokenSource
{
public:
    explicit ServerSession(Tavrik::Services::IDataService& dataService);

    bool IsAuthenticated() const override;
    std::string GamerId() const override;
    void SetSession(std::string accessToken, std::string gamerId) override;
    void Clear() override;

    std::string GetAccessToken() const override;
    std::uint64_t SessionTerm() const override { return _term; }
    // The server has banned the account or ended its session: the calls under way end with it, though
    // the token stays until the next login.
    void EndTerm() { ++_term; }

private:
    void Persist();

    Tavrik::Services::IDataService& _dataService;
    std::shared_ptr<ServerSessionData> _data;
    std::uint64_t _term = 0;
};

} // namespace Quellmark::Server
