// The diagnostics console of a program started under a debugger without a console of its own.
#pragma once

// Opens a console window and sends the standard output and error there.
void OpenDebugConsole();
