#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ui/deck/ArkDeckScreen.h"
#include "game/modes/ark/ui/deck/ArkDetailPopupView.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark {
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

// The texts' services of a detail popup, looked up once each as they are first there.
struct ArkDetailTexts
{
    const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
    const ILocalizationService* Localization = nullptr;

    void Resolve();
};

// The picture of a detail popup: a newer address wins over a load still under way, and the loaded
// sprites go with the popup.
class ArkDetailIcon final
{
public:
    ArkDetailIcon() = default;
    // A copy of the popup loads nothing of the original's.
    ArkDetailIcon(const ArkDetailIcon&) {}
    ArkDetailIcon& operator=(const ArkDetailIcon&) = delete;
    ~ArkDetailIcon();

    // The address of the picture on show or loading; empty for none.
    const std::string& Address() const { return _address; }
    void Show(Engine::Component& popup, std::string address, const Engine::Handle<Engine::Ui::Image>& image);
    void Dispose();

private:
    std::shared_ptr<SpriteHandleScope> _sprites;
    std::int32_t _generation = 0;
    std::string _address;
};

// What an Ark detail popup does alike, on a view derived from ArkDetailPopupView: it checks its view
// once, closes on the button and on the frame's dim, finds the configs and texts, shows the row's
// picture and lets its sprites go with it. A detail popup derives from
// `ArkDetailPopupBase<ItsPresenter, ItsView, ItsData>` and fills its texts in `OnSetData`.
template <typename Derived, typename View, typename Data>
    requires std::derived_from<View, ArkDetailPopupView>
class ArkDetailPopupBase : public Tavrik::UiService::ViewPresenter<View, Data>
{
public:
    const std::string& IconAddress() const { return _icon.Address(); }

protected:
    // A popup without its view logs it and stays inert.
    void OnInitialized() override
    {
        _hasView = static_cast<bool>(this->Owner().template GetComponent<View>());
        if (!_hasView)
        {
            LogMissingArkView(Derived::Declared.Name, View::Declared.Name);
            return;
        }
        this->Bind(this->View().BackgroundCloseButton(), {this, &ArkDetailPopupBase::CloseClicked});
        this->Bind(this->View().CloseButton(), {this, &ArkDetailPopupBase::CloseClicked});
    }

    void OnDestroy() override { _icon.Dispose(); }

    bool HasView() const { return _hasView; }
    const ArkDetailTexts& Texts()
    {
        _texts.Resolve();
        return _texts;
    }
    void ShowIcon(std::string address) { _icon.Show(*this, std::move(address), this->View().IconImage()); }

private:
    void CloseClicked() { this->Close(); }

    bool _hasView = false;
    ArkDetailTexts _texts;
    ArkDetailIcon _icon;
};

} // namespace Quellmark::Ui
