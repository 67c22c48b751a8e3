/*
 * Finds the sub-skill an Ark card gives and turns it into text, either as a glossary term added
 * while the description is built or as a detail returned on request. A fixed table ties card ids
 * to a term and a sub-skill; only the request falls back to reading the card's own effect lists.
 * Both paths end in DetailOf, which hands the injected builder a unit level row made from the
 * card.
 */
#include "game/modes/ark/texts/ArkCardFormulaService.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Numbers.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/modes/ark/ArkListText.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"

#include <algorithm>
#include <exception>

namespace Quellmark::Modes {
namespace {

// Null for a card outside the table. The pointer stays valid because the table is a static
// constant.
const ArkCardFormulaService::SubSkillTerm* TermOf(std::int32_t cardId)
{
    const auto& terms = ArkCardFormulaService::SubSkillTermsByCardId();
    const auto term = std::ranges::find(terms, cardId, &ArkCardFormulaService::SubSkillTerm::CardId);
    return term == terms.end() ? nullptr : &*term;
}

// The sub-skill that the card's first sub-skill grant names; none when that grant names none.
std::optional<std::int32_t> GrantedSubSkillOf(const ArkCardConfig& card)
{
    const auto types = ArkListText::Split(card.EffectTypes);
    const auto values = ArkListText::Split(card.EffectValues);
    // Types and values pair up by position, so entries past the end of the shorter list have no
    // partner and are left out.
    for (std::size_t i = 0; i < std::min(types.size(), values.size()); ++i)
    {
        if (Engine::TryParseEnum<ArkCardEffectType>(types[i]) != ArkCardEffectType::UnitGrantSubSkill)
            continue;
        // A grant with an unreadable value is passed over and a later one may still answer, but a
        // readable value of 0 or less ends the search with none.
        const auto value = ArkListText::ReadFloat(values[i]);
        if (!value)
            continue;
        if (*value <= 0.0f)
            return std::nullopt;
        return Engine::ToInt32Saturating(*value);
    }
    return std::nullopt;
}

} // namespace

// Several cards may share a term: 104131, 104231 and 104232 all lead to icicle and sub-skill 4003.
// A card missing here gets no term from BuildCardDescription, even if its effects grant a
// sub-skill.
const std::vector<ArkCardFormulaService::SubSkillTerm>& ArkCardFormulaService::SubSkillTermsByCardId()
{
    static const std::vector<SubSkillTerm> terms = {
        {101131, "steampack_torch", 1004}, {101231, "steampack_torch", 1004},
        {101331, "steampack_torch", 1004}, {102121, "spinning_shuriken", 2003},
        {102222, "shadow_clone", 2012},    {104131, "icicle", 4003},
        {104231, "icicle", 4003},          {104232, "icicle", 4003},
        {106223, "elite_voidling", 6003},  {106131, "mind_control", 6006},
        {106232, "mind_control", 6006},    {107131, "frenzy", 7003},
        {107231, "frenzy", 7003},          {107232, "frenzy", 7003},
    };
    return terms;
}

ArkCardFormulaService::ArkCardFormulaService(const ILocalizationService* localization,
                                             const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                             ArkSubSkillDetailBuilder detailBuilder)
    : _localization(ArkRequired(localization, "localization"))
    , _configs(ArkRequired(configsProvider, "configsProvider"))
    , _detailBuilder(std::move(detailBuilder))
{
    // Tests the member, since the parameter has been moved from. An empty function would otherwise
    // throw only when called, and BuildCardDescription would swallow that exception.
    if (!_detailBuilder)
        throw Engine::ArgumentNullError("detailBuilder");
}

std::string ArkCardFormulaService::BuildCardDescription(const ArkCardConfig& card,
                                                        std::string_view localizedDescription,
                                                        std::vector<GlossaryRuntimeTerm>* terms) const
{
    std::string description(localizedDescription);
    const auto* term = TermOf(card.Id);
    if (!terms || !term)
        return description;
    // The tooltip is a help: a failure while it is built leaves it out and the description stands.
    try
    {
        // The detail is complete before the list is touched, so a build that throws adds no
        // half-filled term.
        if (auto detail = DetailOf(card, term->SubSkillId))
            terms->emplace_back(std::string(term->TermId), std::move(detail->SubSkillName), std::move(detail->Detail));
    }
    catch (const std::exception&)
    {}
    return description;
}

// The table's sub-skill wins over the one in the card's effects. Unlike in BuildCardDescription,
// an exception from the builder reaches the caller.
std::optional<ArkSubSkillDetail> ArkCardFormulaService::TryBuildSubSkillDetail(const ArkCardConfig& card) const
{
    const auto* term = TermOf(card.Id);
    const auto subSkillId = term ? std::optional(term->SubSkillId) : GrantedSubSkillOf(card);
    if (!subSkillId || *subSkillId <= 0)
        return std::nullopt;
    return DetailOf(card, *subSkillId);
}

std::optional<ArkSubSkillDetail> ArkCardFormulaService::DetailOf(const ArkCardConfig& card,
                                                                 std::int32_t subSkillId) const
{
    // Only the unit, the sub-skill and the description key are set; the other fields of the row
    // keep their initial values, so the builder cannot learn more about the card from it.
    UnitLevelEffectConfig effect;
    effect.UnitId = card.TargetUnitId;
    effect.SubSkillId = subSkillId;
    effect.DescriptionKey = card.DescriptionKey;
    ArkSubSkillDetail detail{
        .SubSkillName = UnitSubSkillLocalization::ResolveName(_localization, _configs, subSkillId),
        .Detail = _detailBuilder(effect),
    };
    // An empty text counts as no detail even when the name was resolved, which keeps a term with a
    // blank tooltip out of the glossary list.
    if (detail.Detail.empty())
        return std::nullopt;
    return detail;
}

} // namespace Quellmark::Modes
