/*
 * Maps each debuff that has an immunity word to the localization key of that word, not to the
 * translated text.
 */
#include "game/battle/effects/FloatingTextLabels.h"

#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

std::string_view FloatingTextLabels::GetImmuneLabelKey(DebuffType type)
{
    switch (type)
    {
    case DebuffType::Slow: return LocalizationKeys::FloatingTextSlowImmune;
    case DebuffType::Stun: return LocalizationKeys::FloatingTextStunImmune;
    case DebuffType::Burn: return LocalizationKeys::FloatingTextBurnImmune;
    case DebuffType::Freeze: return LocalizationKeys::FloatingTextFreezeImmune;
    case DebuffType::Electrocute: return LocalizationKeys::FloatingTextElectrocuteImmune;
    case DebuffType::MindControl: return LocalizationKeys::FloatingTextMindControlImmune;
    // Any other debuff type yields an empty key, so check for empty before looking up a text.
    default: return "";
    }
}

} // namespace Quellmark
