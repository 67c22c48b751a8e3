// The client's reading of a server answer: the payload codec on a ciphered and on a plain call, then
// the envelope. Any bytes must end in text or nothing, never in a crash or an escaping exception.

#include "engine/core/Error.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerJson.h"
#include "game/server/wire/ServerResponse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Quellmark::Server;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const AesServerPayloadCodec codec("fuzzing passphrase");
    const std::string_view raw(reinterpret_cast<const char*>(data), size);

    for (std::string_view endpoint : {ServerEndpoints::LoadAll, ServerEndpoints::ConnInfo})
    {
        std::string text = codec.DecodeResponse(endpoint, raw);
        (void)ServerJson::TryDeserialize<UntypedServerResponse>(text);
    }
    // The raw bytes as the plain envelope, as well.
    (void)ServerJson::TryDeserialize<UntypedServerResponse>(raw);
    return 0;
}
