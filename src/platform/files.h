// Files and folders: current folder, existence tests, text streams with one byte
// per character, atomic replacement, and byte blocks with 32-bit little-endian access.
//
// Every file the program writes is first written under a fresh temporary name in
// the same folder ("<name>.tmp-<process>-<random>"), created exclusively so that
// nothing planted under that name (a symlink, a file, a folder) is ever written
// through or stands in the way, and then renamed over the target. Temporaries
// left behind by a process that died are removed by the next write of that file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Folder of the executable, ending in '/'.
std::string BaseFolder();
bool ChangeDir(const std::string& path);
std::string CurrentDir();
// What stands at a name: nothing, a plain file or a folder. Links are followed; a
// FIFO, a socket, a device and a link that leads nowhere or in a loop also give
// kNoFile.
enum FileKind { kNoFile = 0, kPlainFile = 1, kFolder = 2 };
int FileType(const std::string& path);
// True when anything at all stands at the name, unlike FileType: a link that
// leads nowhere or in a loop, a FIFO, a socket or a device too. Such a thing is
// never replaced by a write (its Problem() says why).
bool NameTaken(const std::string& path);
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);
// Removes the file when the program ends in any way short of a crash: through
// EndProcess (closing, a signal, no display) or an exception nobody handled.
// DeleteFile of the same file (from the same folder) forgets it again. For
// markers that only a crash may leave behind.
void RemoveWhenProcessEnds(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

// Reads a text file line by line. A line is the bytes up to a line feed; carriage
// returns are dropped and every other byte, zero included, is part of the line.
// Lines longer than maxLine bytes are cut (the rest of the line is skipped), so
// any file is read in bounded memory.
class TextReader {
public:
    static constexpr size_t kMaxLine = 65536;
    explicit TextReader(const std::string& path);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    bool IsOpen() const { return file_ != nullptr; }
    bool Eof();
    std::string ReadLine();
    // True when the file could not be opened or a read failed, so that what was
    // read is not the whole file.
    bool Failed() const { return failed_; }
    // False when the last line read ran into the end of the file without its
    // line feed (a file cut short mid-line).
    bool LineEnded() const { return lineEnded_; }
    void Close();

private:
    FILE* file_ = nullptr;
    bool failed_ = false;
    bool lineEnded_ = true;
};

// Writes a text file line by line (each line ended by CR LF). The file is written
// under a temporary name beside the target and renamed over it by Commit(), so a
// crash never leaves a half-written file. Destroying an uncommitted writer
// discards the temporary file.
class TextWriter {
public:
    explicit TextWriter(const std::string& path);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    bool IsOpen() const { return file_ != nullptr; }
    void WriteLine(const std::string& line);
    // Flushes, syncs and renames into place. Returns false if anything failed.
    bool Commit();
    // Why the file could not be written (the system's reason), empty while all is well.
    const std::string& Problem() const { return problem_; }

private:
    FILE* file_ = nullptr;
    std::string path_;
    std::string tempPath_;
    std::string problem_;
    bool failed_ = false;
};

// Holds the folder of a file locked while it lives, so that two copies of the
// program do not read, merge and replace that file at the same moment. Waits up
// to about two seconds for the other copy, then goes on without the lock: a save
// is never held up for good.
class FolderLock {
public:
    explicit FolderLock(const std::string& fileName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Holds a file of the game's tree locked while it lives (made, empty, when it is
// missing), taken only when no other process holds it: the mark of the running
// copy that owns what is kept beside it. It does not wait. The system lets the
// lock go however the process ends, a kill or a power cut included, so a lock is
// never left behind. A name that is not a plain file (a symlink, a folder) or a
// folder that cannot be written gives neither Held nor HeldElsewhere.
class FileLock {
public:
    explicit FileLock(const std::string& fileName);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    // Another process holds it.
    bool HeldElsewhere() const { return elsewhere_; }

private:
    int fd_ = -1;
    bool elsewhere_ = false;
};

// Creates path afresh as an empty file open for writing, replacing what was there:
// a symlink in its place is replaced, never written through. nullptr on failure.
FILE* CreateFreshFile(const std::string& path);

// A fixed-size block of bytes, read and written as 32-bit little-endian integers.
// Reads and writes outside the block are ignored (reads give 0).
class ByteBlock {
public:
    ByteBlock() = default;
    explicit ByteBlock(size_t size) : bytes_(size, 0) {}
    size_t Size() const { return bytes_.size(); }
    void Resize(size_t size) { bytes_.resize(size, 0); }
    int32_t PeekInt(size_t offset) const;
    void PokeInt(size_t offset, int32_t value);
    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }
    std::vector<uint8_t>& Bytes() { return bytes_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

bool LoadBlock(const std::string& path, ByteBlock& block);
bool SaveBlock(const std::string& path, const ByteBlock& block);

// Opens a resource compiled into the program as a block of its exact size.
// Known names: "sowpods_bank_zip.dat". Unknown names give an empty block.
ByteBlock OpenResource(const std::string& name);

}  // namespace platform
