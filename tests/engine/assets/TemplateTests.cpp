/*
 * These tests write template XML and a theme into a source folder, load the templates through a
 * catalog and check either the objects built from them or the error with its file and line. A load
 * parses and checks a template, and instantiating it then builds objects, binds references and
 * wakes components; the tests fail at the one stage or the other on purpose. The catalog is
 * gathered on first use, so a test writes its sources before its first load. What is built is read
 * back from the probe, marker and view components of the test elements.
 */
#include "AssetTestSupport.h"
#include "TemplateTestElements.h"

#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Template;
using Engine::TemplateError;
using testing::HasSubstr;
using Testing::Marker;
using Testing::Probe;
using Testing::ProbeView;

constexpr std::string_view Theme = R"(<Theme>
  <Color name="gold" value="#ffc83d"/>
  <Size name="gap" value="20"/>
  <Size name="target" value="120"/>
  <Style element="Box" name="wide" size="target 40" label="from style" color="gold"/>
  <Style element="Box" name="broken" shade="dark"/>
</Theme>
)";

// Shares one catalog within a test and offers a step for each stage: Load stops at the finished
// task, Instantiate goes on to the objects.
class TemplateTest : public Testing::ContentTest
{
protected:
    TemplateTest()
    {
        Testing::RegisterTestElements();
        // The theme is written for each test, so templates can use its sizes, colours and styles
        // without a source of their own.
        Source("templates/theme.xml", Theme);
    }

    std::shared_ptr<Engine::AssetCatalog> Catalog()
    {
        // Gathering waits for the first call, so that the templates a test writes after the
        // constructor are found. The same catalog then serves the whole test, which keeps its hold
        // counts together.
        if (!_catalog)
            _catalog = Gather();
        return _catalog;
    }

    // Returns the task and not the handle, so a test can ask whether the load failed before Result
    // throws.
    Engine::Task<Engine::AssetHandle<Template>> Load(const std::string& address)
    {
        auto load = Catalog()->LoadAsync<Template>(address);
        FinishWithin(load);
        return load;
    }

    // The handle goes away with the local task on return, so the objects that come back have to
    // live without it. A failed load throws here from Result.
    Handle<SceneObject> Instantiate(const std::string& address)
    {
        auto loaded = Load(address);
        return loaded.Result()->Instantiate();
    }

private:
    std::shared_ptr<Engine::AssetCatalog> _catalog;
};

TEST_F(TemplateTest, BuildsObjectsAndBindsReferencesBeforeAnyWakes)
{
    // Theme names and plain numbers are mixed on purpose: size "gap 40.5" has to read as (20,
    // 40.5) and gap "gap" as 20. The colour ends in 80, which is an alpha of 128 out of 255.
    Source("templates/screens/Main.xml", R"(<Box view="ProbeView" name="Main" size="gap 40.5" color="#ff000080"
     label="ui.title" count="7" visible="false" gap="gap" align="center">
  <Box name="Row" active="false">
    <Marker id="confirm"/>
  </Box>
  <Box id="icon" style="wide" label="own"/>
</Box>
)");
    // The counter is static and keeps what earlier tests added, so it is set to 0 just before the
    // build it should count.
    ProbeView::Awakened = 0;
    auto root = Instantiate("screens/Main");

    EXPECT_EQ(root->Name(), "Main");
    EXPECT_TRUE(root->IsActiveInHierarchy());
    auto view = root->GetComponent<ProbeView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(ProbeView::Awakened, 1);
    EXPECT_TRUE(view->ConfirmBoundAtAwake);
    // The marker lies under a row that is switched off and still binds, so binding does not depend
    // on what is active.
    EXPECT_EQ(view->Confirm, root->FindChild("Row/confirm")->GetComponent<Marker>());
    EXPECT_FALSE(root->FindChild("Row")->IsActiveSelf());
    EXPECT_EQ(view->Icon->Name(), "icon");

    auto probe = root->GetComponent<Probe>();
    EXPECT_EQ(probe->Size, (Engine::Vector2{20, 40.5f}));
    EXPECT_EQ(probe->Tint, (Engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(probe->Label, "ui.title");
    EXPECT_EQ(probe->Count, 7);
    EXPECT_FALSE(probe->Visible);
    EXPECT_EQ(probe->Gap, 20);
    EXPECT_EQ(probe->Align, "center");

    auto styled = view->Icon->GetComponent<Probe>();
    // The style says "target 40" and the theme makes target 120. The label shows the other order:
    // the style has one too, but the element's own is taken.
    EXPECT_EQ(styled->Size, (Engine::Vector2{120, 40})) << "a style gives what the element leaves out";
    EXPECT_EQ(styled->Label, "own") << "the element's own value wins";
    EXPECT_EQ(styled->Tint, *Engine::Color::TryParse("#ffc83d"));
    EXPECT_EQ(styled->Align, "left");
}

// One row of the table below: a template's text and the error it has to give. Line counts from 1,
// and File needs to be set only where the error lies in another file than the broken template
// itself.
struct BrokenTemplate
{
    std::string Name;
    std::string Xml;
    std::string Message;
    int Line;
    std::string File = "Bad.xml";
};

class BrokenTemplateTest : public TemplateTest, public testing::WithParamInterface<BrokenTemplate>
{};

TEST_P(BrokenTemplateTest, FailsTheLoadWithFileAndLine)
{
    const auto& broken = GetParam();
    // These three serve the rows that include something. Cell has a view with values and a
    // required reference, Mark has a root that takes no width, and Loop includes the broken
    // template again, so that a row including Loop closes a circle.
    Source("templates/kit/Cell.xml", R"(<Box view="CellView"><Marker id="title"/></Box>)");
    Source("templates/kit/Loop.xml", "<Box>\n  <Include template=\"kit/Bad\"/>\n</Box>\n");
    Source("templates/kit/Mark.xml", "<Marker/>");
    Source("templates/kit/Bad.xml", broken.Xml);

    auto load = Load("kit/Bad");
    ASSERT_TRUE(load.IsFailed());
    try
    {
        // Result has to throw, and the failure after it catches a return. A catch is used here
        // rather than a matcher on the message because the file and the line are checked as well.
        load.Result();
        FAIL() << "the load did not fail";
    }
    catch (const TemplateError& error)
    {
        EXPECT_THAT(error.what(), HasSubstr(broken.Message));
        // Only the end of the path is compared, since the folder in front of it belongs to the
        // test run.
        EXPECT_THAT(error.File(), testing::EndsWith(broken.File));
        EXPECT_EQ(error.Line(), broken.Line) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenTemplateTest,
    testing::Values(
        BrokenTemplate{"UnknownElement", "<Box>\n  <Sparkle/>\n</Box>", "unknown element <Sparkle>", 2},
        BrokenTemplate{"UnknownAttribute", "<Box>\n\n  <Box shade=\"dark\"/>\n</Box>", "<Box> has no attribute 'shade'",
                       3},
        BrokenTemplate{"NumberThatDoesNotRead", "<Box gap=\"wide\"/>", "'gap' is a number or a theme size", 1},
        BrokenTemplate{"ColourThatDoesNotRead", "<Box color=\"sunset\"/>", "'color' is a colour", 1},
        BrokenTemplate{"HalfAVector", "<Box size=\"12\"/>", "'size' is two numbers", 1},
        BrokenTemplate{"BoolThatDoesNotRead", "<Box visible=\"yes\"/>", "true or false", 1},
        BrokenTemplate{"UnknownChoice", "<Box align=\"middle\"/>", "one of left, center, right", 1},
        BrokenTemplate{"MissingRequiredAttribute", "<Box>\n  <Panel/>\n</Box>", "<Panel> needs 'title'", 2},
        BrokenTemplate{"UnknownStyle", "<Box style=\"tall\"/>", "no style 'tall' for <Box>", 1},
        BrokenTemplate{"UnknownSprite", "<Box icon=\"nowhere\"/>", "names no sprite 'nowhere'", 1},
        BrokenTemplate{"ViewBelowTheRoot", "<Box>\n  <Box view=\"ProbeView\"/>\n</Box>", "only a template's root", 2},
        BrokenTemplate{"UnregisteredClass", "<Box presenter=\"Nobody\"/>", "no registered class 'Nobody'", 1},
        BrokenTemplate{"PresenterWithoutItsView", "<!-- a popup -->\n<Box presenter=\"Tests.ProbePresenter\"/>",
                       "Tests.ProbePresenter needs view=\"ProbeView\" on its root", 2},
        BrokenTemplate{"PresenterWithAnotherView",
                       "<Box presenter=\"Tests.ProbePresenter\" view=\"CellView\">\n  <Marker id=\"title\"/>\n</Box>",
                       "needs view=\"ProbeView\"", 1},
        BrokenTemplate{"KindBelowTheRoot", "<Box>\n  <Box kind=\"popup\"/>\n</Box>",
                       "only a template's root takes 'kind'", 2},
        BrokenTemplate{"MissingRequiredReference", "<Box view=\"ProbeView\">\n  <Box id=\"icon\"/>\n</Box>",
                       "ProbeView needs an element with id 'confirm'", 1},
        BrokenTemplate{"IdUsedTwice",
                       "<Box view=\"ProbeView\">\n  <Marker id=\"confirm\"/>\n  <Marker id=\"confirm\"/>\n</Box>",
                       "id 'confirm' is used twice", 3},
        BrokenTemplate{"IdThatNoClassLists",
                       "<Box view=\"ProbeView\">\n  <Marker id=\"confirm\"/>\n  <Box id=\"extra\"/>\n</Box>",
                       "id 'extra' is no reference", 3},
        BrokenTemplate{"IdWithoutAView", "<Box>\n  <Box id=\"extra\"/>\n</Box>", "the root names no view", 2},
        BrokenTemplate{"TextInAnElement", "<Box>\n  Hello\n</Box>", "texts go into attributes", 1},
        BrokenTemplate{"IncludeOfNothing", "<Box>\n  <Include template=\"kit/Missing\"/>\n</Box>",
                       "no template 'kit/Missing'", 2},
        BrokenTemplate{"IncludeThatIncludesItself", "<Box>\n  <Include template=\"kit/Loop\"/>\n</Box>",
                       "'kit/Bad' includes itself", 2, "Loop.xml"},
        BrokenTemplate{"IncludeWidthOnARootWithout", "<Box>\n  <Include template=\"kit/Mark\" width=\"40\"/>\n</Box>",
                       "<Include> has no attribute 'width': neither the root of 'kit/Mark'", 2},
        BrokenTemplate{"IncludeWidthThatDoesNotRead",
                       "<Box>\n  <Include template=\"kit/Cell\" width=\"wide\"/>\n</Box>", "'width' is a number", 2},
        BrokenTemplate{"IncludeHoldingAnIdOfTheIncludedRoot",
                       "<Box>\n  <Include template=\"kit/Cell\">\n    <Marker id=\"title\"/>\n  </Include>\n</Box>",
                       "id 'title' binds to nothing", 3},
        BrokenTemplate{"IncludeHoldingText",
                       "<Box>\n  <Include template=\"kit/Cell\">\n    Hello\n  </Include>\n</Box>",
                       "<Include> holds text", 2},
        BrokenTemplate{"IncludeValueThatNoClassTakes", "<Box>\n  <Include template=\"kit/Mark\" slot=\"2\"/>\n</Box>",
                       "<Include> has no attribute 'slot'", 2},
        BrokenTemplate{"IncludeValueThatIsNoWholeNumber",
                       "<Box>\n  <Include template=\"kit/Cell\" slot=\"2.5\"/>\n</Box>", "'slot' is a whole number", 2},
        BrokenTemplate{"NotWellFormed", "<Box>\n  <Box>\n</Box>", "", 3}),
    [](const testing::TestParamInfo<BrokenTemplate>& info) { return info.param.Name; });

TEST_F(TemplateTest, AStyleThatDoesNotFitItsElementFailsAtTheThemesLine)
{
    Source("templates/Styled.xml", R"(<Box style="broken"/>)");
    auto load = Load("Styled");
    ASSERT_TRUE(load.IsFailed());
    // The message has to name the theme's file and line, where the fault can be mended, and not
    // the template that used the style.
    EXPECT_THAT([&] { load.Result(); },
                testing::ThrowsMessage<TemplateError>(AllOf(HasSubstr("theme.xml:6:"), HasSubstr("'shade'"))));
}

TEST_F(TemplateTest, AnIncludedTemplateKeepsItsOwnReferences)
{
    // Both copies of the cell hold the id "title". That is no repeated id, because each include
    // binds its ids within itself.
    Source("templates/kit/Cell.xml", R"(<Box view="CellView" label="cell"><Marker id="title"/></Box>)");
    Source("templates/Screen.xml", R"(<Box view="ProbeView">
  <Marker id="confirm"/>
  <Include template="kit/Cell" id="cell" name="FirstCell"/>
  <Include template="kit/Cell" active="false" width="470"/>
</Box>
)");
    auto root = Instantiate("Screen");

    auto view = root->GetComponent<ProbeView>();
    auto first = root->FindChild("FirstCell");
    ASSERT_TRUE(first);
    // The id on the include goes to the root of what it puts in, so the outer view finds the
    // CellView there.
    EXPECT_EQ(view->Cell, first->GetComponent<Testing::CellView>());
    EXPECT_EQ(first->GetComponent<Testing::CellView>()->Title, first->FindChild("title")->GetComponent<Marker>());
    EXPECT_EQ(first->GetComponent<Probe>()->Label, "cell");
    // The second include has no name to look for, so it is taken by position: the marker is child
    // 0, FirstCell is 1 and this one is 2.
    auto second = root->Child(2);
    EXPECT_FALSE(second->IsActiveSelf());
    EXPECT_EQ(second->GetComponent<Probe>()->Width, 470) << "an include may widen the template it puts in";
    // Both copies come from one template, so a width of 470 here would mean that the second
    // include had written into the shared template.
    EXPECT_EQ(first->GetComponent<Probe>()->Width, 0) << "the template itself is left as it is";
    EXPECT_EQ(second->GetComponent<Testing::CellView>()->Title, second->FindChild("title")->GetComponent<Marker>());
}

// A bar of the kit is laid out once and filled by each screen with buttons that the screen's own view
// holds by id.
TEST_F(TemplateTest, AnIncludeSetsItsRootsAttributesAndHoldsChildrenThatBindToTheIncludingTemplate)
{
    // The gap of 16 is the template's own value. One include replaces it with 10 and the one named
    // Plain leaves it, so both results can be compared in one screen.
    Source("templates/kit/Bar.xml", R"(<Box view="CellView" gap="16" label="bar"><Marker id="title"/></Box>)");
    // The marker "confirm" stands inside the include but belongs to the ProbeView of this screen.
    // The inner include tests the same rule one level deeper.
    Source("templates/Screen.xml", R"(<Box view="ProbeView">
  <Include template="kit/Bar" id="cell" gap="10">
    <Marker id="confirm" name="Held"/>
    <Include template="kit/Bar" name="Inner"/>
  </Include>
  <Include template="kit/Bar" name="Plain"/>
</Box>
)");
    auto root = Instantiate("Screen");

    auto bar = root->Child(0);
    EXPECT_EQ(bar->GetComponent<Probe>()->Gap, 10) << "the include sets an attribute of the root's element";
    EXPECT_EQ(bar->GetComponent<Probe>()->Label, "bar") << "and leaves the others as the template has them";
    EXPECT_EQ(root->FindChild("Plain")->GetComponent<Probe>()->Gap, 16);
    // The three are the template's own title and then the two elements that the include holds, in
    // the order written.
    ASSERT_EQ(bar->ChildCount(), 3u);
    EXPECT_EQ(bar->Child(0)->Id(), "title") << "the root's own children come first";
    EXPECT_EQ(bar->Child(1)->Name(), "Held");
    EXPECT_EQ(bar->Child(2)->Name(), "Inner");

    auto view = root->GetComponent<ProbeView>();
    EXPECT_EQ(view->Confirm, bar->Child(1)->GetComponent<Marker>()) << "what an include holds is its includer's";
    EXPECT_EQ(view->Cell, bar->GetComponent<Testing::CellView>());
    EXPECT_EQ(bar->GetComponent<Testing::CellView>()->Title, bar->Child(0)->GetComponent<Marker>());
    // The inner bar lies within the outer one and still takes its own title, so neither view
    // reaches into the other.
    auto inner = bar->Child(2);
    EXPECT_EQ(inner->GetComponent<Testing::CellView>()->Title, inner->Child(0)->GetComponent<Marker>());
}

TEST_F(TemplateTest, AClassTakesItsValuesFromItsRootOrAnIncludeBeforeItWakes)
{
    // The slot stands before the view on the root, so the value has to be taken even though its
    // class is named only afterwards.
    Source("templates/kit/Cell.xml", R"(<Box slot="3" view="CellView"><Marker id="title"/></Box>)");
    Source("templates/Screen.xml", R"(<Box>
  <Include template="kit/Cell" name="Own"/>
  <Include template="kit/Cell" name="Given" slot="7" caption="Strike 2"/>
  <Include template="kit/Cell" name="Blank" caption=""/>
</Box>
)");
    auto root = Instantiate("Screen");
    auto own = root->FindChild("Own")->GetComponent<Testing::CellView>();
    auto given = root->FindChild("Given")->GetComponent<Testing::CellView>();
    auto blank = root->FindChild("Blank")->GetComponent<Testing::CellView>();
    EXPECT_EQ(own->Slot, 3);
    EXPECT_EQ(given->Slot, 7) << "an include gives each copy of the template its own value";
    // Awake copied the value, so a 7 here shows that it was set before the component woke and not
    // just by the end of the build.
    EXPECT_EQ(given->SlotAtAwake, 7);
    // A clone is made from the object and not from the template, so the include's 7 has to be
    // carried over as the member's value; reading the template again would give 3.
    EXPECT_EQ(SceneObject::Clone(given->OwnerHandle())->GetComponent<Testing::CellView>()->Slot, 7);
    // A text value is taken as written; without its attribute the member keeps its default.
    EXPECT_EQ(own->Caption, "none");
    EXPECT_EQ(given->Caption, "Strike 2");
    EXPECT_EQ(given->CaptionAtAwake, "Strike 2");
    EXPECT_EQ(blank->Caption, "");
    // This include gives no slot, so the 3 from the template's root remains.
    EXPECT_EQ(blank->Slot, 3);
    EXPECT_EQ(SceneObject::Clone(given->OwnerHandle())->GetComponent<Testing::CellView>()->Caption, "Strike 2");
}

TEST_F(TemplateTest, CloningRemapsReferencesIntoTheCopy)
{
    Source("templates/Screen.xml", R"(<Box view="ProbeView"><Marker id="confirm"/><Box id="icon"/></Box>)");
    auto original = Instantiate("Screen");
    auto copy = SceneObject::Clone(original);

    auto view = copy->GetComponent<ProbeView>();
    // The copy's reference has to point to the copy's own marker. A plain copy of the member would
    // still point into the original.
    EXPECT_EQ(view->Confirm, copy->FindChild("confirm")->GetComponent<Marker>());
    EXPECT_EQ(view->Icon, copy->FindChild("icon"));
    // Remapping must not touch the source, whose reference stays on its own child.
    EXPECT_EQ(original->GetComponent<ProbeView>()->Confirm, original->FindChild("confirm")->GetComponent<Marker>());
}

TEST_F(TemplateTest, ObjectsKeepTheirIdsApartFromTheirNamesAndCopiesKeepThem)
{
    Source("templates/Screen.xml",
           R"(<Box view="ProbeView"><Marker id="confirm" name="Ok"/><Box id="icon"/><Box name="Plain"/></Box>)");
    auto original = Instantiate("Screen");
    // FindChild goes by name. An element with an id and no name takes the id as its name, as
    // "icon" does, while "Ok" shows the two kept apart.
    EXPECT_EQ(original->FindChild("Ok")->Id(), "confirm");
    EXPECT_EQ(original->FindChild("icon")->Id(), "icon");
    EXPECT_EQ(original->FindChild("Plain")->Id(), "");
    auto copy = SceneObject::Clone(original);
    EXPECT_EQ(copy->FindChild("Ok")->Id(), "confirm");
}

TEST_F(TemplateTest, AReferenceToTheWrongElementFailsTheBuildAndLeavesNothing)
{
    // The id is present, so the load succeeds, but the element is a Box without the Marker that
    // the view expects. That comes out only when the objects are built.
    Source("templates/Screen.xml", "<Box view=\"ProbeView\">\n  <Box id=\"confirm\"/>\n</Box>\n");
    auto loaded = Load("Screen");
    ProbeView::Awakened = 0;
    // The roots are counted before the attempt, so the later comparison holds whatever else the
    // scene contains.
    const auto roots = Scenes().BootScene().RootCount();

    EXPECT_THAT([&] { loaded.Result()->Instantiate(); },
                testing::ThrowsMessage<TemplateError>(AllOf(HasSubstr("Screen.xml:2:"), HasSubstr("ProbeView"))));
    // A frame passes before the checks, so that objects still waiting to be removed are gone and a
    // component left behind would have had its chance to wake.
    Frames(1);
    EXPECT_EQ(Scenes().BootScene().RootCount(), roots);
    EXPECT_EQ(ProbeView::Awakened, 0);
}

TEST_F(TemplateTest, InstancesHoldTheirTemplateUntilReleasedOrDestroyed)
{
    Source("templates/Screen.xml", R"(<Box active="false"/>)");
    // Kept in a local because the counts are read several times, and instances made through the
    // catalog are tied to its holds.
    auto catalog = Catalog();
    auto parent = SceneObject::Create("Parent");

    auto first = catalog->InstantiateAsync("Screen", parent);
    auto second = catalog->InstantiateAsync("Screen", parent);
    // Only the first is waited for. Both ask for the same template, and the check below relies on
    // the second being done by then as well.
    FinishWithin(first);
    ASSERT_TRUE(first.Result() && second.Result());
    EXPECT_EQ(first.Result()->Parent(), parent);
    EXPECT_FALSE(first.Result()->IsActiveSelf()) << "the root keeps its own active flag";
    // The test has no handle to the template, so both holds belong to the instances, one each.
    EXPECT_EQ(catalog->HoldCount("Screen"), 2);

    EXPECT_TRUE(catalog->ReleaseInstance(first.Result()));
    EXPECT_EQ(catalog->HoldCount("Screen"), 1);
    // Destroying an instance gives its hold back too, without a call to the catalog, but the count
    // is read only after a frame has passed.
    second.Result()->Destroy();
    Frames(1);
    EXPECT_EQ(catalog->HoldCount("Screen"), 0);
    EXPECT_FALSE(catalog->IsLoaded("Screen"));
    // The parent was not made by the catalog, so the call returns false.
    EXPECT_FALSE(catalog->ReleaseInstance(parent));

    // An address that no template has is no failure: the task has already succeeded, before any
    // frame, and its result is empty.
    auto unknown = catalog->InstantiateAsync("Nowhere", parent, false, std::nullopt);
    ASSERT_TRUE(unknown.IsSucceeded());
    EXPECT_FALSE(unknown.Result());
}

} // namespace

namespace {

using Engine::AttributeKind;

// A <Plain> whose extension adds a marker after the element's own factory has run, when asked to.
void BuildPlain(Engine::ElementContext& context)
{
    context.Object().AddComponent<Probe>()->Label = "own";
}

// Relies on the probe that the element's own factory added, so it works only when run after it.
// The appended text makes that order visible: "own+extended".
void ExtendPlain(Engine::ElementContext& context)
{
    auto probe = context.Object().GetComponent<Probe>();
    probe->Label += "+extended";
    // Without the attribute this reads as false, so a bare element gets no marker.
    if (context.Bool("marked"))
        context.Object().AddComponent<Marker>();
}

// The registry outlasts a single test, and extending an element twice with the same attribute
// throws, so registration is kept to one run per process.
void RegisterPlainOnce()
{
    static const bool registered = [] {
        Engine::TemplateElements::Register("Plain", &BuildPlain);
        Engine::TemplateElements::Extend("Plain", &ExtendPlain, {{"marked", AttributeKind::Bool}});
        return true;
    }();
    (void)registered;
}

TEST_F(TemplateTest, AnExtensionRunsAfterTheElementsOwnFactoryAndAddsItsAttributes)
{
    RegisterPlainOnce();
    Source("templates/screens/Plain.xml", R"(<Box name="Root">
  <Plain name="Bare"/>
  <Plain name="Marked" marked="true"/>
</Box>
)");
    // One element leaves the attribute out and one sets it. The extension runs for both, and only
    // the second gets the marker.
    auto root = Instantiate("screens/Plain");
    EXPECT_EQ(root->FindChild("Bare")->GetComponent<Probe>()->Label, "own+extended");
    EXPECT_FALSE(root->FindChild("Bare")->GetComponent<Marker>());
    EXPECT_TRUE(root->FindChild("Marked")->GetComponent<Marker>());

    // An element has to be registered before it can be extended.
    EXPECT_THROW(Engine::TemplateElements::Extend("Nowhere", &ExtendPlain), Engine::KeyNotFoundError);
    // An extension may not repeat an attribute the element already has, here the one its first
    // extension added.
    EXPECT_THROW(Engine::TemplateElements::Extend("Plain", &ExtendPlain, {{"marked", AttributeKind::Bool}}),
                 Engine::ArgumentError);
    // The name "id" is refused as well, though neither the registration nor the extension of this
    // element declares it.
    EXPECT_THROW(Engine::TemplateElements::Extend("Plain", &ExtendPlain, {{"id", AttributeKind::Text}}),
                 Engine::ArgumentError);
}

} // namespace
