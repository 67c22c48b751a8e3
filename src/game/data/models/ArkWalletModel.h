#pragma once

#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/models/ArkCurrencyType.h"

#include <cstdint>
#include <memory>

namespace Quellmark::Data::Ark {
struct ArkProgressData;
}

namespace Quellmark {

// The four Ark currencies as live balances over the Ark save record.
class IArkWalletModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkWalletModel> Declared{"Quellmark.Data", "IArkWalletModel"};
    using Balance = Tavrik::DataExtensions::ObservableField<std::int32_t>;

    virtual ~IArkWalletModel() = default;

    virtual Balance& ArkGold() = 0;
    virtual Balance& ArkGem() = 0;
    virtual Balance& ArkRareKey() = 0;
    virtual Balance& ArkEpicKey() = 0;
    // The balance of one currency; a value outside the enumeration is an ArgumentError.
    virtual Balance& Field(ArkCurrencyType type) = 0;
    // Copies the four balances into the Ark record and saves the whole record.
    virtual void Save() = 0;
};

class ArkWalletModel final : public IArkWalletModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkWalletModel> Declared{"Quellmark.Data", "ArkWalletModel"};

    explicit ArkWalletModel(Tavrik::Services::IDataService& dataService);
    ArkWalletModel(const ArkWalletModel&) = delete;
    ArkWalletModel& operator=(const ArkWalletModel&) = delete;

    Balance& ArkGold() override { return _arkGold; }
    Balance& ArkGem() override { return _arkGem; }
    Balance& ArkRareKey() override { return _arkRareKey; }
    Balance& ArkEpicKey() override { return _arkEpicKey; }
    Balance& Field(ArkCurrencyType type) override;
    void Save() override;

private:
    ArkWalletModel(Tavrik::Services::IDataService& dataService, std::shared_ptr<Data::Ark::ArkProgressData> data);

    Tavrik::Services::IDataService& _dataService;
    std::shared_ptr<Data::Ark::ArkProgressData> _data;
    Balance _arkGold;
    Balance _arkGem;
    Balance _arkRareKey;
    Balance _arkEpicKey;
};

} // namespace Quellmark
