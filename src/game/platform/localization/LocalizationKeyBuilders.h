#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/records/SkinRecords.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {
class SkinDefinition;
}

namespace Quellmark {

enum class HordeTier : std::int32_t;

namespace LocalizationKeys {

// "horde.tier.none" for no tier, else "horde.tier." followed by the tier's number.
std::string HordeTierNameKey(HordeTier tier);
// "stage." followed by the stage's id and ".planet": the name of the stage's planet.
std::string StagePlanetKey(std::int32_t stageId);

} // namespace LocalizationKeys

// The text keys of skins and their texts, never a missing marker.
namespace SkinLocalization {

// "skin.weapon.<group>.name" for a weapon skin, "skin.body.<group>.name" for every other slot.
std::string NameKey(Data::Skins::SkinSlotType slot, std::string_view groupKey);
// The localized name, else the group key itself.
std::string ResolveName(const ILocalizationService& service, Data::Skins::SkinSlotType slot, std::string_view groupKey);
// The same for a skin; the empty string for none.
std::string ResolveName(const ILocalizationService& service, const Contracts::SkinDefinition* definition);
// The skin's description, or the empty string when it has none; never a missing marker.
std::string ResolveDescription(const ILocalizationService& service, const Contracts::SkinDefinition* definition);
// The label of the slot's tab; empty when it has no text.
std::string ResolveSlotLabel(const ILocalizationService& service, Data::Skins::SkinSlotType slot);

} // namespace SkinLocalization

// The text keys of unit sub-skills.
namespace UnitSubSkillLocalization {

std::string NameKey(std::int32_t subSkillId);
std::string DetailKey(std::int32_t subSkillId);
// The localized name, else the sub-skill row's own name, else the empty string.
std::string ResolveName(const ILocalizationService& service, const Tavrik::DataExtensions::IConfigsProvider& configs,
                        std::int32_t subSkillId);

} // namespace UnitSubSkillLocalization

} // namespace Quellmark
