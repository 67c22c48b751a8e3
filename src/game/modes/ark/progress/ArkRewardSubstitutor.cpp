/*
 * Merges a grant's lines by type, works out how many rare and epic keys still fit under the
 * gachas' remaining item count, and rewrites the lines with the surplus turned into gold or gems.
 * The exchange rates are read once at construction, while the wallet and the gacha service are
 * consulted during the call. The wallet is only read here, so paying out the returned lines is
 * left to the caller.
 */
#include "game/modes/ark/progress/ArkRewardSubstitutor.h"

#include "engine/core/Numbers.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/modes/ark/ArkProgressStore.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

// A type seen again is added to its existing line, so types keep the order of their first
// appearance and none is listed twice. Sums stop at the integer limit instead of wrapping.
void AddInto(std::vector<ArkGrantedReward>& lines, StageRewardType type, std::int32_t amount)
{
    const auto line = std::ranges::find(lines, type, &ArkGrantedReward::Type);
    if (line == lines.end())
        lines.push_back({type, amount});
    else
        line->Amount = Engine::SaturatingAdd(line->Amount, amount);
}

} // namespace

ArkRewardSubstitutor::ArkRewardSubstitutor(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                           IArkWalletModel* arkWallet)
    : _wallet(ArkRequired(arkWallet, "arkWallet"))
{
    // A missing option row leaves both rates at 0, which Substitute treats as no exchange.
    if (const auto options = ArkRow<ArkOptionConfig>(ArkRequired(configsProvider, "configsProvider"), OptionRowId))
    {
        _rareKeyExchangeAmount = options->RareKeyExchangeAmount;
        _epicKeyExchangeAmount = options->EpicKeyExchangeAmount;
    }
}

StageRewardType ArkRewardSubstitutor::ToRewardType(ArkCurrencyType type)
{
    switch (type)
    {
    case ArkCurrencyType::ArkGold: return StageRewardType::ArkGold;
    case ArkCurrencyType::ArkGem: return StageRewardType::ArkGem;
    case ArkCurrencyType::ArkRareKey: return StageRewardType::ArkRareKey;
    case ArkCurrencyType::ArkEpicKey: return StageRewardType::ArkEpicKey;
    default: return StageRewardType::None;
    }
}

std::vector<ArkGrantedReward> ArkRewardSubstitutor::Substitute(std::vector<ArkGrantedReward> rewards,
                                                               bool* wasExchanged)
{
    // Cleared up front so that each early return below reports no exchange.
    if (wasExchanged)
        *wasExchanged = false;
    std::vector<ArkGrantedReward> merged;
    for (const auto& line : rewards)
        if (line.Amount > 0)
            AddInto(merged, line.Type, line.Amount);
    auto amountOf = [&merged](StageRewardType type) {
        const auto line = std::ranges::find(merged, type, &ArkGrantedReward::Type);
        return line == merged.end() ? 0 : line->Amount;
    };
    const auto rare = amountOf(StageRewardType::ArkRareKey);
    const auto epic = amountOf(StageRewardType::ArkEpicKey);
    if (rare + epic <= 0)
        return merged;
    auto gacha = Tavrik::Services::MainInstaller::TryResolve<Contracts::IArkGachaService>();
    if (!gacha || !*gacha)
        return merged;
    // Rare and epic keys share one allowance, so held keys of both kinds count against it.
    const auto held = Engine::SaturatingAdd(_wallet.Field(ArkCurrencyType::ArkRareKey).Value(),
                                            _wallet.Field(ArkCurrencyType::ArkEpicKey).Value());
    // With 10 items left and 6 keys held, 4 more keys fit; holding more keys than items gives 0,
    // not a negative room.
    const auto keepable = std::max(0, Engine::SaturatingSub((*gacha)->CountAvailableGachaItems(), held));
    if (keepable >= rare + epic)
        return merged;
    // With room for 4, a grant of 3 rare and 5 epic keys keeps 3 rare and 1 epic, leaving 4 epic
    // keys to exchange.
    const auto keptRare = std::min(rare, keepable);
    const auto keptEpic = std::min(epic, keepable - keptRare);

    std::vector<ArkGrantedReward> result;
    auto exchange = [&result](StageRewardType key, std::int32_t kept, std::int32_t surplus, StageRewardType into,
                              std::int32_t rate) {
        if (kept > 0)
            AddInto(result, key, kept);
        if (surplus <= 0)
            return;
        if (rate < 1)
            AddInto(result, key, surplus);
        else
            AddInto(result, into, Engine::SaturatingMul(surplus, rate));
    };
    // Going through AddInto lets exchanged gold or gems join a line of that type, whether it
    // stands before or after the keys.
    for (const auto& line : merged)
    {
        if (line.Type == StageRewardType::ArkRareKey)
            exchange(line.Type, keptRare, rare - keptRare, StageRewardType::ArkGold, _rareKeyExchangeAmount);
        else if (line.Type == StageRewardType::ArkEpicKey)
            exchange(line.Type, keptEpic, epic - keptEpic, StageRewardType::ArkGem, _epicKeyExchangeAmount);
        else
            AddInto(result, line.Type, line.Amount);
    }
    // A surplus alone does not count as an exchange: the same key kind must also have a rate,
    // otherwise its keys were handed back unchanged.
    if (wasExchanged)
        *wasExchanged = (rare - keptRare >= 1 && _rareKeyExchangeAmount >= 1) ||
                        (epic - keptEpic >= 1 && _epicKeyExchangeAmount > 0);
    return result;
}

} // namespace Quellmark::Modes
