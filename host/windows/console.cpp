/*
 * Gives the process a console and points the C, C++ and engine output at it, in that order;
 * without a new console nothing changes.
 */
#include "console.h"

#include <lirafon/engine.h>

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

void OpenDebugConsole()
{
    if (!AllocConsole())
        return;
    if (!std::freopen("CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (!std::freopen("CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    std::cout.clear();
    std::cerr.clear();
    LirafonEngineResyncOutputStreams();
}
