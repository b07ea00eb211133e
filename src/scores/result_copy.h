// The result of a daily game as one plain line the player can copy at the name
// entry: shown with its hint under the name, copied by Ctrl+C or a click on it; a
// message confirms the copy.
#pragma once
#include <string>

// The line the next name entry offers; empty offers nothing (after an ordinary game).
void OfferResultLine(const std::string& line);
const std::string& OfferedResultLine();
// One frame of the offer, inside the name entry's frame: draws the line and its
// hint and copies on Ctrl+C or a fresh click on them. True while the held press of
// the left button began on them: that press copies and does not confirm the name.
bool ResultLineFrame();
// Puts the offered line on the clipboard and says so (or says that it failed).
void CopyResultLine();
