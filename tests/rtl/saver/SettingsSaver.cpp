// Child program of the crash-safety tests.
//   tarvik_settings_saver loop KIND FILE LENGTH
//       saves generations 1, 2, 3, ... until it is killed; one byte on stdout after each
//   tarvik_settings_saver full KIND FILE LENGTH LIMIT
//       saves generation 1 with the file size limit set to LIMIT bytes (SIGXFSZ ignored,
//       so a write beyond it fails with EFBIG as on a full disk); prints the error and
//       exits 0 when the suite raised EInOutError, 3 when the save claimed success,
//       4 for any other error
// KIND is ini, memini or registry; for the registry FILE is the registry folder.
#include "saver/SaveLoop.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace tarvik;
using namespace tarvik::saveloop;

int main(int argc, char** argv)
{
    TKind kind;
    if (argc < 5 || !KindFromName(argv[2], kind)) {
        std::fprintf(stderr, "usage: %s loop|full ini|memini|registry FILE LENGTH [LIMIT]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const String file = FromUtf8(argv[3]);
    const int length = std::atoi(argv[4]);
    if (kind == kRegistry) UseRegistryFolder(file);

    if (mode == "loop") {
        for (int g = 1;; ++g) {
            SaveGeneration(kind, file, g, length);
            if (write(STDOUT_FILENO, "s", 1) != 1) return 1;
        }
    }
    if (mode != "full" || argc < 6) return 2;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(std::atoll(argv[5]));
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    try {
        SaveGeneration(kind, file, 1, length);
        if (kind == kRegistry) FlushRegistry();
    } catch (const EInOutError& e) {
        std::printf("%s\n", ToUtf8(e.Message()).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 4;
    }
    return 3;
}
