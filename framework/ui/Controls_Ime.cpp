// The input method a windowed control asks for while it has the focus (ImeMode, ImeName).
#include <iterator>
#include <vector>

#include "Controls.h"

#include <imm.h>

#include "SystemFunction.h"
#include "WideText.h"

namespace {

// The input-method calls, bound by name: the library is loaded only once a control asks for an
// input method, and a system without it leaves the controls' input as it is.
struct TImmCalls {
    HIMC(WINAPI* GetContext)(HWND);
    BOOL(WINAPI* ReleaseContext)(HWND, HIMC);
    BOOL(WINAPI* SetOpenStatus)(HIMC, BOOL);
    BOOL(WINAPI* GetConversionStatus)(HIMC, DWORD*, DWORD*);
    BOOL(WINAPI* SetConversionStatus)(HIMC, DWORD, DWORD);
    BOOL(WINAPI* AssociateContextEx)(HWND, HIMC, DWORD);
    UINT(WINAPI* GetDescription)(HKL, wchar_t*, UINT);
};

const TImmCalls& Imm()
{
    static const TImmCalls calls{
        SystemFunction<decltype(TImmCalls::GetContext)>(L"imm32.dll", "ImmGetContext"),
        SystemFunction<decltype(TImmCalls::ReleaseContext)>(L"imm32.dll", "ImmReleaseContext"),
        SystemFunction<decltype(TImmCalls::SetOpenStatus)>(L"imm32.dll", "ImmSetOpenStatus"),
        SystemFunction<decltype(TImmCalls::GetConversionStatus)>(L"imm32.dll", "ImmGetConversionStatus"),
        SystemFunction<decltype(TImmCalls::SetConversionStatus)>(L"imm32.dll", "ImmSetConversionStatus"),
        SystemFunction<decltype(TImmCalls::AssociateContextEx)>(L"imm32.dll", "ImmAssociateContextEx"),
        SystemFunction<decltype(TImmCalls::GetDescription)>(L"imm32.dll", "ImmGetDescriptionW"),
    };
    return calls;
}

// The conversion mode each mode after imDontCare opens the input method in.
constexpr DWORD ConversionModes[] = {
    IME_CMODE_ALPHANUMERIC,                                         // imSAlpha
    IME_CMODE_ALPHANUMERIC | IME_CMODE_FULLSHAPE,                   // imAlpha
    IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE,                         // imHira
    IME_CMODE_NATIVE | IME_CMODE_KATAKANA,                          // imSKata
    IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE,    // imKata
    IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE,                         // imChinese
    IME_CMODE_NATIVE,                                               // imSHanguel
    IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE,                         // imHanguel
};
static_assert(std::size(ConversionModes) == imHanguel - imDontCare);

// The keyboard layout whose input method has this description; null when none has.
HKL LayoutNamed(const String& name)
{
    const auto describe = Imm().GetDescription;
    if (!describe)
        return nullptr;
    std::vector<HKL> layouts(static_cast<size_t>(GetKeyboardLayoutList(0, nullptr)));
    layouts.resize(static_cast<size_t>(GetKeyboardLayoutList(static_cast<int>(layouts.size()), layouts.data())));
    for (HKL layout : layouts) {
        wchar_t text[256] = {};
        if (describe(layout, text, static_cast<UINT>(std::size(text))) && FromWidePtr(text) == name)
            return layout;
    }
    return nullptr;
}

void SetConversionMode(HIMC context, DWORD mode)
{
    const TImmCalls& imm = Imm();
    DWORD conversion = 0, sentence = 0;
    if (!imm.GetConversionStatus || !imm.SetConversionStatus || !imm.GetConversionStatus(context, &conversion, &sentence))
        return;
    constexpr DWORD modeBits = IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE;
    imm.SetConversionStatus(context, (conversion & ~modeBits) | mode, sentence);
}

} // namespace

void TWinControl::ApplyIme()
{
    if (!FImeName.empty()) {
        HKL wanted = LayoutNamed(FImeName);
        HKL now = GetKeyboardLayout(0);
        if (wanted && wanted != now && ActivateKeyboardLayout(wanted, 0))
            FLayoutBeforeIme = now;
    }
    if (FImeMode == imDontCare && !FImeDisabled)
        return;
    const TImmCalls& imm = Imm();
    if (!imm.AssociateContextEx || !imm.GetContext || !imm.ReleaseContext || !imm.SetOpenStatus)
        return;
    // Disabled: the window has no input context while the mode stays so.
    if (FImeMode == imDisable) {
        FImeDisabled = imm.AssociateContextEx(FHandle, nullptr, 0) != FALSE;
        return;
    }
    if (FImeDisabled) {
        imm.AssociateContextEx(FHandle, nullptr, IACE_DEFAULT);
        FImeDisabled = false;
    }
    if (FImeMode == imDontCare)
        return;
    HIMC context = imm.GetContext(FHandle);
    if (!context)
        return;
    imm.SetOpenStatus(context, FImeMode != imClose);
    if (FImeMode > imDontCare)
        SetConversionMode(context, ConversionModes[FImeMode - imDontCare - 1]);
    imm.ReleaseContext(FHandle, context);
}

void TWinControl::ResetIme()
{
    if (FLayoutBeforeIme)
        ActivateKeyboardLayout(FLayoutBeforeIme, 0);
    FLayoutBeforeIme = nullptr;
}
