#pragma once

namespace Quellmark {

// The switch of the ancient weapon feature. With it off, the ancient weapon service builds nothing
// but its effect lookup and start-up empties the equip slots.
struct AncientWeaponFeature
{
    static constexpr bool Enabled = true;
};

} // namespace Quellmark
