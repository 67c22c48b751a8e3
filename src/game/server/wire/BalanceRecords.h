/*
 * Describes the update check and the balance tables to a visitor, field by field; table hashes and
 * table contents are separate records, so hashes can be handled without the contents.
 */
#pragma once

#include <string>
#include <vector>

namespace Quellmark::Server {

// The connection information of the update check and the balance table records.

struct ServerConnInfoData
{
    bool IsRequiredUpdate = false;
    bool ExistsOptionUpdate = false;
    std::string Version;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("isRequiredUpdate", IsRequiredUpdate);
        v("existsOptionUpdate", ExistsOptionUpdate);
        v("version", Version);
    }
};

struct ServerBalanceHashItem
{
    std::string TableName;
    std::string Hash;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("tableName", TableName);
        v("hash", Hash);
    }
};

struct ServerV2GetBalanceDataRequest
{
    // Not optional, so a list never filled and one left empty on purpose look the same.
    std::vector<std::string> BalanceNames;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("balanceNames", BalanceNames);
    }
};

struct ServerBalanceDataItem
{
    std::string BalanceName;
    std::string Hash;
    // The content is a string, so it needs a parse of its own after the record is read.
    std::string JsonData;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // This record says "balance_name" where the hash record says "tableName".
        v("balance_name", BalanceName);
        v("hash", Hash);
        v("jsonData", JsonData);
    }
};

} // namespace Quellmark::Server
