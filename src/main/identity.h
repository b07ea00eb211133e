// The program's identity: the writer of the window title and the credits
// (shared/program_state.h).
#pragma once

// Sets the window title text and the credit lines.
void SetIdentity();
