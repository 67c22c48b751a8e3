/*
 * Classifies a failure by its kind alone; the HTTP status plays no part.
 */
#include "game/server/wire/ServerResponse.h"

namespace Quellmark::Server::ServerErrorKindExtensions {

bool IsTransient(ServerErrorKind kind)
{
    return kind == ServerErrorKind::Network || kind == ServerErrorKind::Timeout;
}

} // namespace Quellmark::Server::ServerErrorKindExtensions
