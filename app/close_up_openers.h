#pragma once

// Installs the close-ups every match scene pushes over itself (the kick
// close-up today), so that a scene finds its close-up whatever entry point
// ran first. Start-up calls it once; calling it again changes nothing.
void installCloseUpOpeners();
