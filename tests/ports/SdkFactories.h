/*
 * Gives two SDK implementations the same Make and Lines calls, so a typed test can swap one for
 * the other. Each SDK records its calls, and Lines parses them from memory or from the analytics
 * file. Make must come before Lines, and a second Make destroys the SDK that earlier references
 * point to.
 */
#pragma once
// Makes each publisher SDK implementation from a settings text and reads back the JSON
// lines it recorded, so that one contract test runs against all of them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ports/desktop/DesktopPublisherSdk.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "support/TempDir.h"

namespace blob::test {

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
    // Declared before sdk, so the SDK is destroyed first, while its folder still exists.
    TempDir dir;
    std::unique_ptr<Hypercasual::Core::DesktopPublisherSdk> sdk;
    Hypercasual::Core::PublisherSdk& Make(const std::string& settings) {
        // Empty settings write no file and pass an empty path.
        std::string file;
        if (!settings.empty()) {
            TempDir::Write(dir.File("remote.json"), settings);
            file = dir.File("remote.json");
        }
        sdk = std::make_unique<Hypercasual::Core::DesktopPublisherSdk>(file, dir.Path().string());
        return *sdk;
    }
    std::vector<nlohmann::json> Lines() const {
        // Read while the SDK is alive, so its lines must already have reached the file.
        std::ifstream in(dir.File(Hypercasual::Core::DesktopPublisherSdk::ANALYTICS_FILE_NAME));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return ParseLines(lines);
    }
};

}  // namespace blob::test
