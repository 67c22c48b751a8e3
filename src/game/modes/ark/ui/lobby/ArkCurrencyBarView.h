#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/models/ArkCurrencyType.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Quellmark {
class CurrencyBarView;
class IArkWalletModel;
} // namespace Quellmark

namespace Quellmark::Ui {

// The Ark currencies on the kit's currency bar, kept current from the Ark wallet while bound. A host
// names which currencies show (all four for none) and binds the bar as its screen opens, through its
// bindings, so that the close unbinds it; destroying the bar unbinds it too.
//
//     AddBinding(view.CurrencyBar()->BindUntilUndone(wallet, shown));
class ArkCurrencyBarView final : public Engine::TemplateBound<ArkCurrencyBarView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCurrencyBarView> Declared{"Quellmark.Ui",
                                                                                    "ArkCurrencyBarView"};
    static void DescribeReferences(Engine::ReferenceList<ArkCurrencyBarView>& list);

    // The reward kind that shows an Ark currency; None for a value outside the four.
    static StageRewardType ToStageRewardType(ArkCurrencyType type);

    void Bind(const std::shared_ptr<IArkWalletModel>& wallet, std::span<const ArkCurrencyType> visible = {});
    void Unbind();
    // Bind, and the call that undoes it (nothing once the bar is gone), for a presenter's AddBinding.
    [[nodiscard]] std::function<void()> BindUntilUndone(const std::shared_ptr<IArkWalletModel>& wallet,
                                                        std::span<const ArkCurrencyType> visible = {});
    bool IsBound() const { return !_wallet.expired(); }

    Engine::CallbackList<void(ArkCurrencyType)>& Clicked() { return _clicked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBarClicked(StageRewardType type);
    void OnGoldChanged(const std::int32_t&, const std::int32_t& amount);
    void OnGemChanged(const std::int32_t&, const std::int32_t& amount);
    void OnRareKeyChanged(const std::int32_t&, const std::int32_t& amount);
    void OnEpicKeyChanged(const std::int32_t&, const std::int32_t& amount);

    Engine::Handle<CurrencyBarView> _bar;
    // The wallet may go before the screens at shutdown.
    std::weak_ptr<IArkWalletModel> _wallet;
    std::vector<ArkCurrencyType> _shown;
    bool _clickListenersWired = false;
    Engine::CallbackList<void(ArkCurrencyType)> _clicked;
};

} // namespace Quellmark::Ui
