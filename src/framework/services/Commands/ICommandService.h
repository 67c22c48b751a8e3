#pragma once

#include "framework/services/IMessageBrokerService.h"

#include <concepts>

namespace Tavrik::Services::Commands {

// The mark of every data command: a small value that carries the arguments of one change.
struct IGameCommandBase
{};

// A command that changes a model of type TGameLogic and publishes what changed:
//     void Execute(TGameLogic& gameLogic, IMessageBrokerService& messageBroker);
template <typename TGameLogic>
struct IGameCommand : IGameCommandBase
{};

// A command applied without a broker, through `void ExecuteLogic(TGameLogic& gameLogic)`.
template <typename TGameLogic>
struct IGameServerCommand : IGameCommandBase
{};

// A command that can run against a TGameLogic: one written for a base model class runs against a model
// derived from it.
template <typename TCommand, typename TGameLogic>
concept GameCommandFor = std::derived_from<TCommand, IGameCommandBase> &&
                         requires(TCommand& command, TGameLogic& gameLogic, IMessageBrokerService& messageBroker) {
                             command.Execute(gameLogic, messageBroker);
                         };

// Where commands for one model are executed: code that issues a change resolves the service of its model
// and hands it a command, and needs neither the model nor the broker itself. Executing is one direct
// call of the command's own Execute on a copy of the command, with no allocation and no dispatch on the
// command; whatever it changes and publishes happens before ExecuteCommand returns.
template <typename TGameLogic>
class ICommandService
{
public:
    // One name for every model's service; each model's is still a type of its own to the locator.
    static constexpr TypeDeclaration<ICommandService> Declared{"Tavrik.Services.Commands", "ICommandService"};

    virtual ~ICommandService() = default;

    template <GameCommandFor<TGameLogic> TCommand>
    void ExecuteCommand(TCommand command)
    {
        command.Execute(CommandModel(), CommandBroker());
    }

protected:
    virtual TGameLogic& CommandModel() = 0;
    virtual IMessageBrokerService& CommandBroker() = 0;
};

} // namespace Tavrik::Services::Commands
