#pragma once

#include "framework/services/TypeKey.h"

#include <string>

namespace Quellmark::Contracts {

// One short message in a floating panel that pops in, stays a while and pops out; a new message
// replaces the one on screen. Callers put the text into the player's language first.
class IToastService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IToastService> Declared{"Quellmark.Contracts", "IToastService"};

    virtual ~IToastService() = default;

    // `duration` is the hold between the pop-in and the pop-out, in seconds.
    virtual void Show(std::string message, float duration) = 0;
    // Pops the message on screen out before its time, as one that told of a wait does once the wait is
    // over, so that it covers nothing that comes next; nothing when none shows.
    virtual void Hide() = 0;
};

} // namespace Quellmark::Contracts
