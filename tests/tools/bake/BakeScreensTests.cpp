/*
 * Tests the way from screen templates to the rows of the UI table. The first tests call
 * Bake::ReadScreenRow and Bake::LayerOf on small XML texts. The fixture tests go the whole way:
 * Write lays templates in a temporary folder, and Gather bakes each one to a file of its own,
 * gathers those files and parses the resulting table, which RowsByAddress turns into a map. For
 * the real content, RootTag and Attribute read the templates a second time by plain text search,
 * so two separate readings are compared.
 */
#include "bake/BakeScreens.h"
#include "engine/core/Error.h"
#include "framework/ui/OpenedUnder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// With the variable unset, getenv returns null and the working directory stands in, so the real
// content is then looked for there.
fs::path SourceFolder()
{
    const char* root = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(root ? root : ".");
}

// A file that cannot be opened gives an empty text and no error; the JSON parse in Gather then
// throws on it.
std::string ReadFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(BakeScreensTest, AKindAndItsStackGiveTheLayer)
{
    const auto row = Bake::ReadScreenRow(
        R"(<Popup kind="popup" stack="1" presenter="Quellmark.Ui.StageInfoPopupPresenter" view="StageInfoPopupView"/>)",
        "templates/lobby/StageInfoPopup.xml", "lobby/StageInfoPopup");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Address, "lobby/StageInfoPopup");
    EXPECT_EQ(row->Layer, 11);
    EXPECT_EQ(row->UiType, "Quellmark.Ui.StageInfoPopupPresenter");

    // LayerOf answers nullopt for two reasons: a stack deeper than the kind has, as retry at 1,
    // and an unknown kind, as window.
    EXPECT_EQ(Bake::LayerOf("screen", 0), 0);
    EXPECT_EQ(Bake::LayerOf("menu", 2), 75);
    EXPECT_EQ(Bake::LayerOf("retry", 0), 500);
    EXPECT_EQ(Bake::LayerOf("retry", 1), std::nullopt);
    EXPECT_EQ(Bake::LayerOf("window", 0), std::nullopt);
}

// The UI service and the playtest tell from a screen's layer whether it comes by itself over everything,
// and so may lie over what opens after it: exactly the kinds that nothing opens from.
TEST(BakeScreensTest, TheKindsThatComeOverEverythingAreThoseThatNothingOpensFrom)
{
    const std::map<std::string, bool> kinds{
        {"screen", false}, {"popup", false},   {"banner", true},  {"toast", true},    {"overlay", false},
        {"result", false}, {"menu", false},    {"prompt", false}, {"notice", false},  {"reward", false},
        {"sheet", false},  {"message", false}, {"signin", false}, {"tooltip", false}, {"tutorial", true},
        {"spinner", true}, {"store", true},    {"retry", true},
    };
    // The condition tests the optional and not the number in it, so layer 0 of a plain screen
    // still runs the body. The loop ends at the first stack without a layer.
    for (const auto& [kind, overEverything] : kinds)
        for (int stack = 0; const auto layer = Bake::LayerOf(kind, stack); ++stack)
            EXPECT_EQ(Tavrik::UiService::ComesOverEverything(*layer), overEverything) << kind << " stack " << stack;
}

TEST(BakeScreensTest, ATemplateWithoutAKindIsNoScreen)
{
    // A part that another screen includes, with a presenter of its own, and a plain cell.
    EXPECT_FALSE(Bake::ReadScreenRow(R"(<Group presenter="MainTabPresenter" view="MainTabView"/>)", "MainTab.xml",
                                     "lobby/MainTab"));
    EXPECT_FALSE(Bake::ReadScreenRow("<Group/>", "Cell.xml", "kit/Cell"));
}

TEST(BakeScreensTest, AScreenThatDoesNotDeclareItselfWholeFailsWithFileAndLine)
{
    const std::vector<std::tuple<std::string, std::string>> cases{
        {"<!-- a screen -->\n<Popup kind=\"popup\" view=\"V\"/>", "Bad.xml:2: kind=\"popup\" declares a screen"},
        {"<Popup kind=\"window\" presenter=\"Quellmark.P\"/>", "Bad.xml:1: kind=\"window\" is none of screen, popup"},
        {"<Popup kind=\"popup\" presenter=\"StageInfoPopupPresenter\"/>", "by its full declared name"},
        {"<Popup kind=\"popup\" stack=\"5\" presenter=\"Quellmark.P\"/>", "a popup stacks 4 deep at most"},
        {"<Popup kind=\"popup\" stack=\"0\" presenter=\"Quellmark.P\"/>", "stack=\"0\" is no count"},
        {"<Popup kind=\"popup\" stack=\"top\" presenter=\"Quellmark.P\"/>", "stack=\"top\" is no count"},
        {"<Popup stack=\"1\" presenter=\"Quellmark.P\"/>", "the root names no kind="},
        {"<Popup kind=\"popup\"", "Bad.xml:1:"},
    };
    for (const auto& [xml, message] : cases)
        EXPECT_THAT([&] { Bake::ReadScreenRow(xml, "Bad.xml", "Bad"); },
                    testing::ThrowsMessage<Engine::FormatError>(HasSubstr(message)))
            << xml;
}

class GatherScreensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _root = fs::temp_directory_path() / ("quellmark-screens-" + std::to_string(std::random_device{}()));
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    // Bakes every template under `content` as the kind does and gathers the rows.
    nlohmann::json Gather(const fs::path& content)
    {
        const auto kind = Bake::ScreensKind();
        std::vector<std::string> sources;
        for (const auto& item : fs::recursive_directory_iterator(content / "templates"))
            if (item.is_regular_file() && item.path().extension() == ".xml")
                sources.push_back(item.path().lexically_relative(content).generic_string());
        // Directory iteration has no set order. Sorting makes runs repeatable, and the duplicate
        // test expects a/One to be named before b/Two.
        std::sort(sources.begin(), sources.end());
        std::vector<fs::path> outputs;
        for (const auto& source : sources)
        {
            // The output mirrors the source's path under _root, so even when `content` is the real
            // folder the bake writes to the temporary one.
            const fs::path output = _root / fs::path(source).replace_extension(kind.OutputExtension);
            fs::create_directories(output.parent_path());
            kind.Bake(ReadFile(content / source), source, output);
            outputs.push_back(output);
        }
        // Gather is handed paths and not rows, so the outputs must be on disk first. Exceptions
        // pass through to the caller, as the duplicate test needs.
        kind.Gather(outputs, _root);
        return nlohmann::json::parse(ReadFile(_root / "configs/UiConfigs.json"));
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        fs::create_directories((_root / "content" / relative).parent_path());
        std::ofstream(_root / "content" / relative) << text;
    }

    fs::path _root;
};

// The defaulted comparison lets whole maps be compared, so a missing, surplus or altered row fails
// one EXPECT_EQ.
struct Row
{
    std::string UiType;
    int Layer = 0;
    bool operator==(const Row&) const = default;
};

std::map<std::string, Row> RowsByAddress(const nlohmann::json& table)
{
    std::map<std::string, Row> rows;
    for (const auto& row : table.at("_configs"))
        rows[row.at("Address").get<std::string>()] = {row.at("UiType").get<std::string>(), row.at("Layer").get<int>()};
    return rows;
}

// A template's root start tag, past a declaration and comments; "" for a file without one.
std::string RootTag(const std::string& xml)
{
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string::npos)
    {
        // Comments and declarations are skipped whole, so a tag inside a comment is not taken for
        // the root. With the shop template below, `at` goes from 0 to 19, where the declaration's
        // ?> stands, and the next search stops at the comment at 22.
        if (xml.compare(at, 4, "<!--") == 0)
            at = xml.find("-->", at);
        else if (xml.compare(at, 2, "<?") == 0)
            at = xml.find("?>", at);
        else
            return xml.substr(at, xml.find('>', at) - at);
        if (at == std::string::npos)
            break;
    }
    return {};
}

std::string Attribute(const std::string& tag, const std::string& name)
{
    std::smatch match;
    // The whitespace in front keeps a name from matching the tail of a longer one: stack is not
    // found in backstack="2".
    const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
    return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

TEST_F(GatherScreensTest, EveryTemplateThatNamesAKindGetsTheRowItsPathKindAndStackGive)
{
    Write("templates/lobby/Title.xml",
          R"(<Screen kind="screen" presenter="Quellmark.Ui.TitlePresenter" view="TitleView"/>)");
    Write("templates/lobby/shop/OfferPopup.xml",
          "<?xml version=\"1.0\"?>\n<!-- an offer over a popup over a popup -->\n"
          "<Popup kind=\"popup\" stack=\"2\" presenter=\"Quellmark.Ui.OfferPopupPresenter\">\n"
          "  <Group presenter=\"Quellmark.Ui.OfferTabPresenter\"/>\n</Popup>");
    Write("templates/battle/GradeToast.xml", R"(<Toast kind="toast" presenter="Quellmark.Ui.GradeToastPresenter"/>)");
    Write("templates/menu/LanguagePopup.xml",
          R"(<Popup kind="menu" stack="2" presenter="Quellmark.Ui.LanguagePresenter" view="LanguageView"/>)");
    // A part that a screen includes, with a presenter of its own, and a cell: no screens.
    Write("templates/lobby/MainTab.xml", R"(<Group presenter="Quellmark.Ui.MainTabPresenter" view="MainTabView"/>)");
    Write("templates/kit/Cell.xml", "<Group/>");

    const auto table = Gather(_root / "content");
    // Six templates give four rows. An address is the path below templates without its extension,
    // subfolders included. The popup with stack 2 is on 12, one above the 11 of stack 1.
    const std::map<std::string, Row> expected{
        {"lobby/Title", {"Quellmark.Ui.TitlePresenter", 0}},
        {"lobby/shop/OfferPopup", {"Quellmark.Ui.OfferPopupPresenter", 12}},
        {"battle/GradeToast", {"Quellmark.Ui.GradeToastPresenter", 30}},
        {"menu/LanguagePopup", {"Quellmark.Ui.LanguagePresenter", 75}},
    };
    EXPECT_EQ(RowsByAddress(table), expected);
    EXPECT_EQ(table.at("_sets"), nlohmann::json::array());
}

// Over the real content: a screen added with its template alone has its row, and no row comes from
// anywhere but a template.
TEST_F(GatherScreensTest, TheRealTemplatesAreTheScreensAndEveryOneHasItsRow)
{
    const fs::path content = SourceFolder() / "content";
    std::map<std::string, Row> declared;
    for (const auto& item : fs::recursive_directory_iterator(content / "templates"))
    {
        if (!item.is_regular_file() || item.path().extension() != ".xml")
            continue;
        const auto root = RootTag(ReadFile(item.path()));
        const auto kind = Attribute(root, "kind");
        if (kind.empty())
            continue;
        const auto stack = Attribute(root, "stack");
        // A missing stack is turned into 0 first, because std::stoi throws on an empty text.
        const auto layer = Bake::LayerOf(kind, stack.empty() ? 0 : std::stoi(stack));
        // The assertion leaves the test when there is no layer, so the dereference below is
        // reached with a value.
        ASSERT_TRUE(layer) << item.path();
        auto address = item.path().lexically_relative(content / "templates").replace_extension().generic_string();
        declared[std::move(address)] = {Attribute(root, "presenter"), *layer};
    }
    // Two empty maps would compare equal, so this floor makes sure the comparison has real rows to
    // work on.
    ASSERT_GT(declared.size(), 50u) << "the real templates are read";
    EXPECT_EQ(RowsByAddress(Gather(content)), declared);
}

TEST_F(GatherScreensTest, TwoTemplatesOfOnePresenterStopTheBake)
{
    // The addresses differ and each template is valid alone; what clashes is the presenter they
    // share.
    Write("templates/a/One.xml", R"(<Popup kind="popup" presenter="Quellmark.P"/>)");
    Write("templates/b/Two.xml", R"(<Popup kind="popup" presenter="Quellmark.P"/>)");
    EXPECT_THAT([&] { Gather(_root / "content"); }, testing::ThrowsMessage<Engine::DuplicateKeyError>(HasSubstr(
                                                        "Quellmark.P is declared by the templates a/One and b/Two")));
}

} // namespace
