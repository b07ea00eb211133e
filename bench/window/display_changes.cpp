// Memory across display changes: runs ApplyGraphicsSettings (what the settings
// panel's Apply does) again and again on a real display, alternating two sizes,
// and prints the heap in use and the resident size after 5 and after every
// tenth change. Run by bench/display_memory.sh under Xvfb.
// Usage: display_changes FILES_PARENT [CHANGES] [BACK_END]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/debug_log.h"
#include "frame/setup_file.h"
#include "main/identity.h"
#include "main/seams.h"
#include "platform/data_folders.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "services/display_setup.h"
#include "shared/program_state.h"

namespace {
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILES_PARENT [CHANGES] [BACK_END]\n", argv[0]);
        return 2;
    }
    const int changes = argc > 2 ? std::atoi(argv[2]) : 50;
    platform::SetBaseFolder(argv[1]);
    SetIdentity();
    InstallSeams();
    platform::InitSystem();
    SetSettingsDefaults();
    platform::OpenDataFolders();
    OpenDebugLog();
    platform::SetProblemLog(LogLine);
    platform::ChangeDir(GameFolder());
    Settings[kBackEndSetting] = argc > 3 ? std::atoi(argv[3]) : 0;
    for (int i = 1; i <= changes; ++i) {
        Settings[kWidthSetting] = i % 2 ? 1024 : 800;
        Settings[kHeightSetting] = i % 2 ? 768 : 600;
        ApplyGraphicsSettings();
        if (i == 1 || i == 5 || i % 10 == 0)
            std::printf("after %2d changes: heap in use %.2f MB, resident %.2f MB\n", i,
                        platform::MemoryInUse() / 1e6, ResidentMegabytes());
        std::fflush(stdout);
    }
    CloseDebugLog();
    return 0;
}
