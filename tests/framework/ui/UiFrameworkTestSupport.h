#pragma once

#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/UiPresenter.h"
#include "framework/ui/UiService.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// Text that a template's <Caption> holds.
class Caption final : public Engine::Component
{
public:
    std::string Text;
};

struct PopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<PopupData> Declared{"Testing", "PopupData"};
    std::string Title;
    bool CloseWhileSet = false;
};

struct OtherData
{
    static constexpr Tavrik::Services::TypeDeclaration<OtherData> Declared{"Testing", "OtherData"};
    int Value = 0;
};

// Writes each hook it hears as "label.Hook" into the shared journal.
class JournalPresenterBase
{
public:
    static inline std::vector<std::string>* Journal = nullptr;

protected:
    static void Note(std::string line)
    {
        if (Journal)
            Journal->push_back(std::move(line));
    }
};

// A screen without data that can be asked to close itself, or to fail, in OnOpened.
class PlainPresenter : public Tavrik::UiService::UiPresenter<>, protected JournalPresenterBase
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<PlainPresenter> Declared{"Testing", "PlainPresenter"};

    bool CloseInOpened = false;
    bool DestroyInOpened = false;
    bool ThrowInOpened = false;
    void CloseSelf(bool destroy) { Close(destroy); }

protected:
    void OnInitialized() override { Note("Plain.OnInitialized"); }
    void OnOpened() override;
    void OnClosed() override { Note("Plain.OnClosed"); }
    void OnOpenTransitionCompleted() override { Note("Plain.OnOpenTransitionCompleted"); }
    void OnCloseTransitionCompleted() override { Note("Plain.OnCloseTransitionCompleted"); }
};

// A second class, for instances under other addresses and for a class that takes no data.
class OtherPresenter final : public Tavrik::UiService::UiPresenter<>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<OtherPresenter> Declared{"Testing", "OtherPresenter"};
};

// The popup of the test template: it shows its title and closes itself, for good, from its button.
class TestPopupPresenter final
    : public Engine::TemplateBound<TestPopupPresenter, Tavrik::UiService::UiPresenter<PopupData>>,
      protected JournalPresenterBase
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<TestPopupPresenter> Declared{"Testing", "TestPopupPresenter"};
    static void DescribeReferences(Engine::ReferenceList<TestPopupPresenter>& list);

    const Engine::Handle<Caption>& Title() const { return _titleText; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    int SetDataCount = 0;

protected:
    void OnInitialized() override;
    void OnSetData() override;
    void OnOpened() override { Note("Popup.OnOpened:" + _titleText->Text); }
    void OnClosed() override { Note("Popup.OnClosed"); }

private:
    void OnCloseClicked();

    Engine::Handle<Caption> _titleText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

// Registers the test presenters, <Popup>, <Caption> and <Tap>, once per test binary.
void RegisterTestPresenters();

// Keeps the warning lines written while it lives.
class WarningLog final
{
public:
    WarningLog();
    int Count(const std::string& fragment) const;
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    Engine::ScopedLogSink _sink;
};

// A scene on virtual time with the test templates in a catalog, and a journal for the presenters.
class UiServiceTest : public ContentTest
{
protected:
    UiServiceTest();
    ~UiServiceTest() override;

    std::shared_ptr<Engine::AssetCatalog> Catalog() const { return _catalog; }
    std::vector<std::string> TakeJournal();
    static Tavrik::UiService::UiConfigs ConfigsOf(std::vector<Tavrik::UiService::UiConfig> configs);

    Engine::Ui::UiSystem& Ui() { return _ui; }

private:
    Engine::Ui::UiSystem _ui;
    std::shared_ptr<Engine::AssetCatalog> _catalog;
    std::vector<std::string> _journal;
};

} // namespace Testing
