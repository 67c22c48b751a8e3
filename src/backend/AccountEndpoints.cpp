/*
 * Answers the account calls: logging in, renaming, withdrawing, and linking or unlinking a
 * platform account. Register ties each path to a handler, and a handler checks the body first and
 * then does its database work in one transaction, so that what it checked still holds when it
 * writes. The login handlers find the account from the body and the others from the request's
 * gamer id. Gems are not moved here: an answer only names the change, and the device applies it to
 * its wallet.
 */
#include "backend/AccountEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/OperationStore.h"
#include "backend/PlatformLinks.h"
#include "backend/SaveTableStore.h"
#include "backend/Secrets.h"
#include "backend/ServerContent.h"
#include "backend/SessionStore.h"
#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/ServerCurrencyKeys.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include "engine/core/DateTime.h"
#include "game/server/wire/ServerRewardItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

// These limits count bytes, because they are compared with the size of a string. For nicknames
// that is the same as characters, since only ASCII letters and digits reach the length check.
constexpr std::size_t MaxDeviceIdLength = 256;
constexpr std::size_t MaxTokenLength = 256;
constexpr std::size_t MaxGamerIdLength = 64;
constexpr std::size_t MaxLanguageLength = 16;
constexpr std::size_t MinNicknameLength = 2;
constexpr std::size_t MaxNicknameLength = 12;
constexpr std::size_t MaxPlatformDataLength = 256;
constexpr std::size_t MaxEmailLength = 254;
// Charged from the second change on; the first one is free. It appears in the answer as -200 gems.
constexpr std::int64_t NicknameChangeGemCost = 200;
// What the settings promise for the first link an account ever makes.
constexpr std::int64_t FirstLinkRewardGems = 100;
// A request for the name that the last change set, this soon after it, is the client sending that
// change again after a lost answer: it gets the same answer, and is not charged twice.
constexpr std::int64_t NicknameRepeatWindowMilliseconds = 10 * 60 * 1000;

// A copy of one row of the accounts table. Changing it does not change the row, so a handler that
// does one must do the other, as UpdateNickName does.
struct Account
{
    std::string GamerId;
    std::string Nickname;
    // 0 means never changed, which is also what makes the next change free.
    std::int32_t NicknameChangeCount = 0;
    // In Unix milliseconds; it tells a repeated rename from a fresh request for the same name.
    std::int64_t NicknameChangedAt = 0;
    std::string Language;
};

// Gives nothing when there is no such account, which for a session's gamer id means that the
// account has been withdrawn. The column numbers read below follow the order in the SELECT, so a
// new column is best added at its end.
std::optional<Account> FindAccount(Database& database, std::string_view gamerId)
{
    Statement select(database, "SELECT gamer_id, nickname, nickname_change_count, nickname_changed_at, language "
                               "FROM accounts WHERE gamer_id = ?");
    select.Bind(1, gamerId);
    if (!select.Step())
        return std::nullopt;
    return Account{select.Text(0), select.Text(1), static_cast<std::int32_t>(select.Integer(2)), select.Integer(3),
                   select.Text(4)};
}

// Draws ids until one is free and inserts only the id and the time; the other columns are left to
// the schema. Call it inside a transaction, so that the id found free is still free at the insert.
std::string CreateAccount(Database& database, std::int64_t now)
{
    while (true)
    {
        std::string gamerId = Secrets::NewGamerId();
        if (FindAccount(database, gamerId))
            continue;
        Statement insert(database, "INSERT INTO accounts (gamer_id, created_at) VALUES (?, ?)");
        insert.Bind(1, gamerId).Bind(2, now).Run();
        return gamerId;
    }
}

// A client that sends no language, or an empty one, keeps the language stored before. The length
// is checked here and not at the start of the handler, so a code that is too long throws out of
// the open transaction.
void StoreLanguage(Database& database, std::string_view gamerId, const std::optional<std::string>& language)
{
    if (!language || language->empty())
        return;
    if (language->size() > MaxLanguageLength)
        throw MalformedRequestError("The language code is too long");
    Statement update(database, "UPDATE accounts SET language = ? WHERE gamer_id = ?");
    update.Bind(1, *language).Bind(2, gamerId).Run();
}

// The token is passed in because the callers differ: a token login hands back the one it was
// given, the others a new one. The gamer id goes into both the user data and the result itself.
Reply LoginAnswer(Database& database, const Account& account, std::string token)
{
    Wire::LoginResultData result;
    result.UserData = Wire::LoginUserData{
        .AccessToken = std::move(token),
        .GamerId = account.GamerId,
        .NickName = account.Nickname,
        .NicknameChangeCount = account.NicknameChangeCount,
        .CountryCode = "",
        .Language = account.Language,
    };
    result.GamerId = account.GamerId;
    result.LinkAccountData = PlatformLinks::Of(database, account.GamerId);
    return Reply::Of(result);
}

// A banned account's login names it, so that the game can show whom the ban is for, and gets no token.
Reply BannedLogin(std::int32_t code, std::string_view gamerId)
{
    Wire::LoginResultData result;
    result.UserData.emplace().GamerId = std::string(gamerId);
    result.GamerId = std::string(gamerId);
    return Reply::Refusal(code, "This account is banned.", Engine::ToJson(result));
}

// Covers a token that leads nowhere as well as a session whose account row is gone, so the game
// sees one code for both.
Reply UnknownSession()
{
    return Reply::Refusal(ResultCode::SessionExpired, "The session is unknown or has been replaced.");
}

// Plain ranges instead of the C library's functions: the result does not depend on the locale, and
// the bytes of a UTF-8 letter, which may be negative as char, simply fail the test.
bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// std::isspace is undefined for negative values, which bytes above 127 can be; this comparison is
// not.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Only A to Z change, so 'Q' becomes 'q', while digits and bytes outside ASCII stay as they are.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The checks that need no database, in the order the game's codes give them.
std::optional<Reply> CheckNicknameForm(std::string_view nickname)
{
    // The order decides which code a name with several faults gets: "a b!" is reported for its
    // space and not for the "!". Swapping the first two checks would turn each space into an
    // invalid character.
    if (std::any_of(nickname.begin(), nickname.end(), IsSpace))
        return Reply::Refusal(ResultCode::NicknameEmptySpace, "The nickname contains a space.");
    if (!std::all_of(nickname.begin(), nickname.end(), IsAsciiLetterOrDigit))
        return Reply::Refusal(ResultCode::NicknameInvalidChars, "The nickname may hold only letters and digits.");
    // By now each byte is one ASCII character, so the size is the number of characters: 2 and 12
    // pass, 1 and 13 do not. An empty name passes both checks above and is caught here.
    if (nickname.size() < MinNicknameLength || nickname.size() > MaxNicknameLength)
        return Reply::Refusal(ResultCode::NicknameLength, "The nickname must be 2 to 12 characters long.");
    return std::nullopt;
}

// A word counts wherever it stands in the name and in any letter case: "Bad" in the list refuses
// "xBADx1". Empty entries are skipped because an empty text is found in every name, so a single
// one would refuse them all.
bool ContainsBannedWord(std::string_view nickname, const std::vector<std::string>& words)
{
    std::string lower = LowerAscii(nickname);
    return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return !word.empty() && lower.find(LowerAscii(word)) != std::string::npos;
    });
}

// Names that differ only in letter case are one name, so that no player can pass for another; the
// holder of a name may still change its case.
bool IsTakenByAnother(Database& database, std::string_view nickname, std::string_view gamerId)
{
    // NOCASE folds only ASCII letters in SQLite, which is enough for names made of letters and
    // digits. With "Rook" stored for another account, "ROOK" is taken; the second condition leaves
    // out the caller's own row.
    Statement select(database, "SELECT 1 FROM accounts WHERE nickname = ? COLLATE NOCASE AND gamer_id <> ? LIMIT 1");
    select.Bind(1, nickname).Bind(2, gamerId);
    return select.Step();
}

// `charged`: the change cost its price, which the answer names as the gems taken; the device, which
// alone writes the wallet, takes them.
Wire::AccountUpdateNickNameResponse NicknameData(const Account& account, bool charged)
{
    // The list of changed items is present even when nothing was charged, and is then empty.
    Wire::AccountUpdateNickNameResponse response;
    response.UserDataObject = Wire::AccountUpdateNickNameUserData{account.Nickname, account.NicknameChangeCount};
    response.ChangedItems.emplace();
    if (charged)
        response.ChangedItems->push_back(Wire::ServerRewardItem{std::string(Wire::ServerCurrencyKeys::Gem),
                                                                -static_cast<std::int32_t>(NicknameChangeGemCost)});
    return response;
}

Reply NicknameAnswer(const Account& account, bool charged)
{
    return Reply::Of(NicknameData(account, charged));
}

// Accepts 1 to 256 bytes. It throws instead of returning a refusal, so the handlers call it before
// they open a transaction.
void CheckPlatformData(std::string_view platformData)
{
    if (platformData.empty() || platformData.size() > MaxPlatformDataLength)
        throw MalformedRequestError("The platform credential is missing or too long");
}

// What the link's comparison shows of the account that a platform account leads to.
Wire::AccountPlatformLoginData SaveSummaryOf(Database& database, std::string_view gamerId)
{
    // An account without a single save table is reported with HasData false and the other fields
    // untouched, so the reader has to look at HasData first.
    Wire::AccountPlatformLoginData summary;
    std::vector<StoredTable> tables = SaveTableStore::ReadAll(database, gamerId);
    summary.HasData = !tables.empty();
    if (!summary.HasData)
        return summary;
    // Each table carries its own time of saving, so the latest of them stands for the save as a
    // whole: with tables saved at 1000 and 5000 the summary shows 5000.
    std::int64_t lastSaved = 0;
    for (const StoredTable& table : tables)
        lastSaved = std::max(lastSaved, table.SavedAtUnixMilliseconds);
    summary.LastSavedTime = Engine::DateTime::FromUnixMilliseconds(lastSaved).ToString("yyyy-MM-ddTHH:mm:ss");
    summary.UserLevel = SaveTableStore::IntegerField(SaveTableStore::Read(database, gamerId, "player"), "Level");
    summary.LastStage =
        SaveTableStore::IntegerField(SaveTableStore::Read(database, gamerId, "progress"), "HighestWaveReached");
    // Read once for both amounts below. It is the stored copy of a wallet that the device writes,
    // so it shows the state of the last upload.
    const std::optional<std::string> currency =
        SaveTableStore::Read(database, gamerId, Wire::ServerSaveTableKeys::Currency);
    summary.Gold = SaveTableStore::IntegerField(currency, Wire::ServerCurrencyKeys::Gold);
    summary.Gem = SaveTableStore::IntegerField(currency, Wire::ServerCurrencyKeys::Gem);
    return summary;
}

// Reads the links after the caller has changed them and within the same transaction, so the answer
// shows the new state. An empty list of items means that there is nothing for the device to grant.
Reply LinkAnswer(Database& database, std::string_view gamerId, std::vector<Wire::ServerRewardItem> changedItems)
{
    Wire::AccountLinkResponse response;
    response.LinkAccountData = PlatformLinks::Of(database, gamerId);
    response.ChangedItems = std::move(changedItems);
    return Reply::Of(response);
}

// A table or column name of the schema, quoted for the SQL text.
std::string QuotedName(std::string_view name)
{
    // SQL takes bound values but no bound table or column names, so these have to become part of
    // the text. A quote within a name is doubled: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

AccountEndpoints::AccountEndpoints(Database& database, const ServerContent& content, const IClock& clock,
                                   bool allowLoginByGamerId)
    : _database(database)
    , _content(content)
    , _clock(clock)
    , _allowLoginByGamerId(allowLoginByGamerId)
{}

// The handlers hold a pointer to this object, so it must outlive the routes it is registered with.
void AccountEndpoints::Register(IRoutes& routes)
{
    // The login calls are added with false and the session calls below with true: a login has no
    // session yet and finds its account from the body, while the others rely on the gamer id in
    // the request.
    routes.Add(Wire::ServerEndpoints::CreateAccountOrLogin, false,
               [this](const Request& request) { return CreateAccountOrLogin(request); });
    routes.Add(Wire::ServerEndpoints::LoginAccountByToken, false,
               [this](const Request& request) { return LoginByToken(request); });
    routes.Add(Wire::ServerEndpoints::LoginByGamerId, false,
               [this](const Request& request) { return LoginByGamerId(request); });
    // Added as an operation, together with the field that holds its id, because a repeat must not
    // count or charge the change twice. Linking is added the same way for the sake of its reward.
    routes.AddOperation(Wire::ServerEndpoints::UpdateNickName, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& request) { return UpdateNickName(request); });
    routes.Add(Wire::ServerEndpoints::WithdrawAccount, true,
               [this](const Request& request) { return WithdrawAccount(request); });
    routes.Add(Wire::ServerEndpoints::SearchPlatformLoginData, true,
               [this](const Request& request) { return SearchPlatformLoginData(request); });
    routes.AddOperation(Wire::ServerEndpoints::LinkOtherPlatformAccount, Wire::ServerEndpoints::OperationIdField,
                        [this](const Request& request) { return LinkOtherPlatformAccount(request); });
    routes.Add(Wire::ServerEndpoints::UnlinkOtherPlatformAccount, true,
               [this](const Request& request) { return UnlinkOtherPlatformAccount(request); });
}

Reply AccountEndpoints::WithdrawAccount(const Request& request)
{
    return _database.InTransaction([&]() -> Reply {
        if (!FindAccount(_database, request.GamerId))
            return UnknownSession();
        // Whatever refers to the account goes with it, in one transaction: the schema names every
        // such table, so a table added later is deleted too without being listed here.
        for (const TableReference& reference : _database.ReferencesTo("accounts"))
        {
            Statement remove(_database, fmt::format("DELETE FROM {} WHERE {} = ?", QuotedName(reference.Table),
                                                    QuotedName(reference.Column)));
            // The rows that refer to the account go before the account's own row, which a foreign
            // key could otherwise keep from being deleted.
            remove.Bind(1, request.GamerId).Run();
        }
        Statement remove(_database, "DELETE FROM accounts WHERE gamer_id = ?");
        remove.Bind(1, request.GamerId).Run();
        return Reply::Success();
    });
}

// The same device always leads back to the same account, which is what lets a guest return without
// a credential. The table holds a digest and not the device's identifier, so the lookup has to
// digest it the same way. Call it inside a transaction: the account and its device row belong
// together, and an account without that row could not be found from the device again.
std::string AccountEndpoints::GuestAccountOf(Database& database, std::string_view deviceId,
                                             std::int64_t nowUnixMilliseconds)
{
    std::string deviceHash = Secrets::Digest(deviceId);
    Statement select(database, "SELECT gamer_id FROM guest_devices WHERE device_hash = ?");
    select.Bind(1, deviceHash);
    if (select.Step())
        return select.Text(0);
    std::string gamerId = CreateAccount(database, nowUnixMilliseconds);
    Statement insert(database, "INSERT INTO guest_devices (device_hash, gamer_id) VALUES (?, ?)");
    insert.Bind(1, deviceHash).Bind(2, gamerId).Run();
    return gamerId;
}

// Logging in and signing up are one call: an unknown device or platform account gets a new account
// on the spot. The platform type picks the lookup, and the credential in the body means a device
// id in one case and a platform id in the other.
Reply AccountEndpoints::CreateAccountOrLogin(const Request& request)
{
    auto body = ReadBody<Wire::CreateAccountOrLoginRequest>(request);
    const bool guest = body.PlatformType == Wire::ServerEndpoints::GuestPlatformType;
    if (!guest && !PlatformLinks::IsLinkPlatform(body.PlatformType))
        return Reply::Refusal(ResultCode::Refused, "This platform cannot sign in on this server.");
    if (body.PlatformData.empty() || body.PlatformData.size() > MaxDeviceIdLength)
        throw MalformedRequestError("The device identifier is missing or too long");

    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        std::string gamerId = guest ? GuestAccountOf(_database, body.PlatformData, now)
                                    : PlatformAccountOf(body.PlatformType, body.PlatformData, now);
        // Checked before the language is stored and a token issued, so a banned account gets no
        // session.
        if (std::optional<std::int32_t> ban = _content.BanCode(gamerId))
            return BannedLogin(*ban, gamerId);
        StoreLanguage(_database, gamerId, body.Language);
        std::string token = SessionStore::IssueToken(_database, gamerId);
        // The row is read after the language was stored, so the answer carries the new language.
        // An account created a moment ago is found as well, since it is all one transaction.
        return LoginAnswer(_database, *FindAccount(_database, gamerId), std::move(token));
    });
}

// Continues an existing session: the answer returns the same token and none is issued. A missing
// or overlong token is answered like an unknown one and not as a malformed request, so the game
// gets the code for an ended session.
Reply AccountEndpoints::LoginByToken(const Request& request)
{
    auto body = ReadBody<Wire::LoginByTokenRequest>(request);
    if (body.Token.empty() || body.Token.size() > MaxTokenLength)
        return UnknownSession();
    return _database.InTransaction([&]() -> Reply {
        std::optional<std::string> gamerId = SessionStore::GamerIdOfToken(_database, body.Token);
        if (!gamerId)
            return UnknownSession();
        // A token may be older than the ban, so holding one is not enough to get in.
        if (std::optional<std::int32_t> ban = _content.BanCode(*gamerId))
            return BannedLogin(*ban, *gamerId);
        StoreLanguage(_database, *gamerId, body.Language);
        return LoginAnswer(_database, *FindAccount(_database, *gamerId), body.Token);
    });
}

// The switch is looked at before the body, so a server with this login off gives the same refusal
// to whatever is sent. Unlike the other logins it creates no account and stores no language.
Reply AccountEndpoints::LoginByGamerId(const Request& request)
{
    if (!_allowLoginByGamerId)
        return Reply::Refusal(ResultCode::Refused, "Logging in by gamer id is switched off on this server.");
    auto body = ReadBody<Wire::AccountLoginByGamerIdRequest>(request);
    if (body.GamerId.empty() || body.GamerId.size() > MaxGamerIdLength)
        throw MalformedRequestError("The gamer id is missing or too long");
    return _database.InTransaction([&]() -> Reply {
        std::optional<Account> account = FindAccount(_database, body.GamerId);
        if (!account)
            return Reply::Refusal(ResultCode::NotFound, "There is no account with this gamer id.");
        if (std::optional<std::int32_t> ban = _content.BanCode(account->GamerId))
            return BannedLogin(*ban, account->GamerId);
        std::string token = SessionStore::IssueToken(_database, account->GamerId);
        // The row read at the start still serves for the answer, since nothing in between changes
        // its fields.
        return LoginAnswer(_database, *account, std::move(token));
    });
}

// Goes from cheap checks to costly ones: the form of the name without the database, then the
// current name, the banned words and last the search for another holder. A refusal leaves the row
// as it was; only a name that passes them all is written, with its count and time.
Reply AccountEndpoints::UpdateNickName(const Request& request)
{
    auto body = ReadBody<Wire::AccountUpdateNickNameRequest>(request);
    // Tells a client that marks its renames with an id from one that does not; only the latter
    // needs the guess by time below.
    const bool operation = OperationStore::OperationIdOf(request, Wire::ServerEndpoints::OperationIdField).has_value();
    if (body.NickName.empty())
        return Reply::Refusal(ResultCode::NicknameLength, "The nickname must be 2 to 12 characters long.");
    if (std::optional<Reply> refusal = CheckNicknameForm(body.NickName))
        return *refusal;
    std::vector<std::string> bannedWords = _content.NicknameWords();

    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        std::optional<Account> found = FindAccount(_database, request.GamerId);
        if (!found)
            return UnknownSession();
        Account account = std::move(*found);
        // Compared with its letter case, so "rook" to "Rook" is a real change and goes on below.
        // An equal name is either a resend or a needless request. With the window at 600000 ms, a
        // resend exactly that long after the change still counts and one a millisecond later does
        // not. The test that now is not before the change covers a clock that was set back.
        if (body.NickName == account.Nickname)
        {
            // A change with an operation id is answered again by the operation store; one without, as an
            // older client sends it, soon after the change it repeats gets that change's answer.
            bool repeat = !operation && account.NicknameChangeCount > 0 && now >= account.NicknameChangedAt &&
                          now - account.NicknameChangedAt <= NicknameRepeatWindowMilliseconds;
            // The refusal still carries the current name and count, without a charge, so the
            // client can bring its own copy up to date.
            if (!repeat)
                return Reply::Refusal(ResultCode::NicknameSame, "This is the current nickname.",
                                      Engine::ToJson(NicknameData(account, false)));
            // The count already includes the change being repeated. A count of 1 means that it was
            // the free first one; 2 or more means that it was charged, and the repeated answer
            // says so again.
            return NicknameAnswer(account, account.NicknameChangeCount > 1);
        }
        if (ContainsBannedWord(body.NickName, bannedWords))
            return Reply::Refusal(ResultCode::NicknameSlang, "The nickname contains a word that is not allowed.");
        // Leaves out the caller's own row, which is what lets a change of letter case alone come
        // through.
        if (IsTakenByAnother(_database, body.NickName, account.GamerId))
            return Reply::Refusal(ResultCode::NicknameDuplicated, "The nickname is taken.");

        // The price is the device's to take from the wallet, which it writes alone and took the gems from
        // when it decided on the change: the stored wallet has them taken already, so it cannot tell
        // whether they were there.
        const bool charged = account.NicknameChangeCount > 0;
        // The charge was settled above from the old count. Working it out after the increment
        // below would charge the first change too.
        account.Nickname = body.NickName;
        account.NicknameChangeCount += 1;
        account.NicknameChangedAt = now;
        Statement update(_database, "UPDATE accounts SET nickname = ?, nickname_change_count = ?, "
                                    "nickname_changed_at = ? WHERE gamer_id = ?");
        // Stores the count and the time along with the name: the next request needs the count for
        // its price and the time to recognise a resend.
        update.Bind(1, account.Nickname)
            .Bind(2, static_cast<std::int64_t>(account.NicknameChangeCount))
            .Bind(3, now)
            .Bind(4, account.GamerId)
            .Run();
        return NicknameAnswer(account, charged);
    });
}

// The platform's counterpart of GuestAccountOf. A known link has its login time renewed; an
// unknown one gets a new account that is linked at once, without an e-mail. The first-link reward
// is not touched on this path. It relies on the caller's transaction, so that no account is left
// without the link that leads to it.
std::string AccountEndpoints::PlatformAccountOf(std::string_view platformType, std::string_view platformData,
                                                std::int64_t nowUnixMilliseconds)
{
    if (std::optional<std::string> linked = PlatformLinks::FindGamerId(_database, platformType, platformData))
    {
        PlatformLinks::TouchLogin(_database, platformType, platformData, nowUnixMilliseconds);
        return *linked;
    }
    std::string gamerId = CreateAccount(_database, nowUnixMilliseconds);
    PlatformLinks::Link(_database, gamerId, platformType, platformData, std::nullopt, nowUnixMilliseconds);
    return gamerId;
}

// Lets the player compare two saves before choosing one, and changes nothing. A credential that
// leads to no account gets an empty result and not an error.
Reply AccountEndpoints::SearchPlatformLoginData(const Request& request)
{
    auto body = ReadBody<Wire::AccountSearchPlatformLoginDataRequest>(request);
    if (!PlatformLinks::IsLinkPlatform(body.PlatformType))
        return Reply::Refusal(ResultCode::Refused, "This platform cannot be linked.");
    CheckPlatformData(body.PlatformData);
    return _database.InTransaction([&]() -> Reply {
        std::optional<std::string> linked = PlatformLinks::FindGamerId(_database, body.PlatformType, body.PlatformData);
        // The caller's own link leads to the save it plays on: nothing to choose between.
        if (!linked || *linked == request.GamerId)
            return Reply::Of(Wire::AccountPlatformLoginData{});
        return Reply::Of(SaveSummaryOf(_database, *linked));
    });
}

// Joins a platform account to the account of the session. The steps run from those that need no
// database to those that do, and the reward is decided last, once the link has been made.
Reply AccountEndpoints::LinkOtherPlatformAccount(const Request& request)
{
    auto body = ReadBody<Wire::AccountLinkOtherPlatformAccountRequest>(request);
    if (!PlatformLinks::IsLinkPlatform(body.PlatformType))
        return Reply::Refusal(ResultCode::Refused, "This platform cannot be linked.");
    // A link sent again at a later start carries its operation id without the sign-in secret, which the
    // device does not keep: the operation store answers one that was made, so this one never was.
    if (body.PlatformData.empty() &&
        OperationStore::OperationIdOf(request, Wire::ServerEndpoints::OperationIdField).has_value())
        return Reply::Refusal(ResultCode::NotFound, "The link was not made.");
    CheckPlatformData(body.PlatformData);
    // The e-mail is optional, so only one that was sent is measured.
    if (body.PlatformUserEmail && body.PlatformUserEmail->size() > MaxEmailLength)
        throw MalformedRequestError("The e-mail is too long");

    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        if (!FindAccount(_database, request.GamerId))
            return UnknownSession();
        // When the credential is linked nowhere this is empty, which never equals a gamer id, so
        // the comparison below needs no check of its own.
        std::optional<std::string> linked = PlatformLinks::FindGamerId(_database, body.PlatformType, body.PlatformData);
        // The same link sent again without an operation id gets the link's answer, without a second reward.
        if (linked == request.GamerId)
            return LinkAnswer(_database, request.GamerId, {});
        // One link of each platform type for an account. The check comes after the one for a
        // resend, which would otherwise be refused because of the very link it made.
        if (PlatformLinks::HasLinkOfType(_database, request.GamerId, body.PlatformType))
            return Reply::Refusal(ResultCode::Refused,
                                  "This account is already linked to another account of the platform.");
        PlatformLinks::Link(_database, request.GamerId, body.PlatformType, body.PlatformData, body.PlatformUserEmail,
                            now);
        // The reward is named for the device to grant: the stored wallet is the device's alone.
        if (!PlatformLinks::TakeFirstLinkReward(_database, request.GamerId))
            return LinkAnswer(_database, request.GamerId, {});
        // A positive amount, 100 gems, where the rename's is negative: the sign tells the device
        // whether to add or to take.
        return LinkAnswer(_database, request.GamerId,
                          {Wire::ServerRewardItem{std::string(Wire::ServerCurrencyKeys::Gem),
                                                  static_cast<std::int32_t>(FirstLinkRewardGems)}});
    });
}

// Needs the platform type and the credential, not the type alone, so a client can remove only a
// link whose credential it holds. The answer lists the links that remain and no items.
Reply AccountEndpoints::UnlinkOtherPlatformAccount(const Request& request)
{
    auto body = ReadBody<Wire::AccountUnlinkOtherPlatformAccountRequest>(request);
    if (!PlatformLinks::IsLinkPlatform(body.PlatformType))
        return Reply::Refusal(ResultCode::Refused, "This platform cannot be linked.");
    CheckPlatformData(body.PlatformData);
    return _database.InTransaction([&]() -> Reply {
        // False covers a credential that is not linked to this account, so a second unlink of the
        // same link ends here as well.
        if (!PlatformLinks::Unlink(_database, request.GamerId, body.PlatformType, body.PlatformData))
            return Reply::Refusal(ResultCode::NotFound, "There is no such link on this account.");
        return LinkAnswer(_database, request.GamerId, {});
    });
}

// Needs neither the database nor a session. The page is one raw string that ends only at )html",
// so the quotes and brackets in it need no escaping; that sequence must not appear in the text
// itself.
std::string AccountEndpoints::AppleStartPage()
{
    // Signing in with Apple needs the game's own Apple service, which a local server does not have.
    // The page says so and leads back with an empty id, so that the game stops waiting at once.
    return R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quellmark</title>
</head>
<body style="font-family: sans-serif; text-align: center; padding: 2em;">
<p lang="ko">이 서버에서는 Apple 로그인을 사용할 수 없습니다.</p>
<p lang="en">Apple sign-in is not available on this server.</p>
<p lang="ja">このサーバーではAppleでサインインできません。</p>
<p lang="zh-TW">此伺服器無法使用 Apple 登入。</p>
<p lang="de">Die Anmeldung mit Apple ist auf diesem Server nicht verfügbar.</p>
<p><a href="quellmark://applelogin?appleUserId=">게임으로 돌아가기 · Back to the game · ゲームに戻る · 返回遊戲 · Zurück zum Spiel</a></p>
</body>
</html>
)html";
}

} // namespace Backend
