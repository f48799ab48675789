// The main window: a Win32Window whose only child is the engine's view. The engine and its
// plug-ins see every top-level message first, and the window appears with the engine's first frame.
#pragma once

#include "win32_window.h"

#include "../common/engine_project.h"

class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnCreated() override;
    void OnDestroying() override;

private:
    void releaseViewController();

    EngineProject m_project;
    // Owns the engine and its view.
    LirafonViewControllerRef m_viewController = nullptr;
};
