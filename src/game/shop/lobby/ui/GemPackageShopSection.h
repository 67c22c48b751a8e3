#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/shop/lobby/ui/ShopSectionBase.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
enum class Language : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IGemPackageService;
}

namespace Quellmark::Shop {

class GemPackageCellView;

// The gem packages of the shop tab: the first three in the upper row, the others in the lower one with
// their glow. A tap buys through the store under the loading spinner and shows the gems granted,
// twice the package's amount the first time; the cells follow the store's prices while shown.
class GemPackageShopSection final : public Engine::TemplateBound<GemPackageShopSection, ShopSectionBase>
{
public:
    static constexpr std::size_t FirstGridCount = 3;
    static constexpr std::string_view IconAddressablePrefix = "Icons/GemPackage/";
    static const std::array<std::string_view, 5> GradeKeys;

    static void DescribeReferences(Engine::ReferenceList<GemPackageShopSection>& list);

    void Initialize(ShopSectionContext context) override;
    void Cleanup() override;

    const std::vector<Engine::Handle<GemPackageCellView>>& Cells() const { return _cells; }
    bool IsPurchasing() const { return _purchase.Busy(); }

    void OnProductsUpdated();
    // The gems' counts are written again in the new language's number form.
    void OnLanguageChanged(const Language& previous, const Language& current);
    Engine::Task<> OnCellClicked(std::string productId);
    void RefreshCellAt(int index, const IapProductConfig& config);

    // Empty past the five grades.
    static std::string ResolveGradeKey(int index);
    // -1 when no package has the id.
    static int IndexOf(const std::vector<IapProductConfig>& packages, const std::string& productId);

private:
    Engine::Handle<Engine::SceneObject> _grid;
    Engine::Handle<Engine::SceneObject> _secondGrid;
    Engine::Handle<Engine::SceneObject> _cellPrefab;
    std::vector<Engine::Handle<GemPackageCellView>> _cells;
    std::shared_ptr<Contracts::IGemPackageService> _gemPackageService;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<ILocalizationService> _localization;
    SpinnerPurchase _purchase;
};

} // namespace Quellmark::Shop
