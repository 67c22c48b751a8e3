/*
 * Builds handlers' replies: a success keeps the default code and flag, a refusal sets both.
 */
#include "backend/Exchange.h"

namespace Backend {

Reply Reply::Success(Engine::JsonValue data)
{
    Reply reply;
    reply.Data = std::move(data);
    return reply;
}

Reply Reply::Refusal(std::int32_t code, std::string message, Engine::JsonValue data)
{
    Reply reply;
    reply.Code = code;
    reply.Message = std::move(message);
    // Set whatever the code, so even a refusal passed code 0 is marked as an error.
    reply.HasError = true;
    reply.Data = std::move(data);
    return reply;
}

} // namespace Backend
