#include "game/battle/preview/PreviewSubstitutes.h"

namespace Quellmark {
namespace {

// A generator that has drawn nothing and holds no state.
class NoRngData final : public Tavrik::Services::IRngData
{
public:
    std::int32_t Seed() const override { return 0; }
    std::int32_t Count() const override { return 0; }
    std::shared_ptr<const std::vector<std::int32_t>> State() const override { return nullptr; }
};

} // namespace

PreviewMaxLevelUnitCollectionService::PreviewMaxLevelUnitCollectionService(
    std::shared_ptr<IUnitCollectionService> inner)
    : UnitCollectionServiceDecorator(std::move(inner))
{}

std::int32_t PreviewMaxLevelUnitCollectionService::GetUnitLevel(std::int32_t) const
{
    return Inner->GetMaxUnitLevel();
}

const Tavrik::Services::IRngData& PreviewAlwaysMinRngService::Data() const
{
    // The result is a reference, so the object has to outlive the call; one shared instance is
    // enough because it holds nothing.
    static const NoRngData none;
    return none;
}

} // namespace Quellmark
