/*
 * Ties tokens to accounts through the token_hash column: IssueToken overwrites an account's
 * digest, and GamerIdOfToken looks for the digest of the token it is given.
 */
#include "backend/SessionStore.h"

#include "backend/Database.h"
#include "backend/Secrets.h"

namespace Backend::SessionStore {

std::optional<std::string> GamerIdOfToken(Database& database, std::string_view token)
{
    Statement select(database, "SELECT gamer_id FROM accounts WHERE token_hash = ?");
    // Has to be the same digest that IssueToken stores, or no token would match.
    select.Bind(1, Secrets::Digest(token));
    if (!select.Step())
        return std::nullopt;
    return select.Text(0);
}

std::string IssueToken(Database& database, std::string_view gamerId)
{
    std::string token = Secrets::NewToken();
    Statement update(database, "UPDATE accounts SET token_hash = ? WHERE gamer_id = ?");
    update.Bind(1, Secrets::Digest(token)).Bind(2, gamerId).Run();
    return token;
}

} // namespace Backend::SessionStore
