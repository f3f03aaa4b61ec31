#pragma once
// Makes each publisher SDK implementation from a settings text and reads back the JSON
// lines it recorded, so that one contract test runs against all of them.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ports/desktop/DesktopPublisherSdk.h"
#include "ports/headless/HeadlessPublisherSdk.h"

namespace blob::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("blobmerge-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }

private:
    std::filesystem::path m_path;
};

inline std::vector<nlohmann::json> ParseLines(const std::vector<std::string>& lines) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines) out.push_back(nlohmann::json::parse(l));
    return out;
}

struct HeadlessSdkFactory {
    std::unique_ptr<Hypercasual::Core::HeadlessPublisherSdk> sdk;
    Hypercasual::Core::PublisherSdk& Make(const std::string& settings) {
        sdk = std::make_unique<Hypercasual::Core::HeadlessPublisherSdk>(settings);
        return *sdk;
    }
    std::vector<nlohmann::json> Lines() const { return ParseLines(sdk->Lines()); }
};

struct DesktopSdkFactory {
    TempDir dir;
    std::unique_ptr<Hypercasual::Core::DesktopPublisherSdk> sdk;
    Hypercasual::Core::PublisherSdk& Make(const std::string& settings) {
        std::string file;
        if (!settings.empty()) {
            dir.Write("remote.json", settings);
            file = dir.File("remote.json");
        }
        sdk = std::make_unique<Hypercasual::Core::DesktopPublisherSdk>(file, dir.Path());
        return *sdk;
    }
    std::vector<nlohmann::json> Lines() const {
        std::ifstream in(dir.File(Hypercasual::Core::DesktopPublisherSdk::ANALYTICS_FILE_NAME));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return ParseLines(lines);
    }
};

}  // namespace blob::test
