#pragma once

namespace Quellmark {

// Lets the bunker's template (content/templates/battle/Bunker.xml) name the bunker view and build its
// world sprites, animator and smoke. Registers once; a second call does nothing.
class BunkerTemplates final
{
public:
    // The catalog address of the bunker's template.
    static constexpr const char* Address = "battle/Bunker";

    BunkerTemplates() = delete;

    static void Register();
};

} // namespace Quellmark
