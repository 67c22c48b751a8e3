/*
 * Checks how long a presenter's bindings to buttons, messages and an observable field last. A
 * small presenter binds some sources at initialisation and others at each open, and counts what
 * reaches it. The fixture hands it a broker and a field through static members, builds an inactive
 * template object in code and opens it through a service. The tests fire the sources before and
 * after closes and read the counters to see which bindings are still there.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/data/ObservableField.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/ui/PrefabRegistryUiAssetLoader.h"
#include "framework/ui/PresenterTypes.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/ViewPresenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Tavrik::Services::TypeKey;

struct PingMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PingMessage> Declared{"Testing", "PingMessage"};
};

struct LifeMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<LifeMessage> Declared{"Testing", "LifeMessage"};
};

class BoundView final : public Engine::Component
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BoundView> Declared{"Testing", "BoundView"};
    Handle<Engine::Ui::Button> OpenButton;
    Handle<Engine::Ui::Button> LifeButton;
};

// Binds one of each while open, and a button and a message for its life at initialisation; it writes
// no OnClosed.
class BindingPresenter final : public Tavrik::UiService::ViewPresenter<BoundView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BindingPresenter> Declared{"Testing", "BindingPresenter"};

    // The service makes the presenter from a template, so a test can't pass it anything directly.
    // Broker and Field must be set before the first open; OnOpened dereferences Field without a
    // check.
    static inline std::shared_ptr<Tavrik::Services::IMessageBrokerService> Broker;
    static inline Tavrik::DataExtensions::ObservableField<int>* Field = nullptr;
    // Runs in OnClosed, as the notice popup opens its next notice there.
    static inline std::function<void()> WhenClosed;

    // Nothing resets the counters, so they add up over closes and reopens of the same presenter.
    int OpenClicks = 0;
    int LifeClicks = 0;
    int Pings = 0;
    int LifePings = 0;
    int Changes = 0;

protected:
    void OnInitialized() override
    {
        Bind(View().LifeButton, {this, [this] { ++LifeClicks; }});
        Subscribe<LifeMessage>(Broker, {this, [this](const LifeMessage&) { ++LifePings; }});
    }
    void OnOpened() override
    {
        Bind(View().OpenButton, {this, [this] { ++OpenClicks; }});
        Subscribe<PingMessage>(Broker, {this, [this](const PingMessage&) { ++Pings; }});
        Observe(*Field, {this, [this](const int&, const int&) { ++Changes; }});
    }
    void OnClosed() override
    {
        // WhenClosed is emptied before it is called, so it runs for one close: another close, even
        // one made inside the call, finds it empty.
        if (auto whenClosed = std::exchange(WhenClosed, {}))
            whenClosed();
    }
};

class PresenterBindingTest : public Testing::UiServiceTest
{
protected:
    PresenterBindingTest()
    {
        static const bool registered = [] {
            Tavrik::UiService::PresenterTypes::Register<BindingPresenter>();
            return true;
        }();
        (void)registered;
        BindingPresenter::Broker = _broker;
        BindingPresenter::Field = &_field;

        auto prefab = SceneObject::Create("BindingPrefab");
        prefab->SetActive(false);
        prefab->AddComponent<Engine::Ui::Canvas>();
        auto view = prefab->AddComponent<BoundView>();
        view->OpenButton = SceneObject::Create("Open", prefab)->AddComponent<Engine::Ui::Button>();
        view->LifeButton = SceneObject::Create("Life", prefab)->AddComponent<Engine::Ui::Button>();
        prefab->AddComponent<BindingPresenter>();
        auto loader = std::make_unique<Tavrik::UiService::PrefabRegistryUiAssetLoader>();
        loader->RegisterPrefab("ui/Binding", prefab);
        _service = std::make_unique<Tavrik::UiService::UiService>(std::move(loader));
        _service->Init(ConfigsOf({{"ui/Binding", 5, TypeKey::Of<BindingPresenter>()}}));
    }
    ~PresenterBindingTest() override
    {
        // Dispose comes first, while the broker and the field that the presenter uses are still
        // set. Field points into this fixture, so it must be cleared before the fixture is gone.
        _service->Dispose();
        BindingPresenter::Broker.reset();
        BindingPresenter::Field = nullptr;
    }

    Handle<BindingPresenter> Open()
    {
        auto open = _service->OpenUiAsync<BindingPresenter>();
        EXPECT_TRUE(open.IsSucceeded());
        return open.Result();
    }

    static BoundView& ViewOf(BindingPresenter& presenter) { return *presenter.Owner().GetComponent<BoundView>(); }

    void Everything(BindingPresenter& presenter)
    {
        ViewOf(presenter).OpenButton->Click();
        ViewOf(presenter).LifeButton->Click();
        _broker->Publish(PingMessage{});
        _broker->Publish(LifeMessage{});
        // Adding one gives the observer a real change on each call: 0 to 1, then 1 to 2.
        _field.SetValue(_field.Value() + 1);
    }

    std::shared_ptr<Tavrik::Services::MessageBrokerService> _broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    Tavrik::DataExtensions::ObservableField<int> _field{0};
    std::unique_ptr<Tavrik::UiService::UiService> _service;
};

TEST_F(PresenterBindingTest, BindingsMadeWhileOpenEndWithTheCloseAndThoseOfItsLifeStay)
{
    auto presenter = Open();
    Everything(*presenter);
    EXPECT_EQ(presenter->OpenClicks, 1);
    EXPECT_EQ(presenter->Pings, 1);
    EXPECT_EQ(presenter->Changes, 1);

    _service->CloseUi<BindingPresenter>();
    Everything(*presenter);
    EXPECT_EQ(presenter->OpenClicks, 1) << "the close unbound the button";
    EXPECT_EQ(presenter->Pings, 1) << "and the message";
    EXPECT_EQ(presenter->Changes, 1) << "and the field";
    EXPECT_EQ(presenter->LifeClicks, 2) << "what initialisation bound lasts";
    EXPECT_EQ(presenter->LifePings, 2);

    // Opened again, each is bound once more, not twice.
    Open();
    // In this third round the counters of the bindings made while open go from 1 to 2. A binding
    // left over from the first open would bring them to 3.
    Everything(*presenter);
    EXPECT_EQ(presenter->OpenClicks, 2);
    EXPECT_EQ(presenter->Pings, 2);
    EXPECT_EQ(presenter->Changes, 2);
    EXPECT_EQ(ViewOf(*presenter).OpenButton->ListenerCount(), 1u);
}

TEST_F(PresenterBindingTest, AnOpenFromInsideTheCloseKeepsWhatItBinds)
{
    auto presenter = Open();
    // The reopen runs inside OnClosed, so OnOpened binds again while the close is still under way.
    // The close may release just the bindings of the open it ends: dropping the new ones too would
    // leave the counters at 0, and keeping the old ones would make them 2.
    BindingPresenter::WhenClosed = [this] { Open(); };
    _service->CloseUi<BindingPresenter>();
    ASSERT_TRUE(presenter->IsOpen());
    Everything(*presenter);
    EXPECT_EQ(presenter->OpenClicks, 1) << "the new open's button is bound";
    EXPECT_EQ(presenter->Pings, 1);
    EXPECT_EQ(ViewOf(*presenter).OpenButton->ListenerCount(), 1u);
}

TEST_F(PresenterBindingTest, AnUnloadedPresenterLeavesNoSubscriptionBehind)
{
    Open();
    _service->CloseUi<BindingPresenter>(true);
    // The frame lets the destroyed presenter really go, so a callback still registered would now
    // run against an object that no longer exists.
    Frames(1);
    EXPECT_NO_THROW(_broker->Publish(PingMessage{}));
    EXPECT_NO_THROW(_broker->Publish(LifeMessage{}));
    EXPECT_NO_THROW(_field.SetValue(3));
}

} // namespace
