/*
 * Logs the player in and sends the game's requests through the HTTP client, turning answers into
 * changes of the shared session, the server clock and the account data kept from the last login.
 * The login calls, by guest device, platform, token or gamer id, build a request body and meet in
 * LoginAsync, which applies the answer through ApplyLoginResult. Feature requests go through
 * PostJsonAsync, which looks for expiry and ban codes instead. Both paths can end in HandleBanned,
 * whose flag lets the ban handler run only once. The lookup of a language name from a locale
 * stands apart from the service.
 */
#include "game/server/ServerService.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "framework/services/ITimeService.h"
#include "game/server/ServerSession.h"
#include "game/server/wire/ServerEndpoints.h"

#include <array>
#include <utility>

namespace Quellmark::Server {

namespace {

bool IsRefusal(const LoginResponse& response)
{
    // The server looked at the token and said no. A failed server, an unreadable answer or a lost
    // connection says nothing about the token, and the session it names must be kept.
    if (response.ErrorKind == ServerErrorKind::Server)
        return true;
    // Only 400 to 499 counts here: a 401 is a refusal, a 503 is not.
    return response.ErrorKind == ServerErrorKind::Http && response.HttpStatus >= 400 && response.HttpStatus < 500;
}

} // namespace

ServerService::ServerService(std::shared_ptr<IServerHttpClient> httpClient, std::shared_ptr<ServerSession> session,
                             ServerServiceOptions options)
    : _httpClient(std::move(httpClient))
    , _session(std::move(session))
    , _timeManipulator(options.TimeManipulator)
    , _onSessionExpired(std::move(options.OnSessionExpired))
    , _onBanned(std::move(options.OnBanned))
    , _currentLanguageCodeProvider(std::move(options.CurrentLanguageCode))
    , _deviceId(std::move(options.DeviceId))
    , _originalSystemCode(std::move(options.OriginalSystemCode))
{
    // The members are tested, not the parameters, which the initializer list has already moved
    // from.
    if (!_httpClient)
        throw Engine::ArgumentNullError("httpClient");
    if (!_session)
        throw Engine::ArgumentNullError("session");
}

bool ServerService::IsAuthenticated() const
{
    return _session->IsAuthenticated();
}

std::string ServerService::GamerId() const
{
    return _session->GamerId();
}

void ServerService::SetLastLinkAccountData(std::optional<std::vector<AccountLinkData>> list)
{
    // An absent list keeps the one held; an empty list replaces it.
    if (list)
        _lastLinkAccountData = std::move(list);
}

Engine::Task<LoginResponse> ServerService::LoginAsGuestAsync(Engine::CancellationToken cancellation)
{
    return CreateAccountOrLoginAsync(std::string(GuestPlatformType), _deviceId, std::move(cancellation));
}

Engine::Task<LoginResponse> ServerService::CreateAccountOrLoginAsync(std::string platformType, std::string platformData,
                                                                     Engine::CancellationToken cancellation)
{
    CreateAccountOrLoginRequest request;
    request.PlatformType = std::move(platformType);
    request.PlatformData = std::move(platformData);
    request.Language = CurrentLanguageCode();
    request.OriginalSystemCode = _originalSystemCode;
    return LoginAsync(std::string(ServerEndpoints::CreateAccountOrLogin), Engine::ToJson(request),
                      std::move(cancellation));
}

Engine::Task<LoginResponse> ServerService::LoginByTokenAsync(std::string token, Engine::CancellationToken cancellation)
{
    LoginByTokenRequest request;
    request.Token = std::move(token);
    request.Language = CurrentLanguageCode();
    return LoginAsync(std::string(ServerEndpoints::LoginAccountByToken), Engine::ToJson(request),
                      std::move(cancellation));
}

Engine::Task<LoginResponse> ServerService::LoginByGamerIdAsync(std::string gamerId,
                                                               Engine::CancellationToken cancellation)
{
    AccountLoginByGamerIdRequest request;
    request.GamerId = std::move(gamerId);
    return LoginAsync(std::string(ServerEndpoints::LoginByGamerId), Engine::ToJson(request), std::move(cancellation));
}

Engine::Task<LoginResponse> ServerService::LoginAutoAsync(Engine::CancellationToken cancellation)
{
    std::string token = _session->GetAccessToken();
    if (token.empty())
        co_return co_await LoginAsGuestAsync(cancellation);

    LoginResponse byToken = co_await LoginByTokenAsync(std::move(token), cancellation);
    // The ban is tested before the refusal: a ban reported as a server error would otherwise pass
    // for a refused token and lead on to a guest login. A lost connection also returns here, so it
    // does not switch the player to the guest account.
    if (byToken.IsSuccess() || ServerCodes::IsBanned(byToken.Code) || !IsRefusal(byToken))
        co_return byToken;
    co_return co_await LoginAsGuestAsync(cancellation);
}

void ServerService::Logout()
{
    _session->Clear();
}

Engine::Task<LoginResponse> ServerService::LoginAsync(std::string endpoint, Engine::JsonValue body,
                                                      Engine::CancellationToken cancellation)
{
    // This calls the HTTP client directly, not PostJsonAsync of this class, so an expiry code in a
    // login answer does not call the expiry handler, and LoginAutoAsync can still fall back to a
    // guest login. The endpoint is copied into the request because the reading step needs it too.
    LoginResponse response = co_await Detail::ReadWhenAnswered<LoginResultData>(
        _httpClient->PostJsonAsync(endpoint, std::move(body), cancellation), endpoint);
    ApplyLoginResult(response);
    co_return response;
}

Engine::Task<UntypedServerResponse> ServerService::PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                                 Engine::CancellationToken cancellation)
{
    UntypedServerResponse response =
        co_await _httpClient->PostJsonAsync(std::move(endpoint), std::move(body), cancellation);
    // Handlers run before the caller gets the response, which is returned even when it carries a
    // special code.
    HandleSpecialCodes(response.Code);
    ApplyServerTime(response.UtcTime);
    co_return response;
}

std::optional<std::string> ServerService::CurrentLanguageCode() const
{
    // A provider that is no longer alive yields no language, and the login request is built
    // without one.
    if (!_currentLanguageCodeProvider.IsAlive())
        return std::nullopt;
    return _currentLanguageCodeProvider();
}

void ServerService::ApplyLoginResult(const LoginResponse& response)
{
    // The clock is applied before the success check, so a refused login can set it too.
    ApplyServerTime(response.UtcTime);
    if (!response.IsSuccess())
    {
        if (ServerCodes::IsBanned(response.Code))
        {
            // The id in the user data comes first, then the one beside it in the answer, then the
            // session's, since a refused login may name no account.
            std::string gamerId;
            if (response.Data && response.Data->UserData && !response.Data->UserData->GamerId.empty())
                gamerId = response.Data->UserData->GamerId;
            else if (response.Data && !response.Data->GamerId.empty())
                gamerId = response.Data->GamerId;
            else
                gamerId = _session->GamerId();
            HandleBanned(std::move(gamerId));
        }
        return;
    }

    // A successful login replaces the link list even when it brings none, unlike
    // SetLastLinkAccountData. This happens before the token check below, so an answer without an
    // access token changes the list but leaves session, nickname and country as they were.
    _lastLinkAccountData = response.Data ? response.Data->LinkAccountData : std::nullopt;
    if (!response.Data || !response.Data->UserData || response.Data->UserData->AccessToken.empty())
        return;
    const LoginUserData& user = *response.Data->UserData;
    _session->SetSession(user.AccessToken, user.GamerId);
    _lastNickname = user.NickName;
    _lastNicknameChangeCount = user.NicknameChangeCount;
    _lastCountryCode = user.CountryCode;
}

void ServerService::HandleSpecialCodes(std::int32_t code)
{
    if (ServerCodes::IsBanned(code))
    {
        HandleBanned(_session->GamerId());
        return;
    }
    if (code != SessionExpiredCode || _sessionExpiredHandled)
        return;
    // Set before the handler runs, so another expired answer arriving during or after it is
    // ignored. No login resets it.
    _sessionExpiredHandled = true;
    _session->EndTerm();
    Engine::Log::Error("{} 세션 만료(code={}). 세션 만료 핸들러를 호출합니다.", LogTag, code);
    if (_onSessionExpired)
        _onSessionExpired();
}

void ServerService::HandleBanned(std::string gamerId)
{
    if (_bannedHandled)
        return;
    // Shared by login and feature answers, so whichever reports the ban first supplies the gamer
    // id. The log line must stay ahead of the callback, which moves the id away.
    _bannedHandled = true;
    _session->EndTerm();
    Engine::Log::Error("{} 계정 이용 제한(밴) 감지. gamerId={}", LogTag, gamerId);
    if (_onBanned)
        _onBanned(std::move(gamerId));
}

void ServerService::ApplyServerTime(std::int64_t unixMilliseconds)
{
    // Zero or a negative time is ignored; passing on 0 would set the clock to the start of 1970.
    if (unixMilliseconds < 1 || !_timeManipulator)
        return;
    _timeManipulator->SetInitialTime(Engine::DateTime::FromUnixMilliseconds(unixMilliseconds));
}

std::string SystemLanguageName(std::string_view locale)
{
    // The size must match the number of entries: a spare slot would have an empty code, match an
    // empty locale and return an empty name in place of "Unknown".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 41> Names{{
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},     {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},  {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},    {"el", "Greek"},
        {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"}, {"id", "Indonesian"},
        {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},    {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},   {"sh", "SerboCroatian"},
        {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
        {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
        {"uk", "Ukrainian"},
    }};
    // "ko_KR.UTF-8" becomes "ko_kr.utf-8", then the tag "ko_kr", then the language "ko", which
    // gives "Korean". The lowered text needs its own variable because both views point into it.
    // Without a separator, the whole text is kept.
    const std::string lower = Engine::Utf8::ToLowerAscii(locale);
    const std::string_view tag = std::string_view(lower).substr(0, lower.find_first_of(".@"));
    const std::string_view language = tag.substr(0, tag.find_first_of("-_"));
    if (language == "zh")
    {
        // The whole tag is searched, as the region or script decides: "zh_TW" gives the
        // traditional name, while "zh-Hans-CN" and plain "zh" give the simplified one.
        const bool traditional = tag.find("tw") != std::string_view::npos || tag.find("hk") != std::string_view::npos ||
                                 tag.find("hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    if (language == "vi")
        return "Vietnamese";
    if (language == "hi")
        return "Hindi";
    for (const auto& [code, name] : Names)
        if (code == language)
            return std::string(name);
    return "Unknown";
}

} // namespace Quellmark::Server
