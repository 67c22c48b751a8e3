#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Quellmark {

// The proof of a Google or Apple account in the form the game server takes: the platform account's
// identifier and, for Google, its e-mail. Empty identifier: the sign-in failed or was abandoned.
struct PlatformCredential
{
    std::string PlatformData;
    std::string Email;

    bool IsSuccess() const { return !PlatformData.empty(); }
    static PlatformCredential Failure() { return {}; }
};

// Signs the player in to a platform account for linking or switching. A failed or abandoned sign-in
// answers the failure credential; only a cancellation leaves as an error.
class IPlatformAuthProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPlatformAuthProvider> Declared{"Quellmark",
                                                                                       "IPlatformAuthProvider"};

    virtual ~IPlatformAuthProvider() = default;

    virtual Engine::Task<PlatformCredential> GetGoogleCredentialAsync(Engine::CancellationToken ct) = 0;
    virtual Engine::Task<PlatformCredential> GetAppleCredentialAsync(Engine::CancellationToken ct) = 0;
};

} // namespace Quellmark
