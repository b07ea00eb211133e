#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
scripts/check_layers.sh
(export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; cd build && ctest --output-on-failure -j"$(nproc)")
# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer; any
# report fails the run.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWORDLOOM_SANITIZE=ON -DWORDLOOM_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)" --target wordloom_tests
(export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
 cd build-asan && ctest --output-on-failure -j"$(nproc)")
# Every reader of outside bytes under libFuzzer for a short while (FUZZ_SECONDS each).
fuzz/run.sh "${FUZZ_SECONDS:-30}"
# The real-window suite: the built program under Xvfb, driven with xdotool.
scripts/window_test.sh build
# The installed program: a read-only prefix, the player's files under HOME, the
# desktop entry, the no-display exit and the Debian package (installed with apt-get
# and removed again when CI runs this as root).
INSTALL_CHECK_APT=$([ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && echo 1 || echo 0) scripts/install_check.sh build
