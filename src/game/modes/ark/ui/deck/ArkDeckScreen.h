#pragma once

#include <string_view>

namespace Quellmark::Ui {

// Logs that an Ark screen's root lacks the view it drives; such a screen then stays inert.
void LogMissingArkView(std::string_view presenter, std::string_view view);

} // namespace Quellmark::Ui
