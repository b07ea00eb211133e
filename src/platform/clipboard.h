// The system clipboard, through SDL's own (on the dummy driver of test mode SDL
// keeps the text itself, so tests read back what was copied). Texts are the
// game's Latin-1 byte strings; the clipboard holds UTF-8.
#pragma once
#include <string>

namespace platform {

// Puts the text on the clipboard; false (and nothing copied) while no display is
// open or when the window system refuses it.
bool SetClipboardText(const std::string& latin1);
// The clipboard's text as Latin-1 (characters beyond Latin-1 become "?"); empty
// when it holds no text or no display is open.
std::string ClipboardText();

}  // namespace platform
