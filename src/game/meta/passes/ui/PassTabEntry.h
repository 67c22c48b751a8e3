#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Quellmark {

// One tab of the all-pass popup: the pass it shows and the name that its tab button and its pass panel
// bear in the popup's tab bar, which pairs the two. The popup's entries stand in the order of its tabs.
//
//     <PassTab pass="1" tab="Wave"/>
class PassTabEntry final : public Engine::Component
{
public:
    PassTabEntry() = default;
    PassTabEntry(const PassTabEntry&) = default;

    std::int32_t PassId() const { return _passId; }
    void SetPassId(std::int32_t passId) { _passId = passId; }
    const std::string& TabName() const { return _tabName; }
    void SetTabName(std::string name) { _tabName = std::move(name); }

private:
    std::int32_t _passId = 0;
    std::string _tabName;
};

// Registers the <PassTab> element, once.
void RegisterPassTabElement();

} // namespace Quellmark
