// How a Windows test steers the test engine: environment variables, read by the engine when it
// needs them, so that they reach the engine in the test's own process and in the programs it starts.
#pragma once

#include <windows.h>

namespace test_engine {

// The DPI that every monitor reports, in decimal; 144 when unset.
inline constexpr wchar_t kDpiVariable[] = L"LIRAFON_TEST_ENGINE_DPI";
inline constexpr unsigned int kDefaultDpi = 144;
// "1": the engine cannot make a view.
inline constexpr wchar_t kFailViewVariable[] = L"LIRAFON_TEST_ENGINE_FAIL_VIEW";
// A window message, in decimal, that the engine handles itself when the host offers it.
inline constexpr wchar_t kClaimVariable[] = L"LIRAFON_TEST_ENGINE_CLAIM";
inline constexpr LRESULT kClaimResult = 0x1234;
// "1": the engine closes the top-level window once its first frame has been presented.
inline constexpr wchar_t kCloseAfterFirstFrameVariable[] = L"LIRAFON_TEST_ENGINE_CLOSE_AFTER_FIRST_FRAME";

} // namespace test_engine
