/*
 * Supplies the presenters, template elements and fixture that the UI framework tests share. The
 * elements turn a template file into a popup with a canvas, optional delays, a caption and a
 * button; the presenters note their hooks in a journal and throw or close themselves when a test
 * sets a flag. The fixture registers the types, points the journal at its own list and builds the
 * catalog, so its constructor must run before a service is made.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/assets/TemplateElements.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/PresenterTypes.h"
#include "framework/ui/TimeDelayFeature.h"
#include "framework/ui/UiConfigs.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Testing {

using Engine::AttributeKind;

void PlainPresenter::OnOpened()
{
    // Noted before the flags act, so the journal shows the call even when it throws; a throw also
    // skips the close.
    Note("Plain.OnOpened");
    if (ThrowInOpened)
        throw std::runtime_error("no rows for the screen");
    if (CloseInOpened)
        Close(DestroyInOpened);
}

void TestPopupPresenter::DescribeReferences(Engine::ReferenceList<TestPopupPresenter>& list)
{
    list.Required("titleText", &TestPopupPresenter::_titleText);
    list.Required("closeButton", &TestPopupPresenter::_closeButton);
}

void TestPopupPresenter::OnInitialized()
{
    // Added here and not in OnOpened, where a reopen would add another listener and one click
    // would ask for the close more than once.
    _closeButton->AddListener(Engine::Callback<void()>(this, &TestPopupPresenter::OnCloseClicked));
}

void TestPopupPresenter::OnSetData()
{
    ++SetDataCount;
    _titleText->Text = Data().Title;
    Note("Popup.OnSetData:" + Data().Title);
    // A popup whose row is missing closes itself before it was ever shown.
    if (Data().CloseWhileSet)
        Close(true);
}

void TestPopupPresenter::OnCloseClicked()
{
    Close(true);
    // The click goes on after the presenter asked for its own end.
    _titleText->Text = "closed";
}

namespace {

void BuildPopup(Engine::ElementContext& context)
{
    context.Object().AddComponent<Engine::Ui::Canvas>();
    const float openDelay = context.Number("open-delay");
    const float closeDelay = context.Number("close-delay");
    if (openDelay > 0 || closeDelay > 0)
    {
        auto feature = context.Object().AddComponent<Tavrik::UiService::TimeDelayFeature>();
        feature->SetOpenDelayInSeconds(openDelay);
        feature->SetCloseDelayInSeconds(closeDelay);
    }
}

void BuildCaption(Engine::ElementContext& context)
{
    context.Object().AddComponent<Caption>();
}

void BuildTap(Engine::ElementContext& context)
{
    context.Object().AddComponent<Engine::Ui::Button>();
}

std::filesystem::path TemplateFolder()
{
    // Without the variable the path starts at the working directory. The null check is needed
    // because a path can't be built from a null pointer.
    const char* root = std::getenv("QUELLMARK_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests/framework/ui/templates";
}

} // namespace

void RegisterTestPresenters()
{
    // The fixture calls this for each test, but the static makes the registration happen once per
    // process.
    static const bool registered = [] {
        Engine::TemplateElements::Register(
            "Popup", &BuildPopup, {{"open-delay", AttributeKind::Number}, {"close-delay", AttributeKind::Number}});
        Engine::TemplateElements::Register("Caption", &BuildCaption);
        Engine::TemplateElements::Register("Tap", &BuildTap);
        Tavrik::UiService::PresenterTypes::Register<PlainPresenter>();
        Tavrik::UiService::PresenterTypes::Register<OtherPresenter>();
        Tavrik::UiService::PresenterTypes::Register<TestPopupPresenter>();
        return true;
    }();
    (void)registered;
}

// The sink captures `this`, so the log must stay where it was made. Lines are copied, as a view
// need not outlast the call.
WarningLog::WarningLog()
    : _sink([this](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning)
            _lines.emplace_back(line);
    })
{}

int WarningLog::Count(const std::string& fragment) const
{
    int count = 0;
    for (const auto& line : _lines)
        if (line.find(fragment) != std::string::npos)
            ++count;
    return count;
}

UiServiceTest::UiServiceTest()
{
    RegisterTestPresenters();
    JournalPresenterBase::Journal = &_journal;
    Engine::AssetEntry popup;
    popup.Address = "TestPopup";
    popup.Kind = Engine::AssetKind::Template;
    popup.File = TemplateFolder() / "TestPopup.xml";
    _catalog = Engine::AssetCatalog::FromEntries({popup}, TemplateFolder());
}

UiServiceTest::~UiServiceTest()
{
    // Derived destructors have run by now, so hooks called while they disposed of their services
    // still had a journal. The pointer must be cleared before the list it points to is gone.
    JournalPresenterBase::Journal = nullptr;
}

std::vector<std::string> UiServiceTest::TakeJournal()
{
    // Hands over the entries and leaves the list empty, so a test sees what was noted since its
    // last call.
    return std::exchange(_journal, {});
}

Tavrik::UiService::UiConfigs UiServiceTest::ConfigsOf(std::vector<Tavrik::UiService::UiConfig> configs)
{
    Tavrik::UiService::UiConfigs asset;
    asset.SetConfigs(configs);
    return asset;
}

} // namespace Testing
