/*
 * Provides the fixture for statechart tests: helpers that wrap lambdas as callbacks tied to one
 * owner, a journal those callbacks write to, and a sink that collects information log lines. A
 * test builds a chart with Make, triggers events and compares what Take returns.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "framework/statechart/Statechart.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// Declares charts whose actions write into a journal, and keeps the information lines they log.
class ChartTest : public testing::Test
{
protected:
    using Factory = Tavrik::StatechartMachine::IStateFactory;
    using Event = Tavrik::StatechartMachine::StatechartEvent;

    // The text is copied into the callback, since the callback runs long after this call has
    // returned.
    Engine::Callback<void()> Note(std::string text)
    {
        return {Engine::OwnerRef(_owner), [this, text] { _journal.push_back(text); }};
    }
    Engine::Callback<void()> Do(std::function<void()> action)
    {
        return {Engine::OwnerRef(_owner), [action] { action(); }};
    }
    Engine::Callback<bool()> When(std::function<bool()> condition)
    {
        return {Engine::OwnerRef(_owner), [condition] { return condition(); }};
    }

    std::unique_ptr<Tavrik::StatechartMachine::Statechart> Make(const std::function<void(Factory&)>& setup)
    {
        return std::make_unique<Tavrik::StatechartMachine::Statechart>(setup);
    }

    std::vector<std::string>& Journal() { return _journal; }
    // Hands the journal over and starts a new one.
    std::vector<std::string> Take() { return std::exchange(_journal, {}); }
    const std::vector<std::string>& InfoLines() const { return _info; }

    // Owner of the callbacks made here, so it has to outlive the charts that call them.
    Engine::LifetimeToken _owner;

private:
    std::vector<std::string> _journal;
    std::vector<std::string> _info;
    // Declared after _info, so it starts later and stops earlier than the list it writes to. The
    // line is copied because it is only a view.
    Engine::ScopedLogSink _sink{[this](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Info)
            _info.emplace_back(line);
    }};
};

} // namespace Testing
