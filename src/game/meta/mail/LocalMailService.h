#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/server/wire/MailRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// The mail made on the device, kept in one save record beside the server's mail and told apart from
// it by uuids that begin with "local:".
class ILocalMailService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILocalMailService> Declared{"Quellmark", "ILocalMailService"};

    virtual ~ILocalMailService() = default;

    // One entry a local mail, in storage order.
    virtual std::vector<Server::MailData> BuildMailDataList() const = 0;
    // The mails not received that hold a reward.
    virtual std::int32_t ReceivableCount() const = 0;
    virtual bool IsLocalUuid(std::string_view uuid) const = 0;
    virtual void MarkRead(std::string_view uuid) = 0;
    // The rewards of a mail not yet received that holds at least one; none for any other.
    virtual std::optional<std::vector<Server::ServerRewardItem>>
    TryGetReceivableRewards(std::string_view uuid) const = 0;
    // Also marks it read.
    virtual void MarkReceived(std::string_view uuid) = 0;
    virtual bool HasAppliedKey(std::string_view key) const = 0;
    virtual void RecordAppliedKey(std::string_view key) = 0;
    // Keeps the rewards that count at least one; records a non-empty key once. Returns the new uuid.
    virtual std::string AddMail(std::string title, std::string content, const std::vector<LocalMailReward>& rewards,
                                std::string_view appliedKey) = 0;
    // The server mail whose receive went out before the rewards that the device keeps were granted: kept in
    // this record, stored before the receive goes out and emptied in the same write as those rewards.
    virtual const std::vector<std::string>& PendingServerReceives() const = 0;
    // The reward items that the pending mails listed.
    virtual std::vector<Server::ServerRewardItem> PendingServerReceiveItems() const = 0;
    // The pending receive's operation id (empty for one kept by an older version) and whether it went out
    // as a receive of all.
    virtual const std::string& PendingServerReceiveOpId() const = 0;
    virtual bool PendingServerReceiveAll() const = 0;
    // Replaces the list, its items, its id and its kind, and saves; an empty list drops them all.
    virtual void SetPendingServerReceives(std::vector<std::string> uuids, std::vector<Server::ServerRewardItem> items,
                                          std::string opId = {}, bool receiveAll = false) = 0;
};

class LocalMailService final : public ILocalMailService
{
public:
    static constexpr std::string_view UuidPrefix = "local:";

    LocalMailService(Tavrik::Services::IDataService& dataService, const Tavrik::Services::ITimeService& timeService);

    std::vector<Server::MailData> BuildMailDataList() const override;
    std::int32_t ReceivableCount() const override;
    bool IsLocalUuid(std::string_view uuid) const override;
    void MarkRead(std::string_view uuid) override;
    std::optional<std::vector<Server::ServerRewardItem>> TryGetReceivableRewards(std::string_view uuid) const override;
    void MarkReceived(std::string_view uuid) override;
    bool HasAppliedKey(std::string_view key) const override;
    void RecordAppliedKey(std::string_view key) override;
    std::string AddMail(std::string title, std::string content, const std::vector<LocalMailReward>& rewards,
                        std::string_view appliedKey) override;
    const std::vector<std::string>& PendingServerReceives() const override;
    std::vector<Server::ServerRewardItem> PendingServerReceiveItems() const override;
    const std::string& PendingServerReceiveOpId() const override;
    bool PendingServerReceiveAll() const override;
    void SetPendingServerReceives(std::vector<std::string> uuids, std::vector<Server::ServerRewardItem> items,
                                  std::string opId = {}, bool receiveAll = false) override;

    static std::vector<Server::ServerRewardItem> ToServerRewardItems(const std::vector<LocalMailReward>& rewards);
    static Server::MailData ToMailData(const LocalMailEntry& entry);

private:
    LocalMailEntry* Find(std::string_view uuid) const;
    void Save();

    Tavrik::Services::IDataService& _dataService;
    const Tavrik::Services::ITimeService& _timeService;
    std::shared_ptr<LocalMailData> _data;
};

} // namespace Quellmark
