#pragma once

#include <string>

namespace Engine {

class DataFolder;

// What the game tells its server about the device it runs on.
class IDeviceInfo
{
public:
    virtual ~IDeviceInfo() = default;

    // Persistent for this install, random, and the same on every start.
    virtual std::string UniqueId() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string AppVersion() const = 0;
};

// This machine: the install id from the data folder, the kernel's name for the hardware and the
// system, and the version the program was built as.
class DesktopDeviceInfo final : public IDeviceInfo
{
public:
    DesktopDeviceInfo(DataFolder& folder, std::string appVersion);

    std::string UniqueId() const override { return _uniqueId; }
    std::string Model() const override { return _model; }
    std::string OperatingSystem() const override { return _operatingSystem; }
    std::string AppVersion() const override { return _appVersion; }

private:
    std::string _uniqueId;
    std::string _model;
    std::string _operatingSystem;
    std::string _appVersion;
};

// Fixed values that a test or a scripted run sets as it needs.
struct FixedDeviceInfo final : IDeviceInfo
{
    std::string Id = "test-device";
    std::string ModelName = "Test Model";
    std::string System = "Test OS 1.0";
    std::string Version = "0.0.0";

    std::string UniqueId() const override { return Id; }
    std::string Model() const override { return ModelName; }
    std::string OperatingSystem() const override { return System; }
    std::string AppVersion() const override { return Version; }
};

} // namespace Engine
