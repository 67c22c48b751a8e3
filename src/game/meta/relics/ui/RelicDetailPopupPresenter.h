#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/relics/ui/RelicDetailData.h"
#include "game/meta/relics/ui/RelicDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class SpriteHandleScope;
struct RelicConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

// One relic and its gold upgrade. Showing an owned relic clears its "new" mark; an upgrade that the
// relic service grants fills the popup again and replays the success effect, a refusal leaves it as it
// was (the service has told the player why). A relic without a row closes the popup.
class RelicDetailPopupPresenter final : public Tavrik::UiService::ViewPresenter<RelicDetailPopupView, RelicDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RelicDetailPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "RelicDetailPopupPresenter"};
    static constexpr std::int32_t MaxLevel = 11;
    static constexpr std::string_view IconSlotKey = "icon";

    // The relic's description with its value at the level ({1}), its gain per level in gold ({2}) and
    // its cap ({3}) written in.
    static std::string BuildEffectText(std::string description, const RelicConfig& row, std::int32_t level);

    void UpgradeClicked();
    void CloseClicked();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void RefreshView();
    void EnsureSpriteScope();
    Engine::Task<> LoadIconAsync(std::string address, std::uint32_t request);

    // The services live as long as the game; the popup, kept loaded, must not outlive them by holding them.
    Contracts::IRelicService* _relics = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    ILocalizationService* _localization = nullptr;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::uint32_t _iconRequest = 0;
};

} // namespace Quellmark::Ui
