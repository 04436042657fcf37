#pragma once
// Helpers for tests of the settings media: a private registry folder, environment
// variables restored afterwards, and raw file access.
#include "platform/rtl/Paths.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/TestSeams.h"
#include "platform/rtl/Types.h"
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tarvik::test {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    ~EnvGuard()
    {
        for (auto& [name, value] : fSaved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::string& value)
    {
        Remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Remember(name);
        unsetenv(name.c_str());
    }

private:
    void Remember(const std::string& name)
    {
        if (fSaved.count(name)) return;
        const char* v = std::getenv(name.c_str());
        fSaved[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> fSaved;
};

// Points the registry at a fresh temporary folder for the lifetime of the object.
class TempRegistry {
public:
    TempRegistry() { SetRegistryFolder(Folder()); }
    ~TempRegistry()
    {
        SetSaveFaultHook({});
        SetRegistryFolder(String());
    }
    String Folder() const { return FromUtf8(fDir.path().toStdString()); }
    std::string FolderUtf8() const { return fDir.path().toStdString(); }
    std::string FileUtf8() const { return FolderUtf8() + "/registry.txt"; }
    // Drops the in-memory tree so that the next access reads the file.
    void Reload() const { SetRegistryFolder(Folder()); }

private:
    QTemporaryDir fDir;
};

inline std::string ReadRaw(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteRaw(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// True when permission bits do not stop this process (running as root).
inline bool PermissionsIgnored() { return geteuid() == 0; }

} // namespace tarvik::test
