#pragma once

#include <cstdint>

namespace Engine {
class Window;
}

namespace Bench {

// The account a measured battle starts from: the one just out of the first battle's tutorial, or the
// one with everything unlocked and levelled.
enum class BalanceAccount
{
    Graduate,
    Veteran,
};

// Plays the account's selected stage (the first) to its end with the playtests' autoplay under `seed`
// and prints the run's damage ranking: one "balance_skill" line a skill that dealt damage or was held,
// with its damage and the copy-seconds it was held (the copies held, summed over the game time), one
// "balance_unit" line a unit, with its damage and its seconds on the board, and a "balance_run" line
// with the wave reached and the outcome.
void RunBalanceRanking(Engine::Window& window, BalanceAccount account, std::uint32_t seed);

// How a run of one damage source begins: with nothing held, or with three copies of the skill handed
// into the grid for free. The handed start measures a skill whose line no other run reaches: a
// sixth-grade skill that neither the veteran's draws nor its own lone line merge up to.
enum class BalanceStart
{
    Empty,
    Handed,
};

// Plays the account's first stage with one damage source alone under `seed` and prints one line,
// "balance_alone" ("balance_handed" from the handed start): the source, the wave reached, the outcome,
// the source's damage and its presence (a skill's copy-seconds, a unit's seconds on the board).
// A skill (its config id, 101 to 306) is held by drawing copies of its element's first grade as the
// minerals pay, merging three copies of a lower grade of that element into the next one up to the
// skill's own grade, and buying its element's upgrade whenever its price is held; a unit (1 to 11) is
// put on the board alone, and the unit upgrade bought whenever its price is held. Nothing else is
// drawn, crafted, summoned or bought. Only a skill has a handed start: its copies are held from the
// first frame of the battle, and the lone player goes on as above.
void RunBalanceAlone(Engine::Window& window, BalanceAccount account, std::uint32_t seed, std::int32_t sourceId,
                     BalanceStart start);

// The stage that the veteran's weapon runs play: one that the veteran clears in most runs but not all.
inline constexpr std::int32_t WeaponStageId = 5;
// The stage that the graduate's weapon runs play: one that the graduate's board falls on without
// upgrades and the veteran's board always clears.
inline constexpr std::int32_t GraduateWeaponStageId = 3;

// Plays the account on its weapons' stage with the playtests' autoplay under `seed`, the ancient weapon
// `weaponId` at its first level alone in the first battle slot (none for 0), and prints one
// "balance_weapon" line: the account, the weapon, the wave reached, the outcome and the bunker's health
// at the end.
void RunBalanceWeapon(Engine::Window& window, BalanceAccount account, std::uint32_t seed, std::int32_t weaponId);

} // namespace Bench
