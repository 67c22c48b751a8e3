#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quellmark::Server {

// Turns the JSON text of a request into the body that goes over the wire, and an answer's body back
// into JSON text, by the rules of the endpoint.
class IServerPayloadCodec
{
public:
    virtual ~IServerPayloadCodec() = default;

    virtual std::string EncodeRequest(std::optional<std::string_view> endpoint, std::string_view json) const = 0;
    // Empty text when an enciphered answer cannot be deciphered.
    virtual std::string DecodeResponse(std::optional<std::string_view> endpoint,
                                       std::optional<std::string_view> raw) const = 0;
    virtual std::string_view ContentType(std::optional<std::string_view> endpoint) const = 0;
};

} // namespace Quellmark::Server
