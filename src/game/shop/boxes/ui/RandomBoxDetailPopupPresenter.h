#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

class IRandomBoxService;
class SpriteHandleScope;

namespace Ui {

class RandomBoxEntryCellView;

// Which box the detail popup shows, and the quantity under its name.
struct RandomBoxDetailPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<RandomBoxDetailPopupData> Declared{"Quellmark.Ui",
                                                                                          "RandomBoxDetailPopupData"};
    static constexpr std::int32_t AutoAmount = -1;

    RandomBoxDetailPopupData() = default;
    explicit RandomBoxDetailPopupData(std::int32_t boxId)
        : BoxId(boxId)
    {}
    RandomBoxDetailPopupData(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen)
        : BoxId(boxId)
        , DisplayAmount(displayAmount)
        , AllowOpen(allowOpen)
    {}

    std::int32_t BoxId = 0;
    // Below 1 shows no quantity.
    std::int32_t DisplayAmount = AutoAmount;
    // Carried along; the popup offers no way to open the box.
    bool AllowOpen = false;
};

// A random box and what each draw of it may give, with the chance of every entry; a nested box's
// entry shows that box in the same popup.
class RandomBoxDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<RandomBoxDetailPopupView, RandomBoxDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RandomBoxDetailPopupPresenter> Declared{
        "Quellmark.Ui", "RandomBoxDetailPopupPresenter"};
    static constexpr std::string_view IconSlotKey = "icon";
    static constexpr std::string_view EntryIconSlotPrefix = "entry_";
    static constexpr std::string_view AmountFormat = "N0";

    RandomBoxDetailPopupPresenter() = default;
    RandomBoxDetailPopupPresenter(const RandomBoxDetailPopupPresenter& other);

    void UpdateData(RandomBoxDetailPopupData data);
    void RequestClose();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServices();
    void EnsureSprites();
    void Refresh();
    void RebuildEntryCells(std::int32_t generation);
    void ClearView();
    void RequestBoxIcon(std::string address, std::int32_t generation);
    Engine::Task<> LoadBoxIconAsync(std::string address, std::int32_t generation);
    Engine::Task<> LoadEntryIconAsync(Engine::Handle<RandomBoxEntryCellView> cell, std::size_t index,
                                      std::string address, std::int32_t generation);
    void ReleaseEntrySlots(std::size_t from);

    std::shared_ptr<IRandomBoxService> _randomBoxes;
    std::shared_ptr<ILocalizationService> _localization;
    bool _servicesResolved = false;
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::vector<std::string> _acquisitionPaths;
    std::int32_t _iconLoadGeneration = 0;
    std::size_t _entryIconSlotCount = 0;
};

} // namespace Ui
} // namespace Quellmark
