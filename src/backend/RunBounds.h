#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace Backend {

class ServerContent;

// What a run can reach by the game's own rules, read from the config rows that the game plays by: the
// server's balance tables where it hands out its own, else the game's built-in ones. The bounds are worked
// out once for each read of their tables, so an edit of a balance table moves them with it while a crowd
// of reports shares one parse. Calls may come from several threads at once; a table that cannot be read
// throws ContentUnavailableError.
class RunBounds final
{
public:
    explicit RunBounds(const ServerContent& content);
    ~RunBounds();
    RunBounds(const RunBounds&) = delete;
    RunBounds& operator=(const RunBounds&) = delete;

    // The highest Horde score a run can make: the score's formula at a stage's difficulty with every
    // wave cleared and every enemy that its wave rows send killed, each counted at the highest of the
    // kill coefficients (summoned and split enemies are not in the rows; the surplus of counting every
    // kill as a boss's covers them). The highest over every stage row; 0 without stage rows.
    std::int64_t MaxHordeScore() const;
    // The number of waves of a stage, its highest wave row; none for a stage without wave rows.
    std::optional<std::int32_t> StageWaves(std::int32_t stageId) const;

private:
    struct HordeBound;
    struct StageBounds;

    const ServerContent& _content;
    mutable std::mutex _mutex;
    mutable std::shared_ptr<const HordeBound> _horde;
    mutable std::shared_ptr<const StageBounds> _stages;
};

} // namespace Backend
