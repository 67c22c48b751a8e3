#pragma once

namespace Quellmark {

// Lets the bunker's template (content/templates/Prefabs/Player.xml) name the bunker view and build its
// world sprites, animator, smoke and the health bar hung under it. Registers once; a second call does
// nothing.
class BunkerTemplates final
{
public:
    BunkerTemplates() = delete;

    static void Register();
};

} // namespace Quellmark
