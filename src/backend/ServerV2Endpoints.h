#pragma once

#include "backend/Exchange.h"

namespace Backend {

class ServerContent;

// The connection information of the update check, and the balance tables that replace the game's
// built-in config tables, both from the files of the server's folder.
class ServerV2Endpoints final
{
public:
    explicit ServerV2Endpoints(const ServerContent& content);

    void Register(IRoutes& routes);

    // Compares dotted version numbers ("1.2.10" after "1.2.9"); a missing part counts as 0 and a part
    // that is not a number as 0. Negative, zero or positive like a three-way comparison.
    static int CompareVersions(std::string_view a, std::string_view b);

private:
    Reply ConnInfo(const Request& request);
    Reply GetBalanceHash(const Request& request);
    Reply GetBalanceData(const Request& request);

    const ServerContent& _content;
};

} // namespace Backend
