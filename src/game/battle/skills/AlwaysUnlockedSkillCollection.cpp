/*
 * Hands callers one shared, stateless collection, built on the first Instance call.
 */
#include "game/battle/skills/AlwaysUnlockedSkillCollection.h"

namespace Quellmark {

ISkillCollectionService& AlwaysUnlockedSkillCollection::Instance()
{
    static AlwaysUnlockedSkillCollection collection;
    return collection;
}

} // namespace Quellmark
