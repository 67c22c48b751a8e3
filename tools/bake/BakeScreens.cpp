#include "bake/BakeScreens.h"

#include "bake/BakeFiles.h"
#include "engine/core/Error.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace Bake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view TableFile = "configs/UiConfigs.json";
constexpr std::string_view TemplatesFolder = "templates";

// Each kind of screen and its layers, bottom first: a screen of the kind lies on its first layer, and
// one declared with stack="N" on the N-th above it, over the others of its kind. A screen's layer is
// the sorting order of its canvas, so what is drawn over what is decided here and nowhere else.
// The kinds that come by themselves over whatever is open (the banner, the toast, the tutorial, the
// spinner, the store and the retry) keep to layers 20 to 39 and from 300, from which the UI service and
// the playtest tell them: what opens under one of them is not hidden by mistake.
struct KindLayers
{
    std::string_view Kind;
    std::vector<int> Layers;
};

const std::array<KindLayers, 18>& Kinds()
{
    static const std::array<KindLayers, 18> kinds{{
        {"screen", {0}},                 // the title, the lobby, the battle's HUD
        {"popup", {10, 11, 12, 13, 14}}, // a popup over the screens, and those opened from one
        {"banner", {20}},                // a wave's or a boss's announcement over the battle
        {"toast", {30}},                 // a short note that goes by itself
        {"overlay", {40}},               // a full-screen show over the battle
        {"result", {50}},                // the end of a run
        {"menu", {60, 70, 75}},          // settings, and the menus opened from them, in order
        {"prompt", {80}},                // a question the game asks on its own
        {"notice", {85}},                // the notices
        {"reward", {90}},                // what the player receives
        {"sheet", {95}},                 // a sheet that rises from the bottom
        {"message", {100}},              // the common messages and questions
        {"signin", {110}},               // the sign-in sheet, over any message that led to it
        {"tooltip", {150}},              // a detail shown over everything that the player uses
        {"tutorial", {300}},             // the tutorial's overlays
        {"spinner", {400}},              // the wait for the server
        {"store", {450}},                // the store's own sheet, over the wait that a purchase shows
        {"retry", {500}},                // the network retry, over everything
    }};
    return kinds;
}

int LineAt(std::string_view text, std::ptrdiff_t offset)
{
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// The address of a template from its source path: templates/lobby/Title.xml is lobby/Title.
std::string AddressOf(std::string_view source)
{
    fs::path relative = fs::path(source).lexically_relative(TemplatesFolder);
    return relative.replace_extension().generic_string();
}

std::string KindNames()
{
    std::string names;
    for (const auto& kind : Kinds())
        names += (names.empty() ? "" : ", ") + std::string(kind.Kind);
    return names;
}

} // namespace

std::optional<int> LayerOf(std::string_view kind, int stack)
{
    for (const auto& entry : Kinds())
        if (entry.Kind == kind)
        {
            if (stack < 0 || static_cast<std::size_t>(stack) >= entry.Layers.size())
                return std::nullopt;
            return entry.Layers[static_cast<std::size_t>(stack)];
        }
    return std::nullopt;
}

std::optional<ScreenRow> ReadScreenRow(std::string_view xml, std::string_view sourceName, std::string_view address)
{
    pugi::xml_document document;
    const auto parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw Engine::FormatError(
            fmt::format("{}:{}: {}", sourceName, LineAt(xml, parsed.offset), parsed.description()));
    const auto root = document.document_element();
    const auto fail = [&](const std::string& message) {
        throw Engine::FormatError(fmt::format("{}:{}: {}", sourceName, LineAt(xml, root.offset_debug()), message));
    };
    const auto kind = root.attribute("kind");
    const auto stack = root.attribute("stack");
    const auto presenter = root.attribute("presenter");
    if (!kind)
    {
        if (stack)
            fail("stack= stacks a screen among its kind, and the root names no kind=");
        return std::nullopt;
    }
    if (!presenter)
        fail(fmt::format("kind=\"{}\" declares a screen, and the root names no presenter=", kind.value()));
    const std::string_view type = presenter.value();
    if (type.find('.') == std::string_view::npos)
        fail(fmt::format("presenter=\"{}\" names a screen's presenter by its full declared name, as "
                         "\"Quellmark.Ui.{}\"",
                         type, type));
    int level = 0;
    if (stack)
    {
        const std::string_view text = stack.value();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
        if (error != std::errc() || end != text.data() + text.size() || level < 1)
            fail(fmt::format("stack=\"{}\" is no count of screens of its kind below, from 1", text));
    }
    const auto entry = std::find_if(Kinds().begin(), Kinds().end(),
                                    [&](const KindLayers& known) { return known.Kind == kind.value(); });
    if (entry == Kinds().end())
        fail(fmt::format("kind=\"{}\" is none of {}", kind.value(), KindNames()));
    const auto layer = LayerOf(kind.value(), level);
    if (!layer)
        fail(fmt::format("a {} stacks {} deep at most", kind.value(), entry->Layers.size() - 1));
    return ScreenRow{std::string(address), *layer, std::string(type)};
}

void GatherScreenRows(const std::vector<fs::path>& rowFiles, const fs::path& outputFolder)
{
    std::string table = "{\"_configs\":[";
    std::map<std::string, std::string> declaredIn;
    bool first = true;
    for (const auto& file : rowFiles)
    {
        const Json row = Json::parse(ReadFile(file));
        if (row.is_null())
            continue;
        const auto address = row.at("Address").get<std::string>();
        auto [place, added] = declaredIn.emplace(row.at("UiType").get<std::string>(), address);
        if (!added)
            throw Engine::DuplicateKeyError(fmt::format("the presenter {} is declared by the templates {} and {}",
                                                        place->first, place->second, address));
        table += (first ? "\n" : ",\n") + row.dump();
        first = false;
    }
    WriteFileAtomically(outputFolder / TableFile, table + "\n],\n\"_sets\":[]}\n");
}

BakeKind ScreensKind()
{
    return BakeKind{
        .Folder = std::string(TemplatesFolder),
        .Extension = ".xml",
        .OutputExtension = ".screen.json",
        .Version = "screens-1",
        .UniqueNames = false,
        .Bake =
            [](std::string_view bytes, std::string_view sourceName, const fs::path& outputFile) {
                Json value;
                if (auto row = ReadScreenRow(bytes, sourceName, AddressOf(sourceName)))
                    value = Json{{"Address", row->Address}, {"Layer", row->Layer}, {"UiType", row->UiType}};
                WriteFileAtomically(outputFile, value.dump() + "\n");
                return BakedFile{};
            },
        .Gather = &GatherScreenRows,
    };
}

} // namespace Bake
