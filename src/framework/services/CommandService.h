#pragma once

#include "framework/services/Commands/ICommandService.h"

namespace Tavrik::Services {

// The command service of one model: every command it executes changes that model and publishes on that
// broker. Both belong to whoever built the service.
template <typename TGameLogic>
class CommandService : public Commands::ICommandService<TGameLogic>
{
public:
    static constexpr TypeDeclaration<CommandService> Declared{"Tavrik.Services", "CommandService"};

    CommandService(TGameLogic& gameLogic, IMessageBrokerService& messageBroker)
        : _gameLogic(gameLogic)
        , _messageBroker(messageBroker)
    {}

protected:
    TGameLogic& GameLogic() const { return _gameLogic; }
    IMessageBrokerService& MessageBroker() const { return _messageBroker; }

    TGameLogic& CommandModel() final { return _gameLogic; }
    IMessageBrokerService& CommandBroker() final { return _messageBroker; }

private:
    TGameLogic& _gameLogic;
    IMessageBrokerService& _messageBroker;
};

} // namespace Tavrik::Services
