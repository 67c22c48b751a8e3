#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// A timed profile frame effect, active while the current time is before its packed expiry.
struct FrameEffectEntry
{
    static constexpr std::string_view TypeName = "FrameEffectEntry";
    std::int32_t FrameId = 0;
    std::int64_t ExpiryUtcBinary = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("FrameId", FrameId);
        v("ExpiryUtcBinary", ExpiryUtcBinary);
    }
};

// The profile icons and frames owned, equipped and seen. Icons and frames whose config marks them
// as default are owned without an entry.
struct ProfileCosmeticData
{
    static constexpr std::string_view TypeName = "ProfileCosmeticData";
    std::int32_t EquippedIconId = 0;
    std::int32_t EquippedFrameId = 0;
    std::vector<std::int32_t> OwnedIconIds;
    std::vector<std::int32_t> OwnedFrameIds;
    std::vector<std::int32_t> ViewedIconIds;
    std::vector<std::int32_t> ViewedFrameIds;
    std::vector<FrameEffectEntry> FrameEffectExpiries;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("EquippedIconId", EquippedIconId);
        v("EquippedFrameId", EquippedFrameId);
        v("OwnedIconIds", OwnedIconIds);
        v("OwnedFrameIds", OwnedFrameIds);
        v("ViewedIconIds", ViewedIconIds);
        v("ViewedFrameIds", ViewedFrameIds);
        v("FrameEffectExpiries", FrameEffectExpiries);
    }
};

} // namespace Quellmark
