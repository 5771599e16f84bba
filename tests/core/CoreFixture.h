#pragma once

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mxtest {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test gets a fresh temporary folder as both the writable folder and the resource root,
// and the shared singletons back at their start-up state.
class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mx-core-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_writable = m_root + "/writable/";
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setWritablePath(m_writable);
        files.getWritablePath(); // made at start-up, as the program does
        files.setResourceRoot(m_root);
        files.setSearchPaths({""});
        MxOption::GetInstance()->Reset();
        eng::Device::resetHooks();
        MxMisc::SetTimeSource(nullptr);
        MxMisc::SetDiagnosticHook(nullptr);
    }

    void TearDown() override
    {
        eng::Device::resetHooks();
        MxMisc::SetTimeSource(nullptr);
        MxMisc::SetDiagnosticHook(nullptr);
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    // Absolute path of a file in the writable folder.
    std::string Writable(const std::string& name) const { return m_writable + name; }
    // Absolute path of a file under the resource root.
    std::string Resource(const std::string& name) const { return m_root + "/" + name; }

    std::string m_root;
    std::string m_writable;
};

} // namespace mxtest
