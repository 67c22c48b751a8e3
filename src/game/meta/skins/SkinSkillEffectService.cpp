/*
 * Works out which skin skills are in force from config rows, the catalog and ownership, and feeds
 * them to skill research. Rows are grouped by target skill once at construction; grant and rank-up
 * messages only raise a flag. ApplyTo and GetActiveEffects call RefreshIfStale before reading the
 * cached ranks and effects, while TryResolve reads the rows alone and so also works for groups the
 * player does not own.
 */
#include "game/meta/skins/SkinSkillEffectService.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/SkillEffectComposer.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/meta/skins/SkinServiceSupport.h"

#include <algorithm>

namespace Quellmark {

namespace {

using Data::Skins::SkinSlotType;

} // namespace

SkinSkillEffectService::SkinSkillEffectService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                               const Contracts::ISkinCatalogService& catalog,
                                               const Contracts::ISkinEquipService& equip,
                                               Tavrik::Services::IMessageBrokerService& broker)
    : _catalog(catalog)
    , _equip(equip)
    , _broker(broker)
{
    // Rows without a target skill or a group key are dropped, since skills and groups are what the
    // queries search by.
    for (auto& row : SkinServiceSupport::RowsOrEmpty<BunkerSkinSkillConfig>(configs))
        if (row.TargetSkillId >= 1 && !row.GroupKey.empty())
            _rowsBySkill[row.TargetSkillId].push_back(std::move(row));
    _broker.Subscribe<SkinGrantedMessage>({this, [this](const SkinGrantedMessage&) { _stale = true; }});
    _broker.Subscribe<SkinRankUpMessage>({this, [this](const SkinRankUpMessage&) { _stale = true; }});
}

SkinSkillEffectService::~SkinSkillEffectService()
{
    _broker.UnsubscribeAll(this);
    _lifetime.End();
}

Contracts::SkinSkillEffectResolved SkinSkillEffectService::Evaluate(const BunkerSkinSkillConfig& row, std::int32_t rank)
{
    return {.GroupKey = row.GroupKey,
            .Rank = rank,
            .TargetSkillId = row.TargetSkillId,
            .ValueA = row.ResolveValueA(rank),
            .ValueB = row.ResolveValueB(rank),
            .ValueC = row.ResolveValueC(rank),
            .NameKey = row.NameKey,
            .DescriptionKey = row.DescriptionKey};
}

// Walks down from the group's highest rank and stops at the first owned member: with a maximum of
// 5 and only ranks 1 and 3 owned, the result is 3. Ranks missing from the catalog are skipped, and
// 0 means nothing is owned.
std::int32_t SkinSkillEffectService::OwnedTopRank(const std::string& groupKey) const
{
    // Only body skins carry skin skills.
    for (auto rank = _catalog.GetMaxRank(SkinSlotType::Body, groupKey); rank >= 1; --rank)
        if (auto member = _catalog.TryGetByGroupRank(SkinSlotType::Body, groupKey, rank);
            member && _equip.IsOwned(member->Id()))
            return rank;
    return 0;
}

void SkinSkillEffectService::RefreshIfStale()
{
    if (!_stale)
        return;
    _topRanks.clear();
    _active.clear();
    // Several rows can share a group, so each group's rank is looked up once. Every group gets an
    // entry, even at rank 0, which is what lets the at() calls here and in ApplyTo succeed.
    for (const auto& [skill, rows] : _rowsBySkill)
        for (const auto& row : rows)
            if (!_topRanks.contains(row.GroupKey))
                _topRanks.emplace(row.GroupKey, OwnedTopRank(row.GroupKey));
    for (const auto& [skill, rows] : _rowsBySkill)
        for (const auto& row : rows)
            if (auto rank = _topRanks.at(row.GroupKey); rank >= 1)
                _active.push_back(Evaluate(row, rank));
    std::sort(_active.begin(), _active.end(), [](const auto& a, const auto& b) { return a.GroupKey < b.GroupKey; });
    _stale = false;
}

void SkinSkillEffectService::ApplyTo(Contracts::SkillResearchBonus& bonus, std::int32_t skillConfigId)
{
    auto rows = _rowsBySkill.find(skillConfigId);
    // Skills no row targets leave before the refresh, so they never cost a recompute.
    if (rows == _rowsBySkill.end())
        return;
    RefreshIfStale();
    for (const auto& row : rows->second)
    {
        const auto rank = _topRanks.at(row.GroupKey);
        if (rank < 1)
            continue;
        Contracts::SkillEffectComposer::Apply(bonus, row.EffectParam, row.EffectOp, row.ResolveValueA(rank),
                                              row.ResolveValueB(rank), row.ResolveValueC(rank), row.SizeMultiplier,
                                              row.DamageMultiplier);
    }
}

std::optional<Contracts::SkinSkillEffectResolved> SkinSkillEffectService::TryResolve(std::string_view groupKey,
                                                                                     std::int32_t rank) const
{
    if (groupKey.empty())
        return std::nullopt;
    // Ownership and the cache play no part: the first row found for the group is evaluated at
    // whatever rank is asked.
    for (const auto& [skill, rows] : _rowsBySkill)
        for (const auto& row : rows)
            if (row.GroupKey == groupKey)
                return Evaluate(row, rank);
    return std::nullopt;
}

// Returns the cached list itself, whose contents are replaced by the next refresh; copy it to keep
// a snapshot.
const std::vector<Contracts::SkinSkillEffectResolved>& SkinSkillEffectService::GetActiveEffects()
{
    RefreshIfStale();
    return _active;
}

} // namespace Quellmark
