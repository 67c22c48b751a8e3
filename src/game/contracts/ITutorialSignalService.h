#pragma once

#include "framework/services/TypeKey.h"

#include <string_view>

namespace Quellmark::Contracts {

// Named signals that the running tutorial waits for ("Tutorial.Game.Started").
class ITutorialSignalService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialSignalService> Declared{"Quellmark.Contracts",
                                                                                        "ITutorialSignalService"};

    virtual ~ITutorialSignalService() = default;

    virtual void Publish(std::string_view signal) = 0;
};

} // namespace Quellmark::Contracts
