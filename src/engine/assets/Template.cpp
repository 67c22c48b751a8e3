/*
 * Loading turns a template's XML and the files it includes into one tree of nodes, and
 * instantiating walks that tree to make scene objects. Parsing reports mistakes by file and line
 * and gathers the sprite addresses it meets; the load awaits those sprites and puts them into the
 * nodes before handing the template out. Instantiate only reads the tree, so one loaded template
 * can build many objects. Each file's root opens its own id scope, kept apart both while parsing
 * and while building, and the root's classes are bound to the objects in that scope once its
 * children exist.
 */
#include "engine/assets/Template.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/TemplateError.h"
#include "engine/assets/TemplateTheme.h"
#include "engine/assets/TemplateValue.h"
#include "engine/assets/XmlSource.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace Engine {

// One element as parsed, holding copies of its texts because the XML source is gone once its file
// has been parsed.
struct TemplateNode
{
    const TemplateElement* Element = nullptr;
    // The place where the element was written, for error messages. An included root keeps its own
    // file and line, not those of the <Include>.
    std::string File;
    int Line = 0;
    std::string Name;
    // Empty when the element has none. On an included root it is the id that the <Include> gave,
    // so it belongs to the including template's scope.
    std::string Id;
    bool Active = true;
    // Filled in order of precedence: the element's own attributes first, then what a style adds
    // for names still missing. Attributes of an <Include> then overwrite either on the included
    // root.
    ElementContext::Values Values;
    // The root of a template file, included ones too: its ids bind to the classes it adds.
    bool ScopeRoot = false;
    // Filled on roots only, in the order their attributes name them. Build keeps its list of added
    // components parallel to this one, index by index.
    std::vector<const TemplateClass*> Classes;
    // The values that the root or an <Include> of it gives its classes, by name, as written.
    std::map<std::string, std::string, std::less<>> ClassValues;
    // Build keeps pointers to these nodes while it binds ids, so the tree must not change once it
    // is parsed.
    std::vector<TemplateNode> Children;
    // The children from here on were written inside an <Include> of this root: their ids are the
    // including template's.
    std::size_t OuterChildrenFrom = std::numeric_limits<std::size_t>::max();
};

namespace {

constexpr std::string_view IncludeElement = "Include";

// Empty text counts as blank too, so indentation between elements is not taken for text.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Splits at spaces and tabs, however many stand together: " 3  4 " gives "3" and "4". The trailing
// space yields no empty word, because end then equals start.
std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size())
    {
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
            ++start;
        auto end = start;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

// Reads one template file and those it includes into nodes, checking everything that can be checked
// before objects exist.
class TemplateParser final
{
public:
    TemplateParser(const AssetCatalog& catalog, const TemplateTheme& theme)
        : _catalog(catalog)
        , _theme(theme)
    {}

    // Called by ParseInclude for every included file as well, each time with a fresh id map, so
    // two files may use the same id without a clash. References are checked only after the whole
    // file is read, since an id may stand anywhere in it.
    TemplateNode ParseFile(const std::string& address, const std::filesystem::path& file)
    {
        _including.push_back(address);
        const XmlSource source(ReadTextFile(file), file.string());
        std::map<std::string, int, std::less<>> ids;
        auto root = ParseElement(source, source.Root(), true, ids);
        CheckReferences(source, source.Root(), root, ids);
        _including.pop_back();
        return root;
    }

    // May name more sprites than the finished tree uses: a sprite on an included root is recorded
    // when its file is read, even if an attribute of the <Include> then replaces it.
    const std::set<std::string>& SpriteAddresses() const { return _sprites; }

private:
    // The steps depend on their order: own attributes, values of classes, style, required
    // attributes, then children. `ids` collects the ids of the file being read, and the same map
    // goes down to every child.
    TemplateNode ParseElement(const XmlSource& source, const pugi::xml_node& xml, bool isRoot,
                              std::map<std::string, int, std::less<>>& ids)
    {
        const std::string_view elementName = xml.name();
        if (elementName == IncludeElement)
        {
            // The root carries the file's classes and id scope, so it has to be an element of its
            // own.
            if (isRoot)
                source.Fail(xml, "a template's root cannot be an <Include>");
            return ParseInclude(source, xml, ids);
        }
        const auto* element = TemplateElements::Find(elementName);
        // Fail must not return: here and below, the code after it uses what was just found
        // missing.
        if (!element)
            source.Fail(xml, fmt::format("unknown element <{}>", elementName));

        TemplateNode node;
        node.Element = element;
        node.File = source.File();
        node.Line = source.LineOf(xml);
        node.Name = element->Name;
        node.ScopeRoot = isRoot;
        // An object is named by its name, else by its id, else by its element.
        std::string style;
        bool named = false;
        std::vector<std::pair<std::string_view, std::string_view>> classValues;
        // The common names are tried first, so an element's own attribute called name, id, active
        // or style would never be reached.
        for (const auto& attribute : xml.attributes())
        {
            const std::string_view name = attribute.name();
            const std::string_view text = attribute.value();
            if (name == "name")
            {
                node.Name = text;
                named = true;
            }
            else if (name == "id")
                node.Id = text;
            else if (name == "active")
                node.Active = ReadBool(source, xml, name, text);
            else if (name == "style")
                style = text;
            else if (TemplateElements::IsRootAttribute(name))
            {
                if (!isRoot)
                    source.Fail(xml, fmt::format("only a template's root takes '{}'", name));
                const auto* type = TemplateClasses::Find(text);
                if (!type)
                    source.Fail(xml, fmt::format("'{}' names no registered class '{}'", name, text));
                node.Classes.push_back(type);
            }
            else if (TemplateElements::IsScreenAttribute(name))
            {
                // The attribute is accepted on a root but its value is not kept in the node.
                if (!isRoot)
                    source.Fail(xml, fmt::format("only a template's root takes '{}'", name));
            }
            else if (const auto* declared = element->FindAttribute(name))
                node.Values.ByName[std::string(name)] = ReadValue(source, xml, *declared, text);
            else if (isRoot)
                classValues.emplace_back(name, text); // a value of a class that view= may name after it
            else
                source.Fail(xml, fmt::format("<{}> has no attribute '{}'", elementName, name));
        }
        // Every class of the root is known by now, wherever its attribute stood. Below the root
        // this list is empty, as an unknown attribute has already failed there.
        for (const auto& [name, text] : classValues)
            if (!SetClassValue(source, xml, node, name, text))
                source.Fail(xml, fmt::format("<{}> has no attribute '{}'", elementName, name));
        // Checked after all attributes are read, so a class may be named before the one it needs.
        for (const auto* type : node.Classes)
            for (const auto& needed : type->Needs)
                if (std::none_of(node.Classes.begin(), node.Classes.end(),
                                 [&](const TemplateClass* other) { return other->Name == needed; }))
                    source.Fail(xml, fmt::format("{} needs view=\"{}\" on its root", type->Name, needed));
        // Runs after the element's own attributes, which a style must not replace. An empty style
        // attribute counts as none and gets the default style, and a theme without a default style
        // for this element is no error.
        if (!style.empty())
            ApplyStyle(source, xml, *element, style, node);
        else if (_theme.FindStyle(element->Name, TemplateElements::DefaultStyle))
            ApplyStyle(source, xml, *element, std::string(TemplateElements::DefaultStyle), node);
        // Comes after the style, so a style can supply a required attribute.
        for (const auto& attribute : element->Attributes)
            if (attribute.Required && !node.Values.ByName.contains(attribute.Name))
                source.Fail(xml, fmt::format("<{}> needs '{}'", elementName, attribute.Name));
        if (!node.Id.empty())
        {
            // An included root still gets an id, but from its <Include>, after this check has
            // passed.
            if (isRoot)
                source.Fail(xml, "a template's root takes no id; its classes are on it");
            AddId(source, xml, node.Id, ids);
        }
        for (const auto& child : xml.children())
        {
            if (child.type() == pugi::node_element)
                node.Children.push_back(ParseElement(source, child, false, ids));
            else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !IsBlank(child.value()))
                source.Fail(child, fmt::format("<{}> holds text; texts go into attributes", elementName));
        }
        // A written name wins even when it is empty, which is why `named` is tracked apart from
        // the text.
        if (!named && !node.Id.empty())
            node.Name = node.Id;
        return node;
    }

    // Parses the included file as a template in its own right, then lays the attributes and
    // children of the <Include> over its root. `ids` belongs to the including file; the included
    // file's ids never enter it.
    TemplateNode ParseInclude(const XmlSource& source, const pugi::xml_node& xml,
                              std::map<std::string, int, std::less<>>& ids)
    {
        std::string address;
        // Optional, so that an attribute left out keeps the root's own name or active state, while
        // name="" or active="false" replaces it.
        std::optional<std::string> name;
        std::optional<bool> active;
        std::string id;
        std::vector<std::pair<std::string_view, std::string_view>> values;
        for (const auto& attribute : xml.attributes())
        {
            const std::string_view attributeName = attribute.name();
            if (attributeName == "template")
                address = attribute.value();
            else if (attributeName == "name")
                name = attribute.value();
            else if (attributeName == "id")
                id = attribute.value();
            else if (attributeName == "active")
                active = ReadBool(source, xml, attributeName, attribute.value());
            else
                values.emplace_back(attributeName, attribute.value());
        }
        if (address.empty())
            source.Fail(xml, "<Include> needs 'template'");
        for (const auto& child : xml.children())
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !IsBlank(child.value()))
                source.Fail(child, "<Include> holds text; texts go into attributes");
        const auto* entry = _catalog.Find(address);
        if (!entry || entry->Kind != AssetKind::Template)
            source.Fail(xml, fmt::format("no template '{}' to include", address));
        // If A includes B and B includes A, the list holds A and B when A is met again. Failing
        // here is what ends the recursion.
        if (std::find(_including.begin(), _including.end(), address) != _including.end())
            source.Fail(xml, fmt::format("'{}' includes itself", address));

        // The included file must pass all its checks alone: a required attribute missing on its
        // root fails here, before the attributes of the <Include> are applied.
        auto included = ParseFile(address, entry->File);
        if (name)
            included.Name = *name;
        if (active)
            included.Active = *active;
        // An attribute of the root's element replaces the root's own; any other is a value of its classes.
        for (const auto& [valueName, text] : values)
        {
            if (const auto* declared = included.Element->FindAttribute(valueName))
                included.Values.ByName[std::string(valueName)] = ReadValue(source, xml, *declared, text);
            else if (!SetClassValue(source, xml, included, valueName, text))
                source.Fail(xml, fmt::format("<Include> has no attribute '{}': neither the root of '{}' nor its "
                                             "classes take it",
                                             valueName, address));
        }
        if (!id.empty())
        {
            // The id does not rename the object, unlike on a plain element: without a name
            // attribute the root's own name stands.
            included.Id = id;
            AddId(source, xml, id, ids);
        }
        // What the include holds goes after the root's own children and binds to the including root.
        for (const auto& child : xml.children())
            if (child.type() == pugi::node_element)
            {
                // True for the first child only. With two children of the root's own, the mark
                // becomes 2, and later children find it no greater than the size. Without children
                // here it keeps its maximum, which no index reaches.
                if (included.OuterChildrenFrom > included.Children.size())
                    included.OuterChildrenFrom = included.Children.size();
                included.Children.push_back(ParseElement(source, child, false, ids));
            }
        return included;
    }

    // Adds the style's values for attributes that the node does not have yet. A style that is
    // missing is reported at the element, a mistake inside the style at the style's own place.
    void ApplyStyle(const XmlSource& source, const pugi::xml_node& xml, const TemplateElement& element,
                    const std::string& styleName, TemplateNode& node)
    {
        const auto* style = _theme.FindStyle(element.Name, styleName);
        if (!style)
            source.Fail(xml, fmt::format("the theme has no style '{}' for <{}>", styleName, element.Name));
        for (const auto& [name, text] : style->Attributes)
        {
            const auto* declared = element.FindAttribute(name);
            if (!declared)
                throw TemplateError(
                    style->File, style->Line,
                    fmt::format("style '{}': <{}> has no attribute '{}'", style->Name, element.Name, name));
            // Skipped before the text is read, so a style's value that the element overrides is
            // not checked here.
            if (node.Values.ByName.contains(name))
                continue;
            try
            {
                node.Values.ByName[name] = ReadValue(source, xml, *declared, text);
            }
            catch (const TemplateError& error)
            {
                // ReadValue reports the place of the element that uses the style, so the error is
                // thrown again with the place of the style.
                throw TemplateError(style->File, style->Line, fmt::format("style '{}': {}", style->Name, error.what()));
            }
        }
    }

    // Keeps the line with the id so that CheckReferences can point at it later, when the element
    // is no longer at hand.
    void AddId(const XmlSource& source, const pugi::xml_node& xml, const std::string& id,
               std::map<std::string, int, std::less<>>& ids)
    {
        if (!ids.emplace(id, source.LineOf(xml)).second)
            source.Fail(xml, fmt::format("id '{}' is used twice", id));
    }

    // Every required reference of the root's classes has an element, and every id is some class's.
    void CheckReferences(const XmlSource& source, const pugi::xml_node& rootXml, const TemplateNode& root,
                         const std::map<std::string, int, std::less<>>& ids)
    {
        // Only required references are demanded here; Build passes over the optional ones that
        // have no element.
        for (const auto* type : root.Classes)
            for (const auto& reference : type->References)
                if (reference.Required && !ids.contains(reference.Name))
                    source.Fail(rootXml, fmt::format("{} needs an element with id '{}'", type->Name, reference.Name));
        // An id that no class refers to is an error, so a misspelt id is caught even when its
        // reference is optional. A root without classes allows no ids in its file.
        for (const auto& [id, line] : ids)
        {
            const bool listed = std::any_of(root.Classes.begin(), root.Classes.end(),
                                            [&](const TemplateClass* type) { return type->FindReference(id); });
            if (!listed)
                throw TemplateError(source.File(), line,
                                    root.Classes.empty()
                                        ? fmt::format("id '{}' binds to nothing: the root names no view", id)
                                        : fmt::format("id '{}' is no reference of the root's classes", id));
        }
    }

    // Gives the value to the node's classes that take one by that name; false when none does.
    bool SetClassValue(const XmlSource& source, const pugi::xml_node& xml, TemplateNode& node, std::string_view name,
                       std::string_view text)
    {
        bool taken = false;
        for (const auto* type : node.Classes)
            if (const auto* value = type->FindValue(name))
            {
                taken = true;
                // Build reads this number again without checking the result, so it relies on this
                // check.
                if (value->Set && !TryParseInt32(text))
                    source.Fail(xml, fmt::format("'{}' is a whole number, not '{}'", name, text));
            }
        // Stored once under the name, and Build gives it to every class that takes it. A value
        // from an <Include> comes later and so replaces the root's own.
        if (taken)
            node.ClassValues[std::string(name)] = text;
        return taken;
    }

    bool ReadBool(const XmlSource& source, const pugi::xml_node& xml, std::string_view name, std::string_view text)
    {
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        source.Fail(xml, fmt::format("'{}' is true or false, not '{}'", name, text));
    }

    // Takes what the theme can read as a number, so the name of a theme size works wherever a
    // number does, each half of a vector included.
    float ReadNumber(const XmlSource& source, const pugi::xml_node& xml, std::string_view name, std::string_view text)
    {
        auto number = _theme.ReadNumber(text);
        if (!number)
            source.Fail(xml, fmt::format("'{}' is a number or a theme size, not '{}'", name, text));
        return *number;
    }

    // Checks the text against the declared kind and converts it. The text is kept for every kind:
    // Text and Choice have nothing else, and a sprite is looked up by it later.
    TemplateValue ReadValue(const XmlSource& source, const pugi::xml_node& xml, const TemplateAttribute& declared,
                            std::string_view text)
    {
        TemplateValue value;
        value.Kind = declared.Kind;
        value.Text = text;
        const auto& name = declared.Name;
        switch (declared.Kind)
        {
        case AttributeKind::Text: break;
        case AttributeKind::Number: value.Number = ReadNumber(source, xml, name, text); break;
        case AttributeKind::Integer:
        {
            auto integer = TryParseInt32(text);
            if (!integer)
                source.Fail(xml, fmt::format("'{}' is a whole number, not '{}'", name, text));
            value.Integer = *integer;
            break;
        }
        case AttributeKind::Bool: value.Bool = ReadBool(source, xml, name, text); break;
        case AttributeKind::Color:
        {
            auto color = _theme.ReadColor(text);
            if (!color)
                source.Fail(xml, fmt::format("'{}' is a colour or a theme colour, not '{}'", name, text));
            value.Color = *color;
            break;
        }
        case AttributeKind::Vector2:
        {
            const auto words = SplitWords(text);
            if (words.size() != 2)
                source.Fail(xml, fmt::format("'{}' is two numbers, not '{}'", name, text));
            value.Vector = {ReadNumber(source, xml, name, words[0]), ReadNumber(source, xml, name, words[1])};
            break;
        }
        case AttributeKind::Sprite:
            // Empty text means no sprite. Any other address must be in the catalog now, but the
            // sprite itself is filled in after parsing, by FillSprites.
            if (!text.empty())
            {
                if (!_catalog.IsRegistered<Sprite>(text))
                    source.Fail(xml, fmt::format("'{}' names no sprite '{}'", name, text));
                _sprites.emplace(text);
            }
            break;
        case AttributeKind::Choice:
            if (std::find(declared.Choices.begin(), declared.Choices.end(), text) == declared.Choices.end())
                source.Fail(xml,
                            fmt::format("'{}' is one of {}, not '{}'", name, fmt::join(declared.Choices, ", "), text));
            break;
        }
        return value;
    }

    // Both are held by reference and must outlive the parser.
    const AssetCatalog& _catalog;
    const TemplateTheme& _theme;
    // The addresses of the files now open, outermost first, not of all files seen. A template may
    // therefore be included twice side by side, but not within itself.
    std::vector<std::string> _including;
    std::set<std::string> _sprites;
};

// Needs every sprite address in the tree as a key, and at() throws otherwise. ReadValue records
// each address it accepts, and the load takes its list from there.
void FillSprites(TemplateNode& node, const std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& sprites)
{
    for (auto& [name, value] : node.Values.ByName)
        if (value.Kind == AttributeKind::Sprite && !value.Text.empty())
            value.Sprite = sprites.at(value.Text);
    for (auto& child : node.Children)
        FillSprites(child, sprites);
}

using BuiltIds = std::map<std::string, std::pair<Handle<SceneObject>, const TemplateNode*>, std::less<>>;

// Fills `object` from `node` and creates the children below it, recursively. `outerIds` is the
// scope around the node: a plain element adds its children's ids to it, while a template root uses
// it only for children written inside its <Include>.
void Build(const TemplateNode& node, const Handle<SceneObject>& object, const TemplateTheme& theme, BuiltIds& outerIds)
{
    ElementContext context(*node.Element, node.Values, theme, object, node.File, node.Line);
    node.Element->Build(context);

    BuiltIds ownIds;
    auto& ids = node.ScopeRoot ? ownIds : outerIds;
    std::vector<Handle<Component>> classes;
    // The classes are added after the element has built its parts and are given their values
    // before any child exists; their references follow last.
    for (const auto* type : node.Classes)
        classes.push_back(type->Add(*object));
    for (std::size_t i = 0; i < node.Classes.size(); ++i)
        for (const auto& value : node.Classes[i]->Values)
            if (auto found = node.ClassValues.find(value.Name); found != node.ClassValues.end())
            {
                // A class value takes either text or a number. The number was checked by
                // SetClassValue, so the parse result can be used directly.
                if (value.SetText)
                    value.SetText(*classes[i], found->second);
                else
                    value.Set(*classes[i], *TryParseInt32(found->second));
            }

    // An element may hand its children to an object that it built inside itself.
    const Handle<SceneObject> childParent = context.ChildParent() ? context.ChildParent() : object;
    for (std::size_t i = 0; i < node.Children.size(); ++i)
    {
        const auto& childNode = node.Children[i];
        // With OuterChildrenFrom at 2, children 0 and 1 register in this root's scope, and those
        // from 2 on in the including template's.
        auto& scope = i >= node.OuterChildrenFrom ? outerIds : ids;
        auto child = SceneObject::Create(childNode.Name, childParent);
        child->SetId(childNode.Id);
        child->SetActive(childNode.Active);
        // Registered in the scope around the child even when the child is an included root, so the
        // including template's classes can refer to it.
        if (!childNode.Id.empty())
            scope[childNode.Id] = {child, &childNode};
        Build(childNode, child, theme, scope);
    }

    // Binding waits for the children, whose ids fill ownIds. Included templates inside have been
    // bound by then, as their Build call has returned. For an element that is no root the loop is
    // empty.
    for (std::size_t i = 0; i < node.Classes.size(); ++i)
    {
        const auto* type = node.Classes[i];
        for (const auto& reference : type->References)
        {
            auto found = ownIds.find(reference.Name);
            // Only optional references can be missing, since parsing demanded the required ones.
            if (found == ownIds.end())
                continue;
            const auto& [target, targetNode] = found->second;
            // Whether the object has the fitting component shows only now that it is built. The
            // error names the element with the id, not the root.
            if (!reference.Bind(*classes[i], *target))
                throw TemplateError(targetNode->File, targetNode->Line,
                                    fmt::format("'{}' on <{}> lacks the component that {} holds it by", reference.Name,
                                                targetNode->Element->Name, type->Name));
        }
    }
}

// Reads the finished tree, so a sprite replaced by an <Include> is left out. The set drops
// repeated addresses and sorts them.
void Collect(const TemplateNode& node, std::set<std::string>& addresses)
{
    for (const auto& [name, value] : node.Values.ByName)
        if (value.Kind == AttributeKind::Sprite && !value.Text.empty())
            addresses.insert(value.Text);
    for (const auto& child : node.Children)
        Collect(child, addresses);
}

} // namespace

// Defined here, where TemplateNode is complete, because destroying the node tree needs its full
// type.
Template::Template() = default;
Template::~Template() = default;

// Both parameters are taken by value, so the coroutine owns them across its waits and the catalog
// stays alive until the load ends.
Task<std::shared_ptr<Template>> Template::LoadAsync(std::shared_ptr<AssetCatalog> catalog, AssetEntry entry)
{
    if (!catalog)
        throw InvalidOperationError("templates load through a live catalog");
    std::shared_ptr<Template> loaded(new Template());
    loaded->_address = entry.Address;
    loaded->_theme = catalog->Theme();
    TemplateParser parser(*catalog, *loaded->_theme);
    // Mistakes in the template surface here, before any sprite is asked for.
    loaded->_root = std::make_unique<TemplateNode>(parser.ParseFile(entry.Address, entry.File));

    // All sprites are asked for before the first is awaited, which leaves room for their loads to
    // overlap.
    std::vector<Task<AssetHandle<Sprite>>> loads;
    for (const auto& address : parser.SpriteAddresses())
        loads.push_back(catalog->LoadAsync<Sprite>(address));
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    for (auto& load : loads)
    {
        auto sprite = co_await load;
        sprites[sprite.Address()] = sprite.Get();
        // The template keeps the handles for as long as it lives, besides the pointers in its
        // nodes.
        loaded->_sprites.push_back(std::move(sprite));
    }
    FillSprites(*loaded->_root, sprites);
    co_return loaded;
}

// Builds a new object tree under `parent` and returns its root. When building fails, the partly
// built tree is destroyed and the error passed on, so the caller gets either a whole object or
// none.
Handle<SceneObject> Template::Instantiate(const Handle<SceneObject>& parent, bool placeInWorldSpace) const
{
    auto root = SceneObject::Create(_root->Name, parent);
    root->SetId(_root->Id);
    // Nothing wakes until every reference is bound.
    root->SetActive(false);
    try
    {
        // Stays empty: the outermost root has its own scope and no children from an <Include>.
        // Build still needs a map to refer to.
        BuiltIds ids;
        Build(*_root, root, *_theme, ids);
    }
    catch (...)
    {
        root->Destroy();
        throw;
    }
    if (placeInWorldSpace)
    {
        // Takes the local placement that the template gave as a world placement. With the parent
        // at x = 10 and a local x of 3, the root ends at world x = 3 instead of 13. Scale is left
        // as built.
        auto& transform = root->Transform();
        const auto position = transform.LocalPosition();
        const auto rotation = transform.LocalRotation();
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    }
    // The template's own active state comes last, so a root marked inactive stays asleep.
    root->SetActive(_root->Active);
    return root;
}

std::vector<std::string> Template::SpriteAddresses() const
{
    std::set<std::string> addresses;
    Collect(*_root, addresses);
    return {addresses.begin(), addresses.end()};
}

} // namespace Engine
