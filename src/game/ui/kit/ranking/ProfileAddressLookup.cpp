/*
 * Copies the addresses of the icon and frame rows into two maps once, then answers lookups from
 * them. Each table also yields a default address, used for an id that is not in its map. Build has
 * to run with a service first; until then the maps and defaults are empty.
 */
#include "game/ui/kit/ranking/ProfileAddressLookup.h"

#include "game/contracts/IProfileCosmeticService.h"
#include "game/data/configs/ProfileConfigs.h"

namespace Quellmark {

namespace {

template <typename Rows>
void MapAddresses(const Rows& rows, std::map<std::int32_t, std::string>& addresses, std::string& fallback)
{
    for (const auto& row : rows)
    {
        // A repeated id keeps its last row. The default works the same way: if rows 1 and 7 are
        // both Default, the address of row 7 wins.
        addresses[row.Id] = row.SpriteAddressable;
        if (row.UnlockType == ProfileCosmeticUnlockType::Default)
            fallback = row.SpriteAddressable;
    }
}

std::string Resolve(const std::map<std::int32_t, std::string>& addresses, const std::string& fallback, std::int32_t id)
{
    const auto found = addresses.find(id);
    return found != addresses.end() ? found->second : fallback;
}

} // namespace

void ProfileAddressLookup::Build(const Contracts::IProfileCosmeticService* cosmetics)
{
    // A call without a service does not count as the build, so a later call can still fill the
    // maps. After that, further calls change nothing, even with another service.
    if (!cosmetics || _built)
        return;
    _built = true;
    // Kept as a plain pointer and asked again on each ResolveMyIcon or ResolveMyFrame, so the
    // service must outlive this lookup. A newly equipped id therefore counts at once.
    _cosmetics = cosmetics;
    MapAddresses(cosmetics->GetIcons(), _iconAddresses, _defaultIconAddress);
    MapAddresses(cosmetics->GetFrames(), _frameAddresses, _defaultFrameAddress);
}

std::string ProfileAddressLookup::ResolveIcon(std::int32_t iconId) const
{
    return Resolve(_iconAddresses, _defaultIconAddress, iconId);
}

std::string ProfileAddressLookup::ResolveFrame(std::int32_t frameId) const
{
    return Resolve(_frameAddresses, _defaultFrameAddress, frameId);
}

std::string ProfileAddressLookup::ResolveMyIcon() const
{
    return _cosmetics ? ResolveIcon(_cosmetics->EquippedIconId()) : _defaultIconAddress;
}

std::string ProfileAddressLookup::ResolveMyFrame() const
{
    return _cosmetics ? ResolveFrame(_cosmetics->EquippedFrameId()) : _defaultFrameAddress;
}

} // namespace Quellmark
