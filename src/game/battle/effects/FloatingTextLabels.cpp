#include "game/battle/effects/FloatingTextLabels.h"

namespace Quellmark {

std::string_view FloatingTextLabels::GetImmuneLabelKey(DebuffType type)
{
    switch (type)
    {
    case DebuffType::Slow: return "floating_text.slow_immune";
    case DebuffType::Stun: return "floating_text.stun_immune";
    case DebuffType::Burn: return "floating_text.burn_immune";
    case DebuffType::Freeze: return "floating_text.freeze_immune";
    case DebuffType::Electrocute: return "floating_text.electrocute_immune";
    case DebuffType::MindControl: return "floating_text.mind_control_immune";
    default: return "";
    }
}

} // namespace Quellmark
