// The core's file work: opening the whole string table, and reading and saving the settings.
#include "core/MxOption.h"
#include "core/MxStringMgr.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A private writable folder for the run, removed at exit.
const std::string& BenchFolder()
{
    static const std::string folder = [] {
        // Plain storage: the folder is removed at exit, after the strings are gone.
        static char pattern[] = "/tmp/mx-bench-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(pattern, error);
        });
        eng::FileUtils::instance().setWritablePath(pattern);
        eng::FileUtils::instance().getWritablePath();
        return std::string(pattern) + "/";
    }();
    return folder;
}

// The shipped table when the build made it, else one of 160 rows in ten columns.
std::string StringTablePath()
{
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setResourceRoot(MX_TEST_RESOURCE_ROOT);
    files.addSearchPath("res");
    const std::string shipped = files.fullPathForFilename("data/string_table.txt");
    if (!shipped.empty())
        return shipped;
    const std::string path = BenchFolder() + "string_table.txt";
    std::ofstream out(path, std::ios::binary);
    for (int row = 0; row < 160; ++row)
    {
        out << "ID_TEXT_" << row;
        for (int language = 1; language <= 9; ++language)
            out << '\t' << "text of row " << row << " in language " << language << "\\nsecond line";
        out << '\n';
    }
    out << "END\n";
    return path;
}

void BM_StringTableOpen(benchmark::State& state)
{
    const std::string path = StringTablePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(MxStringMgr::GetInstance()->FileOpen(path.c_str()));
    state.counters["rows"] = static_cast<double>(MxStringMgr::GetInstance()->GetRowCount());
}
BENCHMARK(BM_StringTableOpen);

void BM_SettingsRead(benchmark::State& state)
{
    BenchFolder();
    MxOption* option = MxOption::GetInstance();
    option->Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(option->Read());
}
BENCHMARK(BM_SettingsRead);

// Six keys, each written through a temporary file that reaches the disk before the rename.
void BM_SettingsSave(benchmark::State& state)
{
    BenchFolder();
    MxOption* option = MxOption::GetInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(option->Save());
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMillisecond);

} // namespace
