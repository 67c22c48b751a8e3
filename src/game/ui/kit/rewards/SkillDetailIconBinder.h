#pragma once

namespace Quellmark {

class CurrencyIconView;

// Opens the skill collection's page of the skill that a reward icon shows, when a tap on it asks.
class SkillDetailIconBinder final
{
public:
    SkillDetailIconBinder() = delete;

    // Each call subscribes again, so an icon is bound once; its destruction lets go.
    static void Bind(CurrencyIconView* icon);
};

} // namespace Quellmark
