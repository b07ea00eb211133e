// Where a lower floor calls a higher one, it calls through a table or a hook that
// start-up fills here: the frame service's services, the settings panel's "Apply"
// and the display setup's reading of the score file. (The closing's savers are
// registered by their owners.)
#pragma once

void InstallSeams();
