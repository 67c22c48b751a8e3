/*
 * Hands out one shared instance without state, built on the first call.
 */
#include "game/data/contracts/AlwaysUnlockedCollection.h"

namespace Quellmark {

const ISkillCollectionService& AlwaysUnlockedCollection::Instance()
{
    static const AlwaysUnlockedCollection collection;
    return collection;
}

} // namespace Quellmark
