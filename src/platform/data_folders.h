// Where the program's files live. The game names every file relative to a current
// folder inside one "Files/" tree (Setup.ini and Debug.txt at its root, the shared
// assets in Common/, the game's own in 250/). Once the data folders are open, that
// tree may be two real folders:
//  - portable layout: the executable's folder holds a writable Files/, which is
//    read and written as it is (the build folder works this way);
//  - installed layout: the assets are read from the installed, read-only data and
//    everything the program writes goes to $XDG_DATA_HOME/wordloom/Files (by
//    default ~/.local/share/wordloom/Files), a mirror of Files/.
// Folder changes move inside the tree and never leave it, and a file name always
// points where the game puts that file, even while its folder is missing.
#pragma once
#include <string>

namespace platform {

struct DataFolders {
    bool installed = false;     // false: the portable Files/ beside the executable
    std::string writeRoot;      // where every file is written; absolute, ends in '/'; empty without a home
    std::string readRoot;       // installed assets read beneath the written files; empty when portable
    bool createdWriteRoot = false;
    bool writeRootReady = false;  // the write root is a folder
    // What stands at the executable's folder + "Files" when it is not used as the
    // portable tree: "" (nothing there), "a file", or "read-only".
    std::string besideProgram;
};

// Chooses the layout, makes the write root (and its missing parents) and moves to
// the root of the tree. Called once by start-up, before anything is read or written.
DataFolders OpenDataFolders();
bool DataFoldersOpen();
// The layout in use (empty roots while the data folders are not open).
const DataFolders& CurrentDataFolders();

// Where the player's own files go in the installed layout: $XDG_DATA_HOME (when
// set to an absolute path), else the home folder's .local/share (HOME, else the
// user's passwd entry), followed by "wordloom/Files/". Empty when there is no
// home: then nothing is kept.
std::string UserDataRoot();
// The installed assets: the executable's folder followed by the data folder the
// install rules put beside it (../share/wordloom/Files/ for a program in bin/).
std::string InstalledDataRoot();

// The real path of a file named relative to the current folder of the tree.
// Reading prefers the player's written copy and falls back to the installed asset;
// writing always goes to the written tree. A name that would climb out of the tree
// gives an empty path, which no file operation accepts. Absolute names, and every
// name while the data folders are not open, are returned as they are.
std::string PathForReading(const std::string& name);
std::string PathForWriting(const std::string& name);

// Folder changes and the current folder while the data folders are open (ChangeDir
// and CurrentDir of files.h call these). A change that would leave the tree is
// refused; otherwise the current folder follows it, and the result tells whether
// that folder exists.
bool ChangeDataFolder(const std::string& path);
std::string CurrentDataFolder();

}  // namespace platform
