#pragma once

#include "backend/Exchange.h"

namespace Backend {

class IClock;
class ServerContent;

// The notice board and the lobby alerts, from the server's notice file: those whose time has come
// and not yet gone.
class NoticeEndpoints final
{
public:
    NoticeEndpoints(const ServerContent& content, const IClock& clock);

    void Register(IRoutes& routes);

private:
    Reply List(const Request& request);

    const ServerContent& _content;
    const IClock& _clock;
};

} // namespace Backend
