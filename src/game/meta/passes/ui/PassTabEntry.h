#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Quellmark {

// Names the pass that one tab of the all-pass popup shows; the popup's entries stand in the order of
// its tabs.
//
//     <PassTab pass="1"/>
class PassTabEntry final : public Engine::Component
{
public:
    PassTabEntry() = default;
    PassTabEntry(const PassTabEntry&) = default;

    std::int32_t PassId() const { return _passId; }
    void SetPassId(std::int32_t passId) { _passId = passId; }

private:
    std::int32_t _passId = 0;
};

// Registers the <PassTab> element, once.
void RegisterPassTabElement();

} // namespace Quellmark
