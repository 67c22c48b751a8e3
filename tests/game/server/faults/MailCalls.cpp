/*
 * Receives operator mail, either one piece or all of it, and checks that the attached frames
 * arrived and that no receive is left pending. Prepare writes two mails to the server's file,
 * Start builds the mail service over a local one that holds the pending receives, Arrange finds
 * the uuid of the first mail, and TapAsync receives. One flag, set at construction, chooses the
 * endpoint, the expected gems, the call made and the frames checked, so those choices must stay in
 * step.
 */
#include "game/meta/mail/LocalMailService.h"
#include "game/meta/mail/MailService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// The operator's mail, each of 10 gems and a profile frame, received one by one from the mailbox or
// all at once; the lobby's unread check finishes a receive whose answer was lost.
class MailCall final : public FaultCall
{
public:
    explicit MailCall(bool all)
        : _all(all)
    {}

    std::vector<std::string> Endpoints() const override
    {
        return {std::string(_all ? Quellmark::Server::ServerEndpoints::PostReceiveAll
                                 : Quellmark::Server::ServerEndpoints::PostReceive)};
    }
    RefusalCodes Codes() const override { return {.NotTaken = {404}}; }
    // Each mail carries 10 gems, so receiving both pays 20.
    Payment Pays() const override { return {.Gems = _all ? 20 : 10}; }

    void Prepare(FaultWorld& world) override
    {
        // Both mails are written in either mode. Arrange looks for the title "A frame", and Check
        // for the frame numbers 8 and 9, so edits here must be carried there.
        world.WriteServerFile("mail.json", R"({"mails": [
            {"id": "first", "title": "A frame", "content": "", "rewards": [{"item_id": "profile_frame_8", "item_count": 1},
             {"item_id": "gem", "item_count": 10}], "start_date": "", "end_date": "", "expire_days": 7},
            {"id": "second", "title": "Another frame", "content": "", "rewards": [{"item_id": "profile_frame_9", "item_count": 1},
             {"item_id": "gem", "item_count": 10}], "start_date": "", "end_date": "", "expire_days": 7}]})");
    }

    void Start(FaultWorld&, FaultGame& game) override
    {
        _game = &game;
        // Built first because the mail service is given a reference to it; Stop releases the two
        // the other way round.
        _localMail = std::make_unique<Quellmark::LocalMailService>(game.stack.Data(), game.stack.Time());
        _mail = std::make_unique<Quellmark::MailService>(game.stack.Server(), game.granter, game.toasts,
                                                         game.localization, nullptr, game.redDots, game.cosmetics,
                                                         *_localMail, &game.stack.Sync(), &game.stack.Batching());
    }

    void Stop() override
    {
        _mail.reset();
        _localMail.reset();
    }

    void Arrange(FaultWorld& world) override
    {
        // ReceiveAsync needs the uuid from the listing, so the mail is found by its title. Once
        // set, the uuid is kept, even across Stop and Start; with no match it stays empty.
        for (const auto& mail : Listed(world))
            if (_uuid.empty() && mail.PostTitle == "A frame")
                _uuid = mail.MailUuid;
    }

    Engine::Task<bool> TapAsync() override
    {
        return _all ? _mail->ReceiveAllAsync({}) : _mail->ReceiveAsync(_uuid, {});
    }
    Engine::Task<> EnterAsync() override { return Drop(_mail->HasUnreadMailAsync({})); }

    // For a single receive only the chosen mail counts; for all, one unreceived mail is enough. A
    // listing without data yields no mails and so no offer.
    bool Offered(FaultWorld& world) override
    {
        for (const auto& mail : Listed(world))
            if ((_all || mail.MailUuid == _uuid) && !mail.Received)
                return true;
        return false;
    }
    bool Kept(FaultWorld&) override { return !_localMail->PendingServerReceives().empty(); }

    // Frame 8 must be owned after one receive and not owned after none; frame 9 is looked at only
    // when all mail is received. A pending entry is a finding whatever the value of times.
    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        for (const int frame : _all ? std::vector<int>{8, 9} : std::vector<int>{8})
            if (_game->cosmetics.IsOwned(true, frame) != (times == 1))
                findings.push_back(
                    fmt::format("the mailed profile frame {} is {}", frame, times == 1 ? "not owned" : "owned"));
        if (!_localMail->PendingServerReceives().empty())
            findings.push_back("a mail receive is still kept pending");
    }

private:
    std::vector<Quellmark::Server::MailData> Listed(FaultWorld& world)
    {
        auto list = world.Run(_mail->GetMailListAsync(true, {}));
        // Either level of the answer may be absent, so both are tested before the list is read.
        if (!list.Data || !list.Data->UserMailData)
            return {};
        return *list.Data->UserMailData;
    }

    // Awaits the unread check and discards its answer, because EnterAsync returns a task without a
    // value. Taking the task by value keeps it alive in the coroutine while it is awaited.
    static Engine::Task<>
    Drop(Engine::Task<Quellmark::Server::ServerResponse<Quellmark::Server::HasUnreadMailResponse>> task)
    {
        co_await std::move(task);
    }

    bool _all;
    FaultGame* _game = nullptr;
    std::unique_ptr<Quellmark::LocalMailService> _localMail;
    std::unique_ptr<Quellmark::MailService> _mail;
    std::string _uuid;
};

// The two registrations differ in the flag handed to MailCall, so one class serves both names.
[[maybe_unused]] const bool One =
    FaultCalls::Register("mail.one", [] { return std::make_unique<MailCall>(false); }, "coupon");
[[maybe_unused]] const bool All = FaultCalls::Register("mail.all", [] { return std::make_unique<MailCall>(true); });

} // namespace
} // namespace Testing::Faults
