#pragma once

#include "engine/scene/Handle.h"
#include "framework/ui/UiRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class JsonValue;
class SceneObject;
} // namespace Engine

namespace Tavrik::UiService {

// The UI configs asset: one entry per presenter type (where its screen object is and on which layer it
// is drawn) and the UI sets. Presenter classes are written by their assembly-qualified name and read by
// that or by their full declared name (see PresenterTypes); a name that no longer resolves reads as no
// type.
//
//     {"_configs": [{"Address": "ui/RewardPopup", "Layer": 20, "UiType": "Quellmark.Ui.RewardPopupPresenter"}],
//      "_sets": [{"SetId": 1, "UiEntries": [{"UiTypeName": "Quellmark.Ui.LobbyPresenter", "InstanceAddress": ""}]}]}
class UiConfigs
{
public:
    struct UiConfigSerializable
    {
        std::string Address;
        std::int32_t Layer = 0;
        std::string UiType;

        UiConfig ToUiConfig() const;
        static UiConfigSerializable FromUiConfig(const UiConfig& config);
    };

    struct UiSetEntry
    {
        std::string UiTypeName;
        std::string InstanceAddress;

        // The empty id, with a warning, when the class is not known.
        UiInstanceId ToUiInstanceId() const;
        static UiSetEntry FromUiInstanceId(const UiInstanceId& id);
    };

    struct UiSetConfigSerializable
    {
        std::int32_t SetId = 0;
        std::vector<UiSetEntry> UiEntries;

        static UiSetConfig ToUiSetConfig(const UiSetConfigSerializable& row);
        static UiSetConfigSerializable FromUiSetConfig(const UiSetConfig& config);
    };

    UiConfigs() = default;
    virtual ~UiConfigs() = default;

    // Throws FormatError for a table that does not have the form above.
    static UiConfigs FromJson(const Engine::JsonValue& table);

    std::vector<UiConfig> Configs() const;
    void SetConfigs(const std::vector<UiConfig>& configs);
    std::vector<UiSetConfig> Sets() const;

    // Keeps `size` set rows: cuts the rest, appends empty rows numbered by their index, and drops the
    // entries whose class no config row names.
    void SetSetsSize(int size);

    const std::vector<UiConfigSerializable>& ConfigRows() const { return _configs; }
    const std::vector<UiSetConfigSerializable>& SetRows() const { return _sets; }
    void AddConfigRow(UiConfigSerializable row) { _configs.push_back(std::move(row)); }
    void AddSetRow(UiSetConfigSerializable row) { _sets.push_back(std::move(row)); }

private:
    std::vector<UiConfigSerializable> _configs;
    std::vector<UiSetConfigSerializable> _sets;
};

// The configs for the template-table loader, with the template objects that it starts from.
class PrefabRegistryUiConfigs final : public UiConfigs
{
public:
    struct PrefabEntry
    {
        std::string Address;
        Engine::Handle<Engine::SceneObject> Prefab;
    };

    const std::vector<PrefabEntry>& PrefabEntries() const { return _prefabEntries; }
    void AddPrefabEntry(PrefabEntry entry) { _prefabEntries.push_back(std::move(entry)); }

private:
    std::vector<PrefabEntry> _prefabEntries;
};

} // namespace Tavrik::UiService
