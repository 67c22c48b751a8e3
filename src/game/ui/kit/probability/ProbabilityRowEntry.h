#pragma once

#include "engine/async/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Quellmark {

class ProbabilityRowColumn;

// How a probability list's rows come in: each slides in from the right a little after the one before,
// on real time, while the column's layout holds still after one rebuild; a drag puts them all in place
// at once. A later run (another tab) owns the layout: an earlier one that ends after it leaves it be.
class ProbabilityRowEntry final
{
public:
    static constexpr float SlideOffset = 1500;
    static constexpr float SlideInDuration = 0.32f;
    static constexpr float SlideInStagger = 0.06f;

    // Slides the row of that index in after the delay; a missing row gives a finished task.
    using Slide = std::function<Engine::Task<>(std::size_t index, float delay)>;
    // Puts the row of that index in place at full opacity.
    using Snap = std::function<void(std::size_t index)>;

    ProbabilityRowEntry();

    // What a missing row's slide gives.
    static Engine::Task<> NoSlide();

    bool IsAnimating() const { return _state->Animating; }
    void Play(const ProbabilityRowColumn& column, std::size_t rowCount, const Slide& slide);
    // Only while the rows slide.
    void Skip(const ProbabilityRowColumn& column, std::size_t rowCount, const Snap& snap);
    // The running slides no longer own the layout.
    void Stop() { _state->Animating = false; }

private:
    struct State
    {
        bool Animating = false;
        std::uint32_t Generation = 0;
    };

    static Engine::Task<> FinishAsync(std::shared_ptr<State> state, std::uint32_t generation,
                                      std::vector<Engine::Task<>> slides, ProbabilityRowColumn column);

    std::shared_ptr<State> _state;
};

} // namespace Quellmark
