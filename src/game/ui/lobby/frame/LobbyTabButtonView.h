#pragma once

#include "game/ui/kit/tabs/TabButtonView.h"

namespace Quellmark::Ui {

// One button of the lobby's tab bar is the kit's tab button: its background shows the selected or the
// plain sprite that the lobby loads, and when it becomes selected its icon rises by 30 and its label
// fades in, over 0.2 s.
using LobbyTabButtonView = TabButtonView;

} // namespace Quellmark::Ui
