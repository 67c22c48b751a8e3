#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"
#include "game/shop/lobby/ui/ShopSectionBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Contracts {
class IShopService;
}

namespace Quellmark {
enum class Language : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Shop {

class FixedShopCellView;

// A bundle of a fixed shop as its section shows and sells it.
struct FixedShopBundle
{
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    std::int32_t Amount = 0;
    std::int32_t GemPrice = 0;
    std::string IconAddressable;
};

// A section that sells fixed bundles of one currency for gems, one cell per row of its table in
// table order: a tap asks how many in the quantity question, buys through the shop service and shows
// the reward. The gold and the reinforcement-stone shops are two tables of this one shape.
class FixedShopSection : public ShopSectionBase
{
public:
    // Each section lists the grid and the hidden cell that it copies under its own type.
    template <typename T>
    static void DescribeSectionReferences(Engine::ReferenceList<T>& list)
    {
        list.Required("grid", static_cast<Engine::Handle<Engine::SceneObject> T::*>(&FixedShopSection::_grid));
        list.Required("cellPrefab",
                      static_cast<Engine::Handle<Engine::SceneObject> T::*>(&FixedShopSection::_cellPrefab));
    }

    void Initialize(ShopSectionContext context) override;
    void Cleanup() override;

    const std::vector<Engine::Handle<FixedShopCellView>>& Cells() const { return _cells; }

    Engine::Task<> OnCellClicked(std::int32_t productId);
    void OnLanguageChanged(const Language& previous, const Language& current);

protected:
    virtual std::vector<FixedShopBundle> ReadBundles() const = 0;
    virtual std::optional<FixedShopBundle> FindBundle(std::int32_t productId) const = 0;
    virtual StageRewardType RewardCurrency() const = 0;
    virtual bool TryPurchase(std::int32_t productId, std::int32_t quantity) = 0;

    const ShopSectionContext& Context() const { return _context; }

private:
    std::string NameOf(const FixedShopBundle& bundle) const;
    Engine::Task<> RunPurchaseAsync(std::int32_t productId);

    Engine::Handle<Engine::SceneObject> _grid;
    Engine::Handle<Engine::SceneObject> _cellPrefab;
    std::vector<Engine::Handle<FixedShopCellView>> _cells;
    ShopSectionContext _context;
    std::shared_ptr<ILocalizationService> _localizationService;
};

// A fixed shop over one table: its rows, the field that holds a bundle's amount, the currency it
// sells and the shop service's purchase of it.
template <typename Row, std::int32_t Row::* Amount, StageRewardType Currency,
          bool (Contracts::IShopService::*Purchase)(std::int32_t, std::int32_t)>
class FixedShopSectionOf final
    : public Engine::TemplateBound<FixedShopSectionOf<Row, Amount, Currency, Purchase>, FixedShopSection>
{
public:
    static void DescribeReferences(Engine::ReferenceList<FixedShopSectionOf>& list)
    {
        FixedShopSection::DescribeSectionReferences(list);
    }

protected:
    std::vector<FixedShopBundle> ReadBundles() const override;
    std::optional<FixedShopBundle> FindBundle(std::int32_t productId) const override;
    StageRewardType RewardCurrency() const override { return Currency; }
    bool TryPurchase(std::int32_t productId, std::int32_t quantity) override;
};

} // namespace Quellmark::Shop
