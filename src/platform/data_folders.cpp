#include "platform/data_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"

#ifndef WORDLOOM_DATA_FROM_PROGRAM
#define WORDLOOM_DATA_FROM_PROGRAM "../share/wordloom/Files"
#endif

namespace platform {

namespace {

DataFolders layout;
bool open = false;
// The current folder inside the tree: "" for its root, else "250/", "Common/" …
std::string position;

// 0 nothing, 1 file, 2 folder; stat follows links, as opening a file does.
int KindOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
    if (S_ISDIR(info.st_mode)) return 2;
    return 1;
}

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(at, slash - at);
        if (!part.empty() && part != ".") parts.push_back(part);
        at = slash + 1;
    }
    return parts;
}

// Applies the relative path to the folder (given by its components); false when a
// ".." would climb above the first component.
bool Walk(std::vector<std::string>& folder, const std::string& relative) {
    for (const std::string& part : Components(relative)) {
        if (part == "..") {
            if (folder.empty()) return false;
            folder.pop_back();
        } else {
            folder.push_back(part);
        }
    }
    return true;
}

std::string Joined(const std::vector<std::string>& parts, bool trailingSlash) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    if (trailingSlash && !out.empty()) out += '/';
    return out;
}

// An absolute path with "." and ".." taken out lexically, ending in '/'.
std::string AbsoluteFolder(const std::string& path) {
    std::vector<std::string> parts;
    Walk(parts, path);  // ".." above "/" stays at "/"
    return "/" + Joined(parts, true);
}

// The name taken from the current folder, relative to the root of the tree; false
// when it climbs out of the tree.
bool InsideTree(const std::string& name, std::string& relative) {
    std::vector<std::string> parts = Components(position);
    if (!Walk(parts, name)) return false;
    relative = Joined(parts, !name.empty() && name.back() == '/');
    return true;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Makes every missing folder of an absolute path. They are private to the player,
// as the XDG base folders are meant to be.
bool MakeFolders(const std::string& folder, bool& created) {
    std::string path;
    for (const std::string& part : Components(folder)) {
        path += "/" + part;
        int kind = KindOf(path);
        if (kind == 2) continue;
        if (kind == 1) return false;
        if (mkdir(path.c_str(), 0700) != 0 && KindOf(path) != 2) return false;
        created = true;
    }
    return KindOf(folder) == 2;
}

// The player's home, or empty when there is none: never a shared folder such
// as the temporary one, where another user could prepare the player's files.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && IsAbsolute(home)) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && IsAbsolute(entry->pw_dir))
        return entry->pw_dir;
    return "";
}

}  // namespace

std::string UserDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdg && IsAbsolute(xdg)) return AbsoluteFolder(std::string(xdg) + "/wordloom/Files");
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : AbsoluteFolder(home + "/.local/share/wordloom/Files");
}

std::string InstalledDataRoot() { return AbsoluteFolder(BaseFolder() + WORDLOOM_DATA_FROM_PROGRAM); }

DataFolders OpenDataFolders() {
    DataFolders chosen;
    const std::string beside = AbsoluteFolder(BaseFolder() + "Files");
    const int kind = KindOf(beside.substr(0, beside.size() - 1));
    if (kind == 2 && access(beside.c_str(), W_OK) == 0) {
        chosen.writeRoot = beside;
    } else {
        chosen.installed = true;
        chosen.besideProgram = kind == 1 ? "a file" : (kind == 2 ? "read-only" : "");
        chosen.writeRoot = UserDataRoot();
        // A read-only Files/ beside the program (a copy on a read-only medium) is
        // the game's data; otherwise the installed data is.
        chosen.readRoot = kind == 2 ? beside : InstalledDataRoot();
        // The only folder made on the player's behalf is the write root; the game's
        // own folders inside it are made by start-up, which logs them.
        bool made = false;
        if (!chosen.writeRoot.empty() && KindOf(chosen.writeRoot) != 2) MakeFolders(chosen.writeRoot, made);
        chosen.createdWriteRoot = made;
    }
    chosen.writeRootReady = KindOf(chosen.writeRoot) == 2;
    layout = chosen;
    open = true;
    position.clear();
    if ((layout.writeRoot.empty() || chdir(layout.writeRoot.c_str()) != 0) && !layout.readRoot.empty())
        (void)chdir(layout.readRoot.c_str());
    return layout;
}

bool DataFoldersOpen() { return open; }
const DataFolders& CurrentDataFolders() { return layout; }

void CloseDataFolders() {
    open = false;
    layout = DataFolders{};
    position.clear();
}

std::string PathForWriting(const std::string& name) {
    if (!open || IsAbsolute(name)) return name;
    std::string relative;
    // Without a folder for the player's files nothing is written at all.
    if (name.empty() || layout.writeRoot.empty() || !InsideTree(name, relative)) return std::string();
    return layout.writeRoot + relative;
}

std::string PathForReading(const std::string& name) {
    if (!open || IsAbsolute(name)) return name;
    std::string relative;
    if (name.empty() || !InsideTree(name, relative)) return std::string();
    if (layout.writeRoot.empty()) return layout.readRoot.empty() ? std::string() : layout.readRoot + relative;
    const std::string written = layout.writeRoot + relative;
    if (layout.readRoot.empty() || KindOf(written) != 0) return written;
    const std::string installed = layout.readRoot + relative;
    return KindOf(installed) != 0 ? installed : written;
}

bool ChangeDataFolder(const std::string& path) {
    if (!open || path.empty()) return false;
    std::string relative;
    if (IsAbsolute(path)) {
        // Only a folder of the tree itself (as CurrentDir gave it) is accepted.
        const std::string folder = AbsoluteFolder(path);
        bool found = false;
        for (const std::string& root : {layout.writeRoot, layout.readRoot}) {
            if (!found && !root.empty() && folder.compare(0, root.size(), root) == 0) {
                relative = folder.substr(root.size());
                found = true;
            }
        }
        if (!found) return false;
    } else if (!InsideTree(path, relative)) {
        return false;
    }
    if (!relative.empty() && relative.back() != '/') relative += '/';
    position = relative;
    // The process follows when the folder exists, so nothing relative can land
    // outside the tree; file names are resolved from the position in any case.
    for (const std::string& root : {layout.writeRoot, layout.readRoot}) {
        if (!root.empty() && KindOf(root + position) == 2) {
            (void)chdir((root + position).c_str());
            return true;
        }
    }
    return false;
}

std::string CurrentDataFolder() {
    if (!open) return std::string();
    return (layout.writeRoot.empty() ? layout.readRoot : layout.writeRoot) + position;
}

}  // namespace platform
