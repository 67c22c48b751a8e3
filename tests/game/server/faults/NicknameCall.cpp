/*
 * Runs a paid nickname change as a fault scenario registered under "nickname", the price being
 * taken by a server endpoint. Prepare fixes the two names, and Arrange funds the wallet and uses
 * up the free change, so that the tap is the one that costs gems. The change can stop halfway:
 * Kept reports a pending nickname in the profile record, and EnterAsync asks the profile service
 * to finish it.
 */
#include "game/data/records/AccountRecords.h"
#include "game/meta/profile/ProfileService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Testing::Faults {
namespace {

// A nickname change that costs 200 gems, the first (free) one made before; the server takes the gems.
class NicknameCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::UpdateNickName)};
    }
    RefusalCodes Codes() const override { return {.NotTaken = {2001, 2002, 2003, 2004, 2005, 2006}}; }
    Payment Pays() const override { return {.Gems = -200}; }

    // Names of the player's own: the server refuses a name that another account holds.
    void Prepare(FaultWorld& world) override
    {
        // Both names are stored, since every tap, Offered and Check must mean the same second
        // name.
        _first = world.Own("First");
        _second = world.Own("Second");
    }

    void Start(FaultWorld&, FaultGame& game) override
    {
        _game = &game;
        _profiles = std::make_unique<Quellmark::ProfileService>(
            game.profile, game.profileCommands, game.wallet, game.walletCommands, game.toasts, game.localization,
            game.stack.Server(), game.stack.Data(), nullptr, &game.stack.Sync(), &game.stack.Batching());
    }

    void Stop() override { _profiles.reset(); }

    // 500 gems stored on the server, then the first change, which is free.
    void Arrange(FaultWorld& world) override
    {
        // The order matters: the balance is set, saved and flushed before any change, because the
        // server takes the price from its own store. After the paid change 300 of the 500 gems
        // should be left.
        _game->wallet.Gem().SetValue(500);
        _game->wallet.Save();
        world.Run(_game->stack.Sync().FlushAsync({}));
        // ADD_FAILURE records the failure and lets the run go on. The price in Pays holds only if
        // the free change has been used here.
        if (!world.Run(_profiles->ChangeNicknameAsync(_first)))
            ADD_FAILURE() << "the first nickname change";
    }

    Engine::Task<bool> TapAsync() override { return _profiles->ChangeNicknameAsync(_second); }
    Engine::Task<> EnterAsync() override { return _profiles->FinishPendingAsync(); }
    bool Offered(FaultWorld&) override { return _game->profile.Nickname().Value() != _second; }
    bool Kept(FaultWorld&) override
    {
        return _game->stack.Data().GetData<Quellmark::UserProfileData>()->PendingNickname.has_value();
    }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        // Compares two truths: the second name must be shown when times is 1 and must not be shown
        // when it is 0.
        if ((_game->profile.Nickname().Value() == _second) != (times == 1))
            findings.push_back("the nickname is \"" + _game->profile.Nickname().Value() + "\"");
    }

private:
    // Not owned; Start points it at the current game, so Arrange, Offered, Kept and Check need
    // Start first.
    FaultGame* _game = nullptr;
    std::string _first;
    std::string _second;
    std::unique_ptr<Quellmark::ProfileService> _profiles;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("nickname", [] { return std::make_unique<NicknameCall>(); });

} // namespace
} // namespace Testing::Faults
