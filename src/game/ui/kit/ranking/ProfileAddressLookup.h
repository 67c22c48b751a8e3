#pragma once

#include "game/contracts/GameForward.h"

#include <cstdint>
#include <map>
#include <string>

namespace Quellmark {

// The addresses of the profile icons and frames that ranking rows show, by id, with the default look
// (the last row that every player has from the start) for an id the tables do not know.
class ProfileAddressLookup final
{
public:
    // Once; without a service nothing is known and every id resolves to an empty address.
    void Build(const Contracts::IProfileCosmeticService* cosmetics);
    std::string ResolveIcon(std::int32_t iconId) const;
    std::string ResolveFrame(std::int32_t frameId) const;
    // The player's own, from the cosmetics the lookup was built with; the defaults without them.
    std::string ResolveMyIcon() const;
    std::string ResolveMyFrame() const;

private:
    const Contracts::IProfileCosmeticService* _cosmetics = nullptr;
    std::map<std::int32_t, std::string> _iconAddresses;
    std::map<std::int32_t, std::string> _frameAddresses;
    std::string _defaultIconAddress;
    std::string _defaultFrameAddress;
    bool _built = false;
};

} // namespace Quellmark
