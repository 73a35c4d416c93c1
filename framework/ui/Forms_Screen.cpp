// TScreen (forms, monitors, resolution, cursors, fonts) and TMonitor; the hint window.
#include <algorithm>

#include "Forms.h"
#include "PlatformFacts.h"
#include "WideText.h"

namespace {

// The list to fill arrives through data, as a plain callback has no object of its own. FALSE would
// end the enumeration after this monitor.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    reinterpret_cast<std::vector<std::unique_ptr<TMonitor>>*>(data)->push_back(std::make_unique<TMonitor>(monitor));
    return TRUE;
}

// Compared field by field, since characters behind the terminator of lfFaceName may differ between
// equal fonts. The output and clip precisions take no part.
bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           wcscmp(a.lfFaceName, b.lfFaceName) == 0;
}

// Every size and font the system draws windows with: a form may lay out in any of them.
bool SameMetrics(const NONCLIENTMETRICSW& a, const NONCLIENTMETRICSW& b)
{
    return a.iBorderWidth == b.iBorderWidth && a.iScrollWidth == b.iScrollWidth &&
           a.iScrollHeight == b.iScrollHeight && a.iCaptionWidth == b.iCaptionWidth &&
           a.iCaptionHeight == b.iCaptionHeight && a.iSmCaptionWidth == b.iSmCaptionWidth &&
           a.iSmCaptionHeight == b.iSmCaptionHeight && a.iMenuWidth == b.iMenuWidth &&
           a.iMenuHeight == b.iMenuHeight && a.iPaddedBorderWidth == b.iPaddedBorderWidth &&
           SameLogFont(a.lfCaptionFont, b.lfCaptionFont) && SameLogFont(a.lfSmCaptionFont, b.lfSmCaptionFont) &&
           SameLogFont(a.lfMenuFont, b.lfMenuFont) && SameLogFont(a.lfStatusFont, b.lfStatusFont) &&
           SameLogFont(a.lfMessageFont, b.lfMessageFont);
}

int CALLBACK AddFontName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    if (font->lfFaceName[0] != L'@') // vertical variants
        reinterpret_cast<TStringList*>(data)->Add(FromWidePtr(font->lfFaceName));
    // Zero would stop the enumeration.
    return 1;
}

} // namespace

TRect TMonitor::BoundsRect() const
{
    // GetMonitorInfoW fails unless the first field holds the structure's size. The rest is zero,
    // so a handle whose monitor has gone gives an empty rectangle. Coordinates are those of the
    // virtual screen, thus negative left of or above the primary monitor.
    MONITORINFO info{sizeof(info), {}, {}, 0};
    GetMonitorInfoW(FHandle, &info);
    return FromWinRect(info.rcMonitor);
}

TRect TMonitor::WorkareaRect() const
{
    MONITORINFO info{sizeof(info), {}, {}, 0};
    GetMonitorInfoW(FHandle, &info);
    return FromWinRect(info.rcWork);
}

bool TMonitor::Primary() const
{
    MONITORINFO info{sizeof(info), {}, {}, 0};
    GetMonitorInfoW(FHandle, &info);
    return (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

int TMonitor::PixelsPerInch() const { return PlatformMonitorDpi(FHandle); }

TScreen::TScreen(TComponent* owner)
    : TComponent(owner), FHintFont(std::make_unique<TFont>()), FMenuFont(std::make_unique<TFont>())
{
    ReadSystemFonts();
}

// Returns true when the metrics differ from those kept in FMetrics and have been taken over; a
// failed query changes nothing and returns false.
bool TScreen::ReadSystemFonts()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return false;
    if (SameMetrics(metrics, FMetrics))
        return false;
    // A change elsewhere, such as in the caption font, leaves the hint font object as it is.
    if (!SameLogFont(metrics.lfStatusFont, FMetrics.lfStatusFont))
        FHintFont->SetHandle(CreateFontIndirectW(&metrics.lfStatusFont));
    if (!SameLogFont(metrics.lfMenuFont, FMetrics.lfMenuFont))
        FMenuFont->SetHandle(CreateFontIndirectW(&metrics.lfMenuFont));
    // Stored last: the two font comparisons above need the former metrics.
    FMetrics = metrics;
    return true;
}

void TScreen::FollowSystemFonts()
{
    if (!ReadSystemFonts())
        return;
    // THintWindow copies the hint font in its constructor, so an existing window would go on with
    // the former font.
    if (Application)
        Application->DropHintWindow();
    // A form's handler may free any form: each is told while it is still listed. A form within
    // another hears it from that one, as its controls do.
    const std::vector<TCustomForm*> forms = FForms;
    // The copy may hold addresses of forms already freed. The search compares addresses alone and
    // must come before form->Parent(), which reads the object; it relies on RemoveForm having been
    // called for a freed form.
    for (TCustomForm* form : forms)
        if (std::find(FForms.begin(), FForms.end(), form) != FForms.end() && !form->Parent())
            form->Perform(CM_SYSFONTCHANGED);
}

TScreen::~TScreen() = default;

void TScreen::AddForm(TCustomForm* form)
{
    FForms.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    std::erase(FForms, form);
    if (FActiveForm == form) {
        FActiveForm = nullptr;
        FActiveControl = nullptr;
    }
}

// Rebuilds the list from nothing, which destroys the TMonitor objects handed out before. A caller
// must not keep a TMonitor pointer across this.
void TScreen::MonitorsNeeded() const
{
    FMonitors.clear();
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&FMonitors));
}

// Enumerates at each call, so monitors plugged in or removed are noticed. Read the count once
// before a loop: as the loop's condition it would rebuild the list at every pass.
int TScreen::MonitorCount() const
{
    MonitorsNeeded();
    return static_cast<int>(FMonitors.size());
}

TMonitor* TScreen::Monitors(int index) const
{
    if (FMonitors.empty())
        MonitorsNeeded();
    // An index outside the list raises std::out_of_range; a negative one becomes a huge size_t and
    // is caught the same way.
    return FMonitors.at(static_cast<size_t>(index)).get();
}

namespace {

// Adds a handle that is not listed yet, so the caller gets an object owned by the list. Objects
// are held by pointer, so a growing list does not move them.
TMonitor* FindMonitor(std::vector<std::unique_ptr<TMonitor>>& monitors, HMONITOR handle)
{
    for (auto& m : monitors)
        if (m->Handle() == handle)
            return m.get();
    monitors.push_back(std::make_unique<TMonitor>(handle));
    return monitors.back().get();
}

} // namespace

TMonitor* TScreen::MonitorFromWindow(HWND wnd) const
{
    // The leading :: picks the system function, not this method. MONITOR_DEFAULTTONEAREST yields a
    // monitor even for a window that lies outside all of them.
    return FindMonitor(FMonitors, ::MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST));
}

TMonitor* TScreen::MonitorOfHandle(HMONITOR handle) const { return FindMonitor(FMonitors, handle); }

TMonitor* TScreen::MonitorFromPoint(TPoint p) const
{
    return FindMonitor(FMonitors, ::MonitorFromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONEAREST));
}

TRect TScreen::WorkAreaRect() const
{
    RECT r;
    // This query answers for the primary monitor; TMonitor::WorkareaRect serves the others.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return FromWinRect(r);
}

int TScreen::PixelsPerInch() const { return PlatformScreenDpi(); }

void TScreen::SetCursor(TCursor value)
{
    // Kept as asked, crDefault included, although the arrow is what gets shown for it. The shape
    // lasts until a window sets its own on the next mouse movement.
    FCursor = value;
    ::SetCursor(Cursors(value == crDefault ? crArrow : value));
}

// Translates a cursor number into a stock system cursor; an unknown number gives the arrow. These
// handles are shared and must not be destroyed.
HCURSOR TScreen::Cursors(TCursor cursor) const
{
    const wchar_t* id = IDC_ARROW;
    switch (cursor) {
    // A null handle makes the system show no cursor.
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo:
    case crNoDrop: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
    }
    return LoadCursorW(nullptr, id);
}

TStrings* TScreen::Fonts() const
{
    if (!FFonts) {
        FFonts = std::make_unique<TStringList>();
        // Set before the names come in, so that ReadFonts fills a list that already keeps its
        // order.
        FFonts->SetSorted(true);
        ReadFonts();
    }
    return FFonts.get();
}

void TScreen::ReadFonts() const
{
    FFonts->Clear();
    HDC dc = GetDC(nullptr);
    LOGFONTW lf{};
    // With no face name given, this asks for every family in every character set, so one name may
    // reach AddFontName several times.
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &lf, AddFontName, reinterpret_cast<LPARAM>(FFonts.get()), 0);
    ReleaseDC(nullptr, dc);
}

void TScreen::ResetFonts()
{
    // The list object stays: callers may hold it.
    if (FFonts)
        ReadFonts();
}

// ---------------------------------------------------------------------------------------------

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner)
{
    SetColor(clInfoBk);
    SetVisible(false);
    // A hint window may be made while there is no screen object; it then keeps the control's own
    // font.
    if (Screen)
        Font()->Assign(Screen->HintFont());
    // Comes after Assign, so that no colour copied with the hint font can replace it.
    Font()->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Replaces the inherited style instead of adding to it: a child style would clip the hint to
    // its parent. The extended styles keep it off the taskbar and the focus where it is.
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    if (UseRightToLeftReading())
        params.ExStyle |= WS_EX_RTLREADING;
    params.WindowClassStyle |= CS_SAVEBITS;
}

// Measures the text wrapped at maxWidth and returns a rectangle at the origin, to be moved by the
// caller. Text of 100 by 13 gives 108 by 17, which leaves room for the border and for the offset
// of 2 and 1 that Paint uses.
TRect THintWindow::CalcHintRect(int maxWidth, const String& text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    RECT r{0, 0, maxWidth, 0};
    // Wrapping and prefix flags must match those in Paint, or the text would break into other
    // lines than were measured.
    DrawTextW(dc, WidePtr(text), -1, &r, DrawTextBiDiModeFlags(DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return Rect(0, 0, r.right + 8, r.bottom + 4);
}

void THintWindow::ActivateHint(TRect rect, const String& text)
{
    SetCaption(text);
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    SetWindowPos(Handle(), HWND_TOPMOST, rect.Left, rect.Top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // A window shown again at the same size would otherwise keep the former text.
    Invalidate();
}

void THintWindow::Paint()
{
    TRect r = ClientRect();
    Canvas()->FillRect(r);
    String text = Caption();
    r.Left += 2;
    r.Top += 1;
    RECT wr = ToWinRect(r);
    SetBkMode(Canvas()->Handle(), TRANSPARENT);
    SetTextColor(Canvas()->Handle(), static_cast<COLORREF>(ColorToRGB(Font()->Color())));
    SelectObject(Canvas()->Handle(), Font()->Handle());
    DrawTextW(Canvas()->Handle(), WidePtr(text), -1, &wr, DrawTextBiDiModeFlags(DT_WORDBREAK | DT_NOPREFIX));
}
