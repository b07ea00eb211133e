#include "platform/files.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/internal.h"

#include "platform/data_folders.h"
#include "platform/testing.h"

namespace platform {

namespace {
std::string baseOverride;
}

void SetBaseFolder(const std::string& path) {
    baseOverride = path;
    CloseDataFolders();
}

std::string BaseFolder() {
    if (!baseOverride.empty()) return baseOverride.back() == '/' ? baseOverride : baseOverride + "/";
    char* base = SDL_GetBasePath();
    std::string path = base ? base : "./";
    SDL_free(base);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool ChangeDir(const std::string& path) {
    if (DataFoldersOpen()) return ChangeDataFolder(path);
    return !path.empty() && chdir(path.c_str()) == 0;
}

std::string CurrentDir() {
    if (DataFoldersOpen()) return CurrentDataFolder();
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer)) return std::string();
    std::string path = buffer;
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

int FileType(const std::string& name) {
    const std::string path = PathForReading(name);
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return kNoFile;
    if (S_ISDIR(info.st_mode)) return kFolder;
    if (S_ISREG(info.st_mode)) return kPlainFile;
    return kNoFile;
}

bool NameTaken(const std::string& name) {
    const std::string path = PathForReading(name);
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

bool CreateDir(const std::string& name) {
    const std::string path = PathForWriting(name);
    if (path.empty()) return false;
    // Made now or already there as a folder; a file of that name is not a folder.
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat info {};
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {
// Files to remove at an orderly end of the process, by their real paths.
std::vector<std::string>& RemovedAtEnd() {
    static std::vector<std::string> paths;
    return paths;
}
}  // namespace

void RemoveWhenProcessEnds(const std::string& name) {
    std::string path = PathForWriting(name);
    // Held as an absolute path: the current folder may change before the end.
    if (!path.empty() && path[0] != '/') path = CurrentDir() + path;
    if (!path.empty()) RemovedAtEnd().push_back(path);
}

namespace detail {
void RemoveFilesAtEnd() {
    for (const std::string& path : RemovedAtEnd()) unlink(path.c_str());
    RemovedAtEnd().clear();
}
}  // namespace detail

bool DeleteFile(const std::string& name) {
    const std::string path = PathForWriting(name);
    const std::string full = !path.empty() && path[0] != '/' ? CurrentDir() + path : path;
    auto& atEnd = RemovedAtEnd();
    atEnd.erase(std::remove(atEnd.begin(), atEnd.end(), full), atEnd.end());
    return std::remove(path.c_str()) == 0;
}
bool RenameFile(const std::string& from, const std::string& to) {
    return std::rename(PathForWriting(from).c_str(), PathForWriting(to).c_str()) == 0;
}

TextReader::TextReader(const std::string& name) {
    const std::string path = PathForReading(name);
    if (FileType(path) == kPlainFile) file_ = std::fopen(path.c_str(), "rb");
    failed_ = file_ == nullptr;
}

TextReader::~TextReader() { Close(); }

void TextReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool TextReader::Eof() {
    if (!file_) return true;
    int c = std::fgetc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) failed_ = true;
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

std::string TextReader::ReadLine() {
    std::string line;
    if (!file_) return line;
    int c;
    while ((c = std::fgetc(file_)) != EOF) {
        // A zero byte is an ordinary byte: ending the line there would split a
        // record in two and shift every record after it.
        if (c == '\n') break;
        if (c == '\r') continue;
        // Past the cap the rest of the line is skipped, not kept.
        if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
    }
    if (c == EOF && std::ferror(file_)) failed_ = true;
    lineEnded_ = c == '\n';
    return line;
}

namespace {

std::string SystemReason() { return std::strerror(errno); }

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process that made a temporary "<name>.tmp-<pid>-<random>", or 0 for names
// of any other shape.
long TempOwner(const std::string& suffix) {
    if (suffix.size() < 2 || suffix[0] != '-') return 0;
    char* end = nullptr;
    long pid = std::strtol(suffix.c_str() + 1, &end, 10);
    return (pid > 0 && end && *end == '-') ? pid : 0;
}

bool ProcessAlive(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Removes what earlier writes of path left behind: temporaries of processes that
// are gone, and the fixed "<name>.tmp" of older versions. Entries are removed
// themselves, never what a symlink points to; a folder only when it is empty.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = FolderOf(path), prefix = NameOf(path) + ".tmp";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const long self = static_cast<long>(getpid());
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string suffix = name.substr(prefix.size());
        const long owner = TempOwner(suffix);
        if (suffix.empty() || (owner != 0 && owner != self && !ProcessAlive(owner))) stale.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : stale) {
        const std::string full = folder + "/" + name;
        struct stat info {};
        if (lstat(full.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) rmdir(full.c_str());
        else unlink(full.c_str());
    }
}

// Syncs the folder so that a rename in it survives a power cut.
void SyncFolder(const std::string& path) {
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Why the thing standing at path must not be replaced, or empty: a file, a
// link to one, a folder (which a rename cannot replace anyway) and nothing at
// all may be. A link that leads nowhere or in a loop may stand for a file kept
// elsewhere (on a disk not mounted now); a FIFO, socket or device is no file.
std::string NotToBeReplaced(const std::string& path) {
    struct stat link {}, target {};
    if (lstat(path.c_str(), &link) != 0) return "";
    if (stat(path.c_str(), &target) != 0) {
        const bool loop = errno == ELOOP;
        return NameOf(path) + (loop ? " is a link loop" : " is a link that leads nowhere") + ", not a file";
    }
    if (S_ISREG(target.st_mode) || S_ISDIR(target.st_mode)) return "";
    return NameOf(path) + " is not a regular file (a FIFO, socket or device)";
}

}  // namespace

namespace detail {

FILE* OpenFreshTemp(const std::string& path, std::string& temp, std::string& problem, bool replaceAnything) {
    temp.clear();
    // An empty path is a name the data folders refused (it would leave Files/).
    if (path.empty()) {
        problem = DataFoldersOpen() && CurrentDataFolders().writeRoot.empty() ? "no folder to keep the player's files in"
                                                                              : "outside the game's folders";
        return nullptr;
    }
    if (!replaceAnything) {
        problem = NotToBeReplaced(path);
        if (!problem.empty()) return nullptr;
    }
    RemoveStaleTemps(path);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned mix = static_cast<unsigned>(now.tv_nsec) ^ (++counter * 2654435761u);
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%08x", static_cast<long>(getpid()), mix);
        temp = path + suffix;
        // Exclusive creation: a name that exists in any form, a symlink included,
        // is never opened; another fresh name is tried instead.
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            FILE* file = fdopen(fd, "wb");
            if (file) return file;
            problem = SystemReason();
            close(fd);
            unlink(temp.c_str());
            return nullptr;
        }
        if (errno != EEXIST) break;
    }
    problem = SystemReason();
    temp.clear();
    return nullptr;
}

bool CommitTemp(FILE* file, const std::string& temp, const std::string& path, std::string& problem) {
    bool ok = std::fflush(file) == 0;
    // The data reaches the disk before the rename makes it the file, so a crash
    // leaves either the old file or the whole new one.
    if (ok) ok = fsync(fileno(file)) == 0;
    if (!ok) problem = SystemReason();
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        problem = SystemReason();
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = SystemReason();
    }
    if (ok) SyncFolder(path);
    else unlink(temp.c_str());
    return ok;
}

void DiscardTemp(FILE* file, const std::string& temp) {
    if (file) std::fclose(file);
    if (!temp.empty()) unlink(temp.c_str());
}

}  // namespace detail

TextWriter::TextWriter(const std::string& name) : path_(PathForWriting(name)) {
    file_ = detail::OpenFreshTemp(path_, tempPath_, problem_);
}

TextWriter::~TextWriter() {
    if (file_) detail::DiscardTemp(file_, tempPath_);
}

void TextWriter::WriteLine(const std::string& line) {
    if (!file_ || failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fwrite("\r\n", 1, 2, file_) != 2) {
        failed_ = true;
        problem_ = SystemReason();
    }
}

bool TextWriter::Commit() {
    if (!file_) return false;
    FILE* file = file_;
    file_ = nullptr;
    if (failed_) {
        detail::DiscardTemp(file, tempPath_);
        return false;
    }
    return detail::CommitTemp(file, tempPath_, path_, problem_);
}

FolderLock::FolderLock(const std::string& fileName) {
    const std::string path = PathForWriting(fileName);
    if (path.empty()) return;
    fd_ = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

FileLock::FileLock(const std::string& fileName) {
    const std::string path = PathForWriting(fileName);
    if (path.empty()) return;
    // Never through a symlink: the lock is a file of this tree, nothing it points at.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) return;
    struct stat info {};
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        int result;
        do result = flock(fd_, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0) return;
        elsewhere_ = errno == EWOULDBLOCK;
    }
    close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

FILE* CreateFreshFile(const std::string& name) {
    const std::string path = PathForWriting(name);
    std::string temp, problem;
    FILE* file = detail::OpenFreshTemp(path, temp, problem, true);
    if (!file) return nullptr;
    // Renaming the new empty file over the old name replaces whatever stood
    // there, a symlink included, instead of opening it.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        detail::DiscardTemp(file, temp);
        return nullptr;
    }
    return file;
}

int32_t ByteBlock::PeekInt(size_t offset) const {
    if (offset + 4 > bytes_.size() || offset + 4 < offset) return 0;
    const uint8_t* p = bytes_.data() + offset;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void ByteBlock::PokeInt(size_t offset, int32_t value) {
    if (offset + 4 > bytes_.size() || offset + 4 < offset) return;
    uint32_t v = static_cast<uint32_t>(value);
    uint8_t* p = bytes_.data() + offset;
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

bool LoadBlock(const std::string& name, ByteBlock& block) {
    const std::string path = PathForReading(name);
    if (FileType(path) != kPlainFile) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (size < 0) {
        std::fclose(f);
        return false;
    }
    block.Resize(0);
    block.Resize(static_cast<size_t>(size));
    size_t got = size > 0 ? std::fread(block.Data(), 1, static_cast<size_t>(size), f) : 0;
    std::fclose(f);
    return got == static_cast<size_t>(size);
}

bool SaveBlock(const std::string& name, const ByteBlock& block) {
    const std::string path = PathForWriting(name);
    if (path.empty()) return false;
    std::string temp, problem;
    FILE* f = detail::OpenFreshTemp(path, temp, problem);
    if (!f) return false;
    if (std::fwrite(block.Data(), 1, block.Size(), f) != block.Size()) {
        detail::DiscardTemp(f, temp);
        return false;
    }
    return detail::CommitTemp(f, temp, path, problem);
}

}  // namespace platform
