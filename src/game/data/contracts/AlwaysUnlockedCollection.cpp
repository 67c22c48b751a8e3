#include "game/data/contracts/AlwaysUnlockedSkillCollection.h"

namespace Quellmark {

const ISkillCollectionService& AlwaysUnlockedSkillCollection::Instance()
{
    static const AlwaysUnlockedSkillCollection collection;
    return collection;
}

} // namespace Quellmark
