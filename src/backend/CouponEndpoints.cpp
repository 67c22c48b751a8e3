#include "backend/CouponEndpoints.h"

#include "backend/Clock.h"
#include "backend/CurrencyTable.h"
#include "backend/Database.h"
#include "backend/ServerContent.h"
#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/ServerCurrencyKeys.h"
#include "game/server/wire/ServerEndpoints.h"

#include "engine/core/DateTime.h"

#include <algorithm>
#include <optional>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

bool IsCodeChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<Engine::DateTime> ReadInstant(std::string_view text)
{
    std::optional<Engine::DateTime> instant = Engine::DateTime::TryParseIso(text);
    if (instant && instant->Kind() == Engine::DateTimeKind::Local)
        return instant->ToUniversalTime();
    return instant;
}

bool IsInEffect(const CouponDefinition& coupon, const Engine::DateTime& now)
{
    if (auto start = ReadInstant(coupon.StartDate); start && now < *start)
        return false;
    if (auto end = ReadInstant(coupon.EndDate); end && !(now < *end))
        return false;
    return true;
}

// This account's use of a code: what it gave (empty for a use recorded before the server kept it) and
// the device's id of it (empty when the device sent none).
struct CouponUse
{
    std::vector<Wire::ServerRewardItem> Rewards;
    std::string UseId;
};

std::optional<CouponUse> FindUse(Database& database, std::string_view gamerId, std::string_view code)
{
    Statement select(database, "SELECT rewards, use_id FROM coupon_uses WHERE gamer_id = ? AND code = ?");
    select.Bind(1, gamerId).Bind(2, code);
    if (!select.Step())
        return std::nullopt;
    CouponUse use;
    if (const std::string json = select.Text(0); !json.empty())
        Engine::FromJson(Engine::JsonValue::Parse(json), use.Rewards);
    use.UseId = select.Text(1);
    return use;
}

} // namespace

CouponEndpoints::CouponEndpoints(Database& database, const ServerContent& content, const IClock& clock)
    : _database(database)
    , _content(content)
    , _clock(clock)
{}

void CouponEndpoints::Register(IRoutes& routes)
{
    routes.AddOperation(Wire::ServerEndpoints::UseCoupon, Wire::ServerEndpoints::CouponUseIdField,
                        [this](const Request& request) { return UseCoupon(request); });
}

Reply CouponEndpoints::UseCoupon(const Request& request)
{
    auto body = ReadBody<Wire::CouponUseCouponRequest>(request);
    const std::string& code = body.CouponNumber;
    if (code.empty() || code.size() > MaxCodeLength || !std::ranges::all_of(code, IsCodeChar))
        throw MalformedRequestError("A coupon number is 1 to 20 of A-Z and 0-9");

    const Engine::DateTime now = _clock.UtcNow();
    const std::int64_t nowMs = now.ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        // A code this account used is answered before anything else, so that it is told apart from a
        // refusal even once the code ended. The same use sent again is answered by the operation store,
        // as it was; a use kept before the store is answered here with what it gave beyond the wallet's
        // currencies, which the server of that time added to the stored wallet itself. Any other use is
        // refused as used, with what the use gave.
        if (auto use = FindUse(_database, request.GamerId, code))
        {
            Wire::CouponUseCouponResponse repeat;
            repeat.ChangedItems = std::move(use->Rewards);
            if (body.UseId.empty() || body.UseId != use->UseId)
                return Reply::Refusal(ResultCode::CouponAlreadyUsed, std::string(Wire::CouponUsedAlreadyMessage),
                                      Engine::ToJson(repeat));
            repeat.Success = true;
            std::erase_if(*repeat.ChangedItems, [](const Wire::ServerRewardItem& item) {
                return CurrencyTable::WalletKeyOf(item.ItemId).has_value();
            });
            return Reply::Of(repeat);
        }
        std::optional<CouponDefinition> coupon = _content.Coupon(code);
        if (!coupon)
            return Reply::Refusal(ResultCode::CouponUnknown, "There is no such coupon.");
        if (!IsInEffect(*coupon, now))
            return Reply::Refusal(ResultCode::CouponNotInEffect, "The coupon cannot be used at this time.");

        // The wallet is the device's to write: the answer names what the coupon gives, and the device
        // adds it.
        Wire::CouponUseCouponResponse answer;
        answer.Success = true;
        answer.ChangedItems.emplace();
        for (const Wire::ServerRewardItem& item : coupon->Rewards)
            if (!item.ItemId.empty() && item.ItemCount > 0)
                answer.ChangedItems->push_back(item);
        Statement insert(_database,
                         "INSERT INTO coupon_uses (gamer_id, code, used_at, rewards, use_id) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(1, request.GamerId)
            .Bind(2, code)
            .Bind(3, nowMs)
            .Bind(4, Engine::ToJsonText(Engine::ToJson(*answer.ChangedItems)))
            .Bind(5, body.UseId)
            .Run();
        return Reply::Of(answer);
    });
}

} // namespace Backend
