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

// What this account's use of the code gave, or none when it has not used it. A use recorded before the
// server kept its rewards gives an empty list.
std::optional<std::vector<Wire::ServerRewardItem>> UsedRewards(Database& database, std::string_view gamerId,
                                                               std::string_view code)
{
    Statement select(database, "SELECT rewards FROM coupon_uses WHERE gamer_id = ? AND code = ?");
    select.Bind(1, gamerId).Bind(2, code);
    if (!select.Step())
        return std::nullopt;
    std::vector<Wire::ServerRewardItem> rewards;
    if (const std::string json = select.Text(0); !json.empty())
        Engine::FromJson(Engine::JsonValue::Parse(json), rewards);
    return rewards;
}

} // namespace

CouponEndpoints::CouponEndpoints(Database& database, const ServerContent& content, const IClock& clock)
    : _database(database)
    , _content(content)
    , _clock(clock)
{}

void CouponEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::UseCoupon, true, [this](const Request& request) { return UseCoupon(request); });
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
        // A code this account used is answered as used before anything else, with what the use gave, so
        // that a device whose answer was lost can tell it apart from a refusal even once the code ended.
        if (auto given = UsedRewards(_database, request.GamerId, code))
        {
            Wire::CouponUseCouponResponse repeat;
            repeat.ChangedItems = std::move(*given);
            return Reply::Refusal(ResultCode::CouponAlreadyUsed, std::string(Wire::CouponUsedAlreadyMessage),
                                  Engine::ToJson(repeat));
        }
        std::optional<CouponDefinition> coupon = _content.Coupon(code);
        if (!coupon)
            return Reply::Refusal(ResultCode::CouponUnknown, "There is no such coupon.");
        if (!IsInEffect(*coupon, now))
            return Reply::Refusal(ResultCode::CouponNotInEffect, "The coupon cannot be used at this time.");

        Wire::CouponUseCouponResponse answer;
        answer.Success = true;
        answer.ChangedItems.emplace();
        std::optional<CurrencyTable> currency;
        for (const Wire::ServerRewardItem& item : coupon->Rewards)
        {
            if (item.ItemId.empty() || item.ItemCount <= 0)
                continue;
            answer.ChangedItems->push_back(item);
            if (auto key = CurrencyTable::WalletKeyOf(item.ItemId))
            {
                if (!currency)
                    currency.emplace(_database, request.GamerId);
                currency->SetBalance(*key, currency->Balance(*key) + item.ItemCount);
            }
        }
        Statement insert(_database, "INSERT INTO coupon_uses (gamer_id, code, used_at, rewards) VALUES (?, ?, ?, ?)");
        insert.Bind(1, request.GamerId)
            .Bind(2, code)
            .Bind(3, nowMs)
            .Bind(4, Engine::ToJsonText(Engine::ToJson(*answer.ChangedItems)))
            .Run();
        // Without a wallet currency the client grants everything itself.
        if (currency)
        {
            currency->Save(nowMs);
            answer.UpdatedUserCurrencyData = currency->Balances();
        }
        return Reply::Of(answer);
    });
}

} // namespace Backend
