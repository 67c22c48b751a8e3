#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/records/SkinRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {
namespace Contracts {
class ISkinSkillEffectService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// A body skin's skin skill at one rank as the skin screens show it; the default stands for a skin
// without one.
struct SkinSkillDisplay
{
    SkinSkillDisplay() = default;
    SkinSkillDisplay(std::string name, std::string description, std::int32_t level, std::string iconAddress)
        : Has(true)
        , Name(std::move(name))
        , Description(std::move(description))
        , Level(level)
        , IconAddress(std::move(iconAddress))
    {}

    bool Has = false;
    std::string Name;
    std::string Description;
    std::int32_t Level = 0;
    std::string IconAddress;
};

// Writes a skin skill at a rank: its name, its description with "{a}", "{b}" and "{c}" filled in by
// the rank's values, and the icon of the battle skill it changes. Only body skins have skills.
class SkinSkillDescriptionFormatter final
{
public:
    SkinSkillDescriptionFormatter() = delete;

    // None without the skill service, for a weapon, an empty group or a rank without a skill row. A
    // target skill without an icon shows `fallbackIconAddress`.
    static std::optional<SkinSkillDisplay> TryBuild(const Contracts::ISkinSkillEffectService* skills,
                                                    const ILocalizationService* localization,
                                                    const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                    Data::Skins::SkinSlotType slot, std::string_view groupKey,
                                                    std::int32_t rank, std::string_view fallbackIconAddress);

    // A whole value as digits ("3" for 3.00001), any other with at most two decimals and a point in every
    // language ("1.26", German too), unlike the skin effects' figures, which take the language's own form.
    static std::string FormatValue(float value);
};

} // namespace Quellmark::Ui
