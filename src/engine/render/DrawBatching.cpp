#include "engine/render/DrawBatching.h"

#include <array>
#include <cstddef>

namespace Engine::Batching {

bool DrawBatcher::BatchCovers(const Batch& batch, const DrawBounds& bounds, const std::vector<SortEntry>& order,
                              const std::vector<Item>& items) const
{
    if (!batch.Bounds.Overlaps(bounds))
        return false;
    for (auto at = batch.First; at != EndOfBatch; at = NextInBatch[at])
        if (items[order[at].Index()].Bounds.Overlaps(bounds))
            return true;
    return false;
}

// The draws come in submission order, and a pass holds few distinct keys as a rule (a layer and order
// for each kind of thing on show), so those are sorted alone and the draws dealt out to them in the
// order they came: the same order as a sort by key and submission, in two passes over the draws and
// without the sort's compares. A pass of more keys than that takes the general sort.
void DrawBatcher::SortDraws(std::vector<SortEntry>& order)
{
    if (std::is_sorted(order.begin(), order.end()))
        return;
    constexpr std::size_t FewKeys = 16;
    struct Key
    {
        std::uint64_t High;
        std::uint64_t Inner;
        std::uint32_t Count;
        std::uint32_t Start;
    };
    std::array<Key, FewKeys> keys{};
    std::size_t keyCount = 0;
    std::size_t last = 0;
    // The key an entry has, found from the one before it, which it shares as a rule.
    auto find = [&](const SortEntry& entry) -> std::size_t {
        const std::uint64_t inner = entry.Low >> 32;
        if (keyCount > 0 && keys[last].High == entry.High && keys[last].Inner == inner)
            return last;
        for (std::size_t k = 0; k < keyCount; ++k)
            if (keys[k].High == entry.High && keys[k].Inner == inner)
                return last = k;
        return FewKeys;
    };
    // Each draw's key is found once and kept for the deal.
    KeyOf.resize(order.size());
    for (std::size_t at = 0; at < order.size(); ++at)
    {
        const SortEntry& entry = order[at];
        std::size_t k = find(entry);
        if (k == FewKeys)
        {
            if (keyCount == FewKeys)
            {
                std::sort(order.begin(), order.end());
                return;
            }
            k = last = keyCount++;
            keys[k] = {entry.High, entry.Low >> 32, 0, 0};
        }
        ++keys[k].Count;
        KeyOf[at] = static_cast<std::uint8_t>(k);
    }
    // Where each key's draws start once the keys are in order.
    for (std::size_t k = 0; k < keyCount; ++k)
    {
        std::uint32_t start = 0;
        for (std::size_t other = 0; other < keyCount; ++other)
        {
            const bool before =
                keys[other].High != keys[k].High ? keys[other].High < keys[k].High : keys[other].Inner < keys[k].Inner;
            if (before)
                start += keys[other].Count;
        }
        keys[k].Start = start;
    }
    Batched.resize(order.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        Batched[keys[KeyOf[at]].Start++] = order[at];
    order.swap(Batched);
}

// Draws that cover no pixel in common look the same in either order, so each draw joins the earliest
// batch of its texture and clip that no later batch's draws overlap it from; draws that overlap keep
// their order. A screen that alternates icons and labels then costs a call per texture rather than
// one per change.
void DrawBatcher::GroupIntoBatches(std::vector<SortEntry>& order, const std::vector<Item>& items)
{
    Batches.clear();
    NextInBatch.assign(order.size(), EndOfBatch);
    // While every draw joins the last batch or starts one, the batches hold the draws in the order
    // they came, which then stays as it is.
    bool reordered = false;
    for (std::uint32_t at = 0; at < order.size(); ++at)
    {
        const Item& item = items[order[at].Index()];
        std::size_t joins = Batches.size();
        for (std::size_t b = Batches.size(); b-- > 0;)
        {
            if (Batches[b].Texture == item.Texture && Batches[b].Clip == item.Clip)
            {
                joins = b;
                // No batch before it could take the draw: what lies between no longer matters.
                if (Batches[b].Earlier == EndOfBatch)
                    break;
            }
            if (BatchCovers(Batches[b], item.Bounds, order, items))
                break;
        }
        if (joins == Batches.size())
        {
            std::uint32_t earlier = EndOfBatch;
            for (std::size_t b = Batches.size(); b-- > 0;)
                if (Batches[b].Texture == item.Texture && Batches[b].Clip == item.Clip)
                {
                    earlier = static_cast<std::uint32_t>(b);
                    break;
                }
            Batches.push_back({item.Texture, item.Clip, item.Bounds, at, at, earlier});
            continue;
        }
        reordered = reordered || joins + 1 != Batches.size();
        Batch& batch = Batches[joins];
        NextInBatch[batch.Last] = at;
        batch.Last = at;
        batch.Bounds.Add(item.Bounds);
    }
    if (!reordered)
        return;
    Batched.clear();
    for (const Batch& batch : Batches)
        for (auto at = batch.First; at != EndOfBatch; at = NextInBatch[at])
            Batched.push_back(order[at]);
    order.swap(Batched);
}

} // namespace Engine::Batching
