#pragma once

namespace Quellmark::Ui {

// Registers the battle's screens, views and their parts with the templates and the UI service, once.
class BattleScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Ui
