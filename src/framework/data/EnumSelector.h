#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tavrik::DataExtensions {

// What a chosen enumeration member looks like from outside its type.
class IEnumSelector
{
public:
    virtual ~IEnumSelector() = default;

    virtual int GetSelectedIndex() const = 0;
    virtual bool HasValidSelection() const = 0;
    virtual const std::string& GetSelectionString() const = 0;
};

// A member of the enumeration T kept by its name, so that a stored choice survives when the numbers
// behind the names change. Names match without regard to letter case.
template <Engine::HasEnumNames T>
class EnumSelector : public IEnumSelector
{
public:
    // The member names in value order (ascending, taken as unsigned numbers), and the values.
    static const std::vector<std::string>& EnumNames() { return Tables().Names; }
    static const std::vector<T>& EnumValues() { return Tables().Values; }
    // Name to value, keyed by the name in lower case so that letter case does not matter.
    static const std::unordered_map<std::string, T>& EnumDictionary() { return Tables().EnumDictionary; }

    EnumSelector() { SetSelection(EnumValues().front()); }

    // The position of the selected member among EnumValues; -1, logged, when the name matches none.
    int GetSelectedIndex() const override
    {
        if (const T* value = Lookup())
        {
            const auto& values = EnumValues();
            return static_cast<int>(std::find(values.begin(), values.end(), *value) - values.begin());
        }
        Engine::Log::Error("Could not load enum for string: {}", _selection);
        return -1;
    }
    bool HasValidSelection() const override { return GetSelectedIndex() != -1; }
    const std::string& GetSelectionString() const override { return _selection; }

    // The selected member; the first value, after logging, when the name matches none.
    T GetSelection() const
    {
        if (const T* value = Lookup())
            return *value;
        GetSelectedIndex();
        return EnumValues().front();
    }
    // A value without a name leaves the selection empty, which matches nothing.
    void SetSelection(T data)
    {
        auto name = Engine::EnumName(data);
        _selection = name ? std::string(*name) : std::string();
    }
    operator T() const { return GetSelection(); }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_selection", _selection);
    }

protected:
    explicit EnumSelector(T data) { SetSelection(data); }

private:
    struct SharedTables
    {
        std::vector<std::string> Names;
        std::vector<T> Values;
        std::unordered_map<std::string, T> EnumDictionary;
    };

    static const SharedTables& Tables()
    {
        static const SharedTables tables = [] {
            SharedTables made;
            const auto& declared = EnumNamesOf(T{}).Entries();
            // By value as an unsigned number; names of one value keep their declared order.
            std::vector<std::size_t> order(declared.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                auto left = static_cast<std::uint64_t>(declared[a].Value);
                auto right = static_cast<std::uint64_t>(declared[b].Value);
                return left != right ? left < right : a < b;
            });
            std::vector<Engine::EnumNameTable::Entry> entries;
            for (std::size_t index : order)
                entries.push_back(declared[index]);
            for (const auto& entry : entries)
            {
                made.Names.emplace_back(entry.Name);
                made.Values.push_back(static_cast<T>(entry.Value));
            }
            for (std::size_t i = 0; i < made.Names.size(); ++i)
                made.EnumDictionary[Engine::Utf8::ToLowerAscii(made.Names[i])] = made.Values[i];
            return made;
        }();
        return tables;
    }

    const T* Lookup() const
    {
        const auto& dictionary = EnumDictionary();
        auto found = dictionary.find(Engine::Utf8::ToLowerAscii(_selection));
        return found == dictionary.end() ? nullptr : &found->second;
    }

    std::string _selection;
};

} // namespace Tavrik::DataExtensions
