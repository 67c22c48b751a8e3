/*
 * Runs the staggered entrance of the rows and hands the layout back at its end. Play and Skip
 * share a state with the waiting coroutine, which holds its own reference to it and a copy of the
 * column, so it doesn't depend on this object's life.
 */
#include "game/ui/kit/probability/ProbabilityRowEntry.h"

#include "engine/async/Combinators.h"
#include "game/ui/kit/probability/ProbabilityRowColumn.h"

namespace Quellmark {

ProbabilityRowEntry::ProbabilityRowEntry()
    : _state(std::make_shared<State>())
{}

Engine::Task<> ProbabilityRowEntry::NoSlide()
{
    co_return;
}

void ProbabilityRowEntry::Play(const ProbabilityRowColumn& column, std::size_t rowCount, const Slide& slide)
{
    if (rowCount == 0)
        return;
    // Every row takes its place first; the layout then holds still while they slide.
    column.RebuildNow();
    column.SetLayoutEnabled(false);
    _state->Animating = true;
    const auto generation = ++_state->Generation;
    std::vector<Engine::Task<>> slides;
    slides.reserve(rowCount);
    // Delays grow by 0.06 per row: the first three rows get 0, 0.06 and 0.12.
    for (std::size_t i = 0; i < rowCount; ++i)
        slides.push_back(slide(i, static_cast<float>(i) * SlideInStagger));
    (void)FinishAsync(_state, generation, std::move(slides), column);
}

Engine::Task<> ProbabilityRowEntry::FinishAsync(std::shared_ptr<State> state, std::uint32_t generation,
                                                std::vector<Engine::Task<>> slides, ProbabilityRowColumn column)
{
    co_await Engine::WhenAll(slides);
    // A run numbered 1 that ends after a second Play finds 2 and leaves the layout alone; after
    // Skip or Stop the flag is already off.
    if (generation != state->Generation || !state->Animating)
        co_return;
    state->Animating = false;
    column.SetLayoutEnabled(true);
}

void ProbabilityRowEntry::Skip(const ProbabilityRowColumn& column, std::size_t rowCount, const Snap& snap)
{
    if (!_state->Animating)
        return;
    _state->Animating = false;
    for (std::size_t i = 0; i < rowCount; ++i)
        snap(i);
    // Enabled only after all rows have snapped, so the rebuild places rows that no longer move.
    column.SetLayoutEnabled(true);
    column.RebuildNow();
}

} // namespace Quellmark
