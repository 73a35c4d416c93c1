#pragma once
// The system's touch-gesture calls, which came with Windows 7: bound by name, so that the program
// also starts on Vista, where a control sees no gestures and asks for none. A test may put calls
// of its own in place for a scope, as the platform facts are injected.
#include "WinApiNames.h"

struct TGestureApi {
    BOOL(WINAPI* GetGestureInfo)(HGESTUREINFO, PGESTUREINFO) = nullptr;
    BOOL(WINAPI* CloseGestureInfoHandle)(HGESTUREINFO) = nullptr;
    BOOL(WINAPI* SetGestureConfig)(HWND, DWORD, UINT, PGESTURECONFIG, UINT) = nullptr;
};

// The calls in use: the system's, or those a test injected.
const TGestureApi& GestureApi();

class TInjectedGestureApi {
public:
    explicit TInjectedGestureApi(const TGestureApi& api);
    ~TInjectedGestureApi();
    TInjectedGestureApi(const TInjectedGestureApi&) = delete;
    TInjectedGestureApi& operator=(const TInjectedGestureApi&) = delete;

private:
    const TGestureApi* FPrevious;
    TGestureApi FApi;
};
