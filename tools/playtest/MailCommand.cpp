// mail receive-all: receives every mail of the mailbox that holds rewards, as the mailbox offers it, and
// fails unless something was received; mail receive-all nothing: the same, failing unless nothing was.

#include "FeatureCommands.h"

#include "framework/services/MainInstaller.h"
#include "game/meta/mail/MailService.h"

namespace Playtest {

namespace {

class MailCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        const bool expectsNothing = arguments == "receive-all nothing";
        if (arguments != "receive-all" && !expectsNothing)
            throw ScriptFailure("usage: mail receive-all, mail receive-all nothing");
        auto mail = Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::IMailService>();
        if (!mail)
            throw ScriptFailure("mail: the mailbox is not bound");
        auto receiving = mail->ReceiveAllAsync({});
        // At most ten seconds: the server answers within its time limit, and a reward popup opens.
        for (int frame = 0; frame < 600 && !receiving.IsCompleted(); ++frame)
            session.Wait(1.0 / 60.0);
        if (!receiving.IsCompleted())
            throw ScriptFailure("mail: the receive did not end");
        const bool received = receiving.Result();
        session.Print(received ? "mail: receive-all took the rewards" : "mail: receive-all took nothing");
        if (received == expectsNothing)
            throw ScriptFailure(expectsNothing ? "mail: receive-all took rewards" : "mail: receive-all took nothing");
    }
};

const FeatureCommands::Registrar Registered{"mail", std::make_shared<MailCommand>()};

} // namespace

} // namespace Playtest
