#pragma once

namespace Quellmark::Ui::BountyScreens {

// Names the bounty panel's views and the summon popup and defeat toast for their templates.
void Register();

} // namespace Quellmark::Ui::BountyScreens
