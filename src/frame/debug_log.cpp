#include "frame/debug_log.h"

#include <cstdio>

#include "platform/files.h"

namespace {
FILE* DebugLog = nullptr;
}

void OpenDebugLog() {
    CloseDebugLog();
    // A fresh file replaces the old log; a symlink planted in its place is
    // replaced too, never written through.
    DebugLog = platform::CreateFreshFile("Debug.txt");
}

void CloseDebugLog() {
    if (DebugLog) std::fclose(DebugLog);
    DebugLog = nullptr;
}

void LogLine(const std::string& text) {
    if (!DebugLog) return;
    std::fwrite(text.data(), 1, text.size(), DebugLog);
    std::fwrite("\r\n", 1, 2, DebugLog);
    // Flushed at once so that the log tells what happened before a crash.
    std::fflush(DebugLog);
}
