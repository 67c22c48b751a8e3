#pragma once

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

// A frame loop on a virtual clock at 60 frames a second.
class LoopTest : public testing::Test
{
protected:
    LoopTest()
        : _clockPointer(new Engine::VirtualClock())
        , _loop(std::unique_ptr<Engine::Clock>(_clockPointer))
    {}

    void Frames(int count) { _loop.RunFrames(count); }
    Engine::VirtualClock& Clock() { return *_clockPointer; }
    Engine::Loop& Loop() { return _loop; }

private:
    Engine::VirtualClock* _clockPointer;
    Engine::Loop _loop;
};

} // namespace Testing
