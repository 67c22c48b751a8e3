/*
 * Drives an account's link to Google through a game that can be stopped and started again, then
 * judges the outcome. Start builds an AccountService over the game's server, save sync, data and
 * reward granter, with a sign-in that hands out one fixed secret. TapAsync asks for the link, and
 * EnterAsync finishes one that was left pending. Offered and Check read the service, so they need
 * a Start that no Stop has followed.
 */
#include "game/data/records/AccountRecords.h"
#include "game/meta/account/AccountService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Testing::Faults {
namespace {

// The player's own Google account: a secret that another player's account holds has a save there.
class OwnGoogleSignIn final : public Quellmark::IPlatformAuthProvider
{
public:
    explicit OwnGoogleSignIn(std::string secret)
        : _secret(std::move(secret))
    {}
    Engine::Task<Quellmark::PlatformCredential> GetGoogleCredentialAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::PlatformCredential{_secret, "player@example.org"};
    }
    Engine::Task<Quellmark::PlatformCredential> GetAppleCredentialAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::PlatformCredential::Failure();
    }

private:
    std::string _secret;
};

// An account's first link to a Google account, which gives 100 gems on the server.
class AccountLinkCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::LinkOtherPlatformAccount)};
    }
    RefusalCodes Codes() const override { return {.NotTaken = {403}}; }
    Payment Pays() const override { return {.Gems = 100}; }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        Quellmark::AccountService::Dependencies d;
        // An aliasing shared_ptr with an empty owner points at the game's object and never deletes
        // it, so the FaultGame must outlive the service. Only the sign-in below is really owned
        // through its pointer.
        d.Server = std::shared_ptr<Quellmark::Server::IServerService>(std::shared_ptr<void>{}, &game.stack.Server());
        d.Sync =
            std::shared_ptr<Quellmark::Server::IServerSaveSyncService>(std::shared_ptr<void>{}, &game.stack.Sync());
        d.Auth = std::make_shared<OwnGoogleSignIn>(world.Own("google"));
        d.RewardGranter = std::shared_ptr<Quellmark::IRewardGranter>(std::shared_ptr<void>{}, &game.granter);
        d.Data = std::shared_ptr<Tavrik::Services::IDataService>(std::shared_ptr<void>{}, &game.stack.Data());
        d.PersistGate = &game.stack.Batching();
        _game = &game;
        _account = std::make_unique<Quellmark::AccountService>(std::move(d));
        // Offered and Check ask the service whether Google is linked, so each start refreshes that
        // state.
        _account->RefreshLinkedAccounts();
    }

    void Stop() override { _account.reset(); }

    Engine::Task<bool> TapAsync() override { return _account->LinkAsync(Quellmark::AccountPlatform::Google, {}, {}); }
    Engine::Task<> EnterAsync() override { return _account->FinishPendingLinkAsync({}); }
    bool Offered(FaultWorld&) override { return !_account->IsLinked(Quellmark::AccountPlatform::Google); }
    bool Kept(FaultWorld&) override
    {
        // Looks in the game's profile record, not in the service: a link still pending there is
        // what EnterAsync has left to finish.
        return _game->stack.Data().GetData<Quellmark::UserProfileData>()->PendingLink.has_value();
    }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        // Linked must go with a count of exactly one: times 1 without a link is a finding, and so
        // is times 0 with one.
        if (_account->IsLinked(Quellmark::AccountPlatform::Google) != (times == 1))
            findings.push_back(times == 1 ? "the account is not linked" : "the account is linked");
    }

private:
    std::unique_ptr<Quellmark::AccountService> _account;
    FaultGame* _game = nullptr;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("link", [] { return std::make_unique<AccountLinkCall>(); });

} // namespace
} // namespace Testing::Faults
