// The label markup parser on any text, with tags on and off.

#include "engine/text/RichText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Engine::ParseRichText(text, true);
    (void)Engine::ParseRichText(text, false);
    return 0;
}
