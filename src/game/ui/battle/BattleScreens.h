#pragma once

namespace Quellmark::Ui {

// Makes the elements that the battle's templates use nameable, once; its screens, views and parts
// register themselves.
class BattleScreens final
{
public:
    static void Register();
};

} // namespace Quellmark::Ui
