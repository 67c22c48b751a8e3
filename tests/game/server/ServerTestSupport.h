/*
 * Gives the server tests their hand-driven parts: a retry prompt that stays open until the test
 * answers it, a token source with plain settable fields, and builders for envelopes and HTTP
 * outcomes. A test encodes an envelope for an endpoint, wraps the text in a response with a
 * status, and reads the sent request back through the same codec. The endpoint decides the form of
 * the text, so it has to match the call under test.
 */
#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/core/JsonValue.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/ScriptedHttpClient.h"
#include "game/contracts/IRetryPrompt.h"
#include "game/server/IServerHttpClient.h"
#include "game/server/wire/AesServerPayloadCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

inline constexpr const char* TestPassphrase = "testPassphrase16";

// A retry popup that the test answers by hand.
class ManualRetryPrompt final : public Quellmark::Contracts::IRetryPrompt
{
public:
    Engine::Task<bool> AskNetworkRetryAsync() override;
    Engine::Task<bool> AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken cancellation) override;

    int Asked() const { return _asked; }
    // False before the first question, when no source exists yet, and again once the question is
    // answered; Asked tells the two apart.
    bool IsOpen() const { return _open && !_open->IsCompleted(); }
    // Answers the open question.
    void Answer(bool retry);
    bool LastAllowCancel() const { return _lastAllowCancel; }

private:
    std::shared_ptr<Engine::CompletionSource<bool>> _open;
    int _asked = 0;
    bool _lastAllowCancel = false;
};

class FixedTokenSource final : public Quellmark::Server::IServerAccessTokenSource
{
public:
    std::string GetAccessToken() const override { return Token; }
    std::uint64_t SessionTerm() const override { return Term; }
    std::string Token;
    std::uint64_t Term = 0;
};

// The answer text that the server sends for an envelope, enciphered where the endpoint says so.
std::string EncodedEnvelope(const Quellmark::Server::AesServerPayloadCodec& codec, std::string_view endpoint,
                            Engine::JsonValue envelope);
Engine::JsonValue Envelope(std::int32_t code = 0, Engine::JsonValue data = {}, bool hasError = false,
                           std::int64_t utcTime = 0);
Engine::HttpResponse Answered(int status, std::string body);
Engine::HttpResponse NoAnswer();
Engine::HttpResponse TimedOut();

// The request's JSON, deciphered where the endpoint says so.
Engine::JsonValue RequestJson(const Quellmark::Server::AesServerPayloadCodec& codec,
                              const Engine::HttpRequest& request);
std::string PathOf(const Engine::HttpRequest& request);
// Null when the request has no such header, so a test can tell a missing header from an empty one.
const std::string* HeaderOf(const Engine::HttpRequest& request, std::string_view name);

} // namespace Testing
