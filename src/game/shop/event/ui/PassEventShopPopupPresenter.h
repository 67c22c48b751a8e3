#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"

#include <string>

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

class EventShopPanel;

// The event whose shop the popup shows.
struct PassEventShopPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<PassEventShopPopupData> Declared{"Quellmark.Ui",
                                                                                        "PassEventShopPopupData"};
    std::string EventType;
};

// The popup's hosted event shop panel and its close buttons.
class PassEventShopPopupView final : public Engine::TemplateBound<PassEventShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<PassEventShopPopupView> Declared{"Quellmark.Ui",
                                                                                        "PassEventShopPopupView"};
    static void DescribeReferences(Engine::ReferenceList<PassEventShopPopupView>& list);

    const Engine::Handle<EventShopPanel>& Panel() const { return _panel; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

private:
    Engine::Handle<EventShopPanel> _panel;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

// One event's shop over the screen that opened it, without the tabs of the other events; an opening
// without an event closes again on the next frame.
class PassEventShopPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<PassEventShopPopupView, PassEventShopPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<PassEventShopPopupPresenter> Declared{
        "Quellmark.Ui", "PassEventShopPopupPresenter"};

    PassEventShopPopupPresenter() = default;
    PassEventShopPopupPresenter(const PassEventShopPopupPresenter& other);

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    Engine::Task<> CloseNextFrameAsync();
};

} // namespace Quellmark::Ui
