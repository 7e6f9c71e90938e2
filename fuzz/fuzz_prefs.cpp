// libFuzzer target: any bytes as prefs.json must read as values or defaults, and a write
// after it must leave a valid file.
#include "platform/core/Log.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        gb::Log::SetSilent(true);   // nearly every input is a damaged file, said each time
        auto d = std::filesystem::temp_directory_path() / ("gb-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        gb::Assets::SetDataDir(d);
        return d;
    }();
    std::filesystem::remove(dir / "prefs.json.bak");
    std::filesystem::remove(dir / "prefs.json.damaged");
    {
        std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gb::Prefs::Reload();
    (void)gb::Prefs::GetInt("levelno");
    (void)gb::Prefs::GetFloat("levelno");
    (void)gb::Prefs::GetString("Cutscene");
    gb::Prefs::SetInt("TermsShown", 1);
    gb::Prefs::Reload();
    if (gb::Prefs::GetInt("TermsShown") != 1) std::abort();
    return 0;
}
