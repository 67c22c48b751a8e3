#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Tavrik::StatechartMachine {

// What a chart is told has happened. An event is known by its Id alone; its name only shows in the
// chart's log lines.
class IStatechartEvent
{
public:
    virtual ~IStatechartEvent() = default;
    virtual std::uint32_t Id() const = 0;
    virtual const std::string& Name() const = 0;

    friend bool operator==(const IStatechartEvent& a, const IStatechartEvent& b) { return a.Id() == b.Id(); }
};

// An immutable event with an Id of its own: two events made with the same name are different events.
// Copies keep the Id, so a copy is the same event.
class StatechartEvent final : public IStatechartEvent
{
public:
    explicit StatechartEvent(std::string name);
    // The same event as `other`, whatever kind of event it is.
    static StatechartEvent Of(const IStatechartEvent& other);

    std::uint32_t Id() const override { return _id; }
    const std::string& Name() const override { return _name; }

private:
    StatechartEvent(std::uint32_t id, std::string name);

    std::uint32_t _id;
    std::string _name;
};

} // namespace Tavrik::StatechartMachine

template <>
struct std::hash<Tavrik::StatechartMachine::StatechartEvent>
{
    std::size_t operator()(const Tavrik::StatechartMachine::StatechartEvent& e) const { return e.Id(); }
};
