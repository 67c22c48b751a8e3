#pragma once

#include <cstdint>

namespace Quellmark::Ui {

// Shows a random box's detail from wherever its icon is tapped: an unknown box gives the toast that it
// cannot be opened, and an open popup takes the new box in place.
namespace RandomBoxDetailBinder {

void Show(std::int32_t boxId, std::int32_t displayAmount = -1, bool allowOpen = false);

} // namespace RandomBoxDetailBinder

} // namespace Quellmark::Ui
