#pragma once

#include "game/contracts/tutorial/ActionBarSlot.h"

namespace Quellmark::Ui {

using Contracts::ActionBarSlot;

} // namespace Quellmark::Ui
