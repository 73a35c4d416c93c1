// The fair reference for the start-up benchmark: the tool's main window written straight on Win32,
// without the framework. It loads the same system libraries, starts COM, the common controls and GDI+
// as the tool does, and creates the same windows with the same styles, fonts, colours and texts; the
// labels are painted by their panels. What the tool draws through GDI+ (the main panel's translucent
// fill and dark frame, the close glyph, the vector word mark) the twin draws through GDI+ too. Only the layout is fixed here;
// the list entries and which fields are enabled come from the tool's own table.
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "PersonTypes.h"
#include "SystemFunction.h"

namespace {

// What the tool's program imports, loaded before anything else as the tool's loader does, and the
// window manager's library its start-up loads to ask for the drop shadow of its borderless form.
constexpr const wchar_t* SystemLibraries[] = {
    L"comctl32.dll", L"comdlg32.dll", L"dwmapi.dll",  L"gdi32.dll", L"gdiplus.dll",       L"msimg32.dll",
    L"ole32.dll",    L"shell32.dll",  L"user32.dll",  L"usp10.dll", L"uxtheme.dll",       L"windowscodecs.dll",
    L"wininet.dll",
};

// Panel and CloseGlyph rows become windows of the twin's own class, Label and WordMark rows get no
// window and are painted by their parent, and the remaining kinds become system controls.
enum class TKind { Panel, Label, WordMark, Edit, Memo, Combo, Button, Progress, CloseGlyph };
// Unscoped so that its values index Fonts and the Specs table directly; FontKindCount has to stay
// last because it sizes both.
enum TFontKind { Regular, Bold, Underlined, FontKindCount };

// A COLORREF holds blue in the high byte and red in the low one, so 0x0E0965 is a dark red (red
// 0x65, green 0x09, blue 0x0E) and 0xFF0000 is pure blue.
constexpr COLORREF White = 0xFFFFFF, Black = 0, Rule = 0xE6E4DE, SidePanel = 0x0E0965, Link = 0xFF0000;
constexpr COLORREF FrameColor = 0x303030;
constexpr DWORD Rtl = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR, RightAligned = Rtl | WS_EX_RIGHT;
constexpr DWORD EditStyle = WS_TABSTOP | ES_AUTOHSCROLL, RtlEditStyle = EditStyle | ES_RIGHT;
// With DT_NOCLIP a text that is wider than its row's rectangle is still drawn in full.
constexpr UINT LabelFlags = DT_RIGHT | DT_RTLREADING | DT_NOCLIP;

// Parent is an index into the table (-1: the form). Panels and controls come before their children.
struct TTwinWindow {
    int Parent;
    TKind Kind;
    // The RECT fields right and bottom hold a width and a height here, so a row cannot be handed
    // to a drawing call that expects edges without converting it first.
    RECT Bounds; // left, top, width, height
    const wchar_t* Text;
    DWORD Style;
    DWORD ExStyle;
    COLORREF Color; // a panel's background, a label's or memo's text
    TFontKind Font = Regular;
    UINT TextFlags = LabelFlags;
};

// Names for the first five rows of Windows. The order here must match the order of those rows,
// since other rows use these values as their Parent and the painting code compares against them.
enum : int { MainPanel, SideBar, InputPanel, TitlePanel, LoadingPanel };

// A multi-line edit control breaks lines only at a carriage return followed by a line feed, so
// both are needed.
constexpr wchar_t MemoText[] = L"نکات مهم:\r\n\r\nنام عمومی باید به لاتین و بدون فاصله ثبت گردد.\r\n\r\n"
                               L"پست الکترونیکی الزامی است.\r\n\r\nعنوان رسمی شرکت باید درج گردد.\r\n\r\n"
                               L"شناسه/کد ملی الزامی است.";

// A row's position is its identity: it indexes Handles and PanelBrushes, is stored in the window's
// user data and gives the control id. A row added in the middle shifts all later numbers,
// including the ones written out below the table. Panels state WS_VISIBLE themselves, which is how
// the loading panel, with style 0, stays hidden together with its progress bar.
constexpr TTwinWindow Windows[] = {
    {-1, TKind::Panel, {0, 0, 952, 452}, L"", WS_VISIBLE, RightAligned, White},
    {MainPanel, TKind::Panel, {596, 2, 354, 448}, L"", WS_VISIBLE, RightAligned, SidePanel},
    {MainPanel, TKind::Panel, {5, 5, 588, 442}, L"", WS_VISIBLE, RightAligned, White},
    {InputPanel, TKind::Panel, {3, 3, 582, 31}, L"", WS_VISIBLE, RightAligned, White},
    {MainPanel, TKind::Panel, {13, 42, 577, 378}, L"لطفا منتظر بمانید", 0, RightAligned, White},
    // The side bar.
    {SideBar, TKind::WordMark, {16, 19, 326, 137}, L"", 0, 0, White},
    {SideBar, TKind::Label, {77, 166, 199, 15}, L"سرویس آفلاین صدور امضاء دیجیتال", 0, 0, White, Bold},
    {SideBar, TKind::Label, {105, 190, 144, 15}, L"ویژه سامانه مودیان (CSR)", 0, 0, White, Bold},
    {SideBar, TKind::Memo, {16, 246, 326, 129}, MemoText, ES_MULTILINE | ES_READONLY | ES_WANTRETURN | ES_RIGHT, Rtl,
     White},
    {SideBar, TKind::CloseGlyph, {309, 0, 45, 31}, L"", WS_VISIBLE, 0, SidePanel},
    // The input panel.
    {TitlePanel, TKind::Label, {0, 0, 582, 31},
     L"گروه نرم افزاری تاوین - ابزار تسهیل صدور CSR - نگارش 1.0.5.5 - تاریخ 1402/02/31", 0, 0, Black, Regular,
     LabelFlags | DT_VCENTER | DT_SINGLELINE},
    {InputPanel, TKind::Label, {518, 40, 60, 15}, L"نوع گواهی:", 0, 0, Black},
    {InputPanel, TKind::Combo, {8, 39, 503, 200}, L"", WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, RightAligned,
     Black},
    {InputPanel, TKind::Panel, {8, 60, 567, 1}, L"", WS_VISIBLE, RightAligned, Rule},
    {InputPanel, TKind::Label, {490, 77, 85, 15}, L"دولتی/غیردولتی:", 0, 0, Black},
    {InputPanel, TKind::Edit, {305, 97, 270, 21}, L"", RtlEditStyle | ES_READONLY, Rtl, Black},
    {InputPanel, TKind::Label, {85, 76, 196, 15}, L"نام عمومی: (به انگلیسی، بدون فاصله)", 0, 0, Black},
    {InputPanel, TKind::Edit, {8, 97, 273, 21}, L"", EditStyle, 0, Black},
    {InputPanel, TKind::Label, {506, 131, 69, 15}, L"شناسه ملی:", 0, 0, Black},
    {InputPanel, TKind::Edit, {305, 152, 270, 21}, L"", EditStyle, 0, Black},
    {InputPanel, TKind::Label, {195, 131, 86, 15}, L"پست الکترونیکی:", 0, 0, Black},
    {InputPanel, TKind::Edit, {8, 152, 273, 21}, L"", EditStyle, 0, Black},
    {InputPanel, TKind::Label, {445, 192, 130, 15}, L"نقش/سمت: (در سازمان)", 0, 0, Black},
    {InputPanel, TKind::Edit, {305, 213, 270, 21}, L"", RtlEditStyle, Rtl, Black},
    {InputPanel, TKind::Label, {8, 192, 273, 15}, L"عنوان شرکت: (دقیقا\" مطابق با آگهی تاسیس شرکت)", 0, 0, Black},
    {InputPanel, TKind::Edit, {8, 213, 273, 21}, L"", RtlEditStyle, Rtl, Black},
    {InputPanel, TKind::Label, {540, 251, 35, 15}, L"استان:", 0, 0, Black},
    {InputPanel, TKind::Edit, {305, 271, 270, 21}, L"", RtlEditStyle, Rtl, Black},
    {InputPanel, TKind::Label, {253, 251, 28, 15}, L"شهر:", 0, 0, Black},
    {InputPanel, TKind::Edit, {8, 271, 273, 21}, L"", RtlEditStyle, Rtl, Black},
    {InputPanel, TKind::Label, {506, 310, 69, 15}, L"نام خانوادگی:", 0, 0, Black},
    {InputPanel, TKind::Edit, {305, 331, 270, 21}, L"", RtlEditStyle, Rtl, Black},
    {InputPanel, TKind::Label, {263, 310, 18, 15}, L"نام:", 0, 0, Black},
    {InputPanel, TKind::Edit, {8, 331, 273, 21}, L"", RtlEditStyle, Rtl, Black},
    {InputPanel, TKind::Button, {305, 380, 270, 25}, L"تولید CSR", WS_TABSTOP, WS_EX_RTLREADING, Black},
    {InputPanel, TKind::Button, {143, 380, 138, 25}, L"جدید", WS_TABSTOP, WS_EX_RTLREADING, Black},
    {InputPanel, TKind::Button, {8, 380, 129, 25}, L"خروج", WS_TABSTOP, WS_EX_RTLREADING, Black},
    {InputPanel, TKind::Panel, {8, 404, 567, 1}, L"", WS_VISIBLE, RightAligned, Rule},
    {InputPanel, TKind::Label, {372, 421, 120, 15}, L"نگارش 1.0.5.5", 0, 0, Black},
    {InputPanel, TKind::Label, {162, 421, 80, 15}, L"پشتیبانی:", 0, 0, Black},
    {InputPanel, TKind::Label, {259, 421, 90, 15}, L"example.com", 0, 0, Link, Underlined},
    {LoadingPanel, TKind::Progress, {64, 204, 439, 17}, L"", WS_VISIBLE | PBS_SMOOTH | PBS_MARQUEE, Rtl, Black},
};

// The nine input edits in the tool's field order, as indexes into the table.
constexpr int FieldEdits[InputFieldCount] = {17, 19, 21, 23, 25, 27, 29, 31, 33};
// DefaultPersonType is a position in PersonTypeEntries and in the combo box alike; the other two
// are rows of Windows.
constexpr int AffiliationEdit = 15, PersonTypeCombo = 12, DefaultPersonType = 5;
static_assert(Windows[PersonTypeCombo].Kind == TKind::Combo && Windows[AffiliationEdit].Kind == TKind::Edit);
// Each field edit must directly follow its label, as edit 17 follows label 16. A shift by one row
// lands on a label and stops the build. Only the kinds are compared, so which edit serves which
// field still rests on the order of the numbers.
static_assert(std::all_of(std::begin(FieldEdits), std::end(FieldEdits),
                          [](int i) { return Windows[i].Kind == TKind::Edit && Windows[i - 1].Kind == TKind::Label; }));

// Filled by CreateFonts, which has to run before CreateChildren passes these handles to the
// controls.
HFONT Fonts[FontKindCount];
// Entries for labels and the word mark stay null because those rows have no window.
HWND Handles[std::size(Windows)];
// Set for Panel and CloseGlyph rows only. The brushes are kept for the whole run, as each erase
// uses them again.
HBRUSH PanelBrushes[std::size(Windows)];

void CreateFonts()
{
    struct TFontSpec {
        int Height, Weight;
        BOOL Underline;
    };
    // The rows follow the order of TFontKind. A negative height asks for a character height of 12
    // pixels, where a positive one would mean the cell height with its internal leading.
    constexpr TFontSpec Specs[FontKindCount] = {{-12, FW_NORMAL, FALSE}, {-12, FW_BOLD, FALSE}, {-12, FW_NORMAL, TRUE}};
    for (int i = 0; i < FontKindCount; ++i)
        Fonts[i] = CreateFontW(Specs[i].Height, 0, 0, 0, Specs[i].Weight, FALSE, Specs[i].Underline, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, L"Tahoma");
}

// Gives the row that CreateChildren stored in the window. Before it is stored the value is 0, the
// same as MainPanel; no panel paints that early because the form is still hidden while its
// children are created.
int IndexOf(HWND wnd) { return static_cast<int>(GetWindowLongPtrW(wnd, GWLP_USERDATA)); }

// The tool's word mark: its letters as figures in a 800 x 192 box, filled white (a path's figures
// together, so the counters of A and R stay open); under it a bar at 60 per cent.
const Gdiplus::Point WordMarkPoints[] = {
    {32, 36}, {112, 36}, {112, 56}, {82, 56}, {82, 156}, {62, 156}, {62, 56}, {32, 56}, {128, 156}, {160, 36}, {176,
    36}, {208, 156}, {186, 156}, {179, 130}, {157, 130}, {150, 156}, {158, 118}, {178, 118}, {168, 78}, {224, 36},
    {246, 36}, {264, 126}, {282, 36}, {304, 36}, {274, 156}, {254, 156}, {320, 36}, {340, 36}, {340, 156}, {320,
    156}, {356, 36}, {376, 36}, {416, 116}, {416, 36}, {436, 36}, {436, 156}, {416, 156}, {376, 76}, {376, 156},
    {356, 156}, {576, 36}, {506, 36}, {496, 46}, {496, 146}, {506, 156}, {576, 156}, {576, 136}, {516, 136}, {516,
    56}, {576, 56}, {672, 36}, {602, 36}, {592, 46}, {592, 96}, {602, 106}, {652, 106}, {652, 136}, {592, 136},
    {592, 156}, {662, 156}, {672, 146}, {672, 96}, {662, 86}, {612, 86}, {612, 56}, {672, 56}, {688, 36}, {753, 36},
    {768, 51}, {768, 86}, {756, 98}, {768, 156}, {748, 156}, {738, 106}, {708, 106}, {708, 156}, {688, 156}, {708,
    56}, {748, 56}, {748, 86}, {708, 86}
};
// Count says how many of the next entries in WordMarkPoints form one closed polygon. EndsPath is
// false when the following figure belongs to the same letter and must be filled together with it.
struct TWordMarkFigure {
    int Count;
    bool EndsPath;
};
// The counts must add up to the number of points, 81, because PaintWordMark steps through the
// array by them alone.
constexpr TWordMarkFigure WordMarkFigures[] = {{8, true}, {8, false}, {3, true}, {7, true}, {4, true}, {10, true}, {10, true}, {16, true}, {11, false}, {4, true}};

// Fits the 800 x 192 box into the row's area without distortion and centres it. For the row {16,
// 19, 326, 137} the scale is min(0.4075, 0.7135) = 0.4075, so the mark is 326 wide and about 78
// high, and starts at x 16 and y about 48.
void PaintWordMark(HDC dc, const RECT& bounds)
{
    constexpr float BoxWidth = 800, BoxHeight = 192;
    const float width = float(bounds.right), height = float(bounds.bottom);
    const float scale = std::min(width / BoxWidth, height / BoxHeight);
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // GDI+ puts each new transform in front of the earlier ones, so points are scaled first and
    // moved afterwards. With the two calls swapped, the offset would be scaled as well.
    g.TranslateTransform(bounds.left + (width - BoxWidth * scale) / 2, bounds.top + (height - BoxHeight * scale) / 2);
    g.ScaleTransform(scale, scale);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
    const Gdiplus::Point* points = WordMarkPoints;
    for (const TWordMarkFigure& figure : WordMarkFigures) {
        path.AddPolygon(points, figure.Count);
        points += figure.Count;
        if (figure.EndsPath) {
            g.FillPath(&white, &path);
            // Reset empties the path and also sets its fill mode to alternate, so the winding mode
            // chosen above holds only for the first letter. The counter of R relies on this: it
            // runs in the same direction as its outline, and winding would fill it in.
            path.Reset();
        }
    }
    // Alpha 153 is 60 per cent of 255. The bar is given in box units too, so it scales with the
    // letters.
    Gdiplus::SolidBrush bar(Gdiplus::Color(153, 255, 255, 255));
    g.FillRectangle(&bar, 496, 168, 272, 8);
}

// Goes through the whole table and draws the label and word mark rows whose Parent is this panel.
// They have no window of their own, so a change to such a row shows only when the panel is painted
// again.
void PaintLabels(HWND panel, HDC dc)
{
    const int self = IndexOf(panel);
    // Keeps the panel's erased background visible behind the letters.
    SetBkMode(dc, TRANSPARENT);
    for (const TTwinWindow& w : Windows) {
        if (w.Parent != self)
            continue;
        if (w.Kind == TKind::WordMark)
            PaintWordMark(dc, w.Bounds);
        if (w.Kind != TKind::Label)
            continue;
        SelectObject(dc, Fonts[w.Font]);
        SetTextColor(dc, w.Color);
        // Turns width and height into edges: {77, 166, 199, 15} becomes left 77, top 166, right
        // 276, bottom 181.
        RECT r{w.Bounds.left, w.Bounds.top, w.Bounds.left + w.Bounds.right, w.Bounds.top + w.Bounds.bottom};
        DrawTextW(dc, w.Text, -1, &r, w.TextFlags);
    }
}

// The main panel: white at alpha 150 over the form's white inside a dark two-pixel frame, the
// frame filled as a ring as the tool's panel does.
void PaintMainPanel(HDC dc, const RECT& r)
{
    constexpr int FrameWidth = 2;
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    // Moves the pixel grid by half a pixel, so that whole-number coordinates fall on pixel edges
    // and the rectangles cover whole pixels.
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    // White blended over white leaves white, so this fill costs drawing time but changes no
    // colour.
    Gdiplus::SolidBrush fill(Gdiplus::Color(150, 255, 255, 255));
    g.FillRectangle(&fill, 0, 0, r.right, r.bottom);
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::GraphicsPath ring;
    ring.AddRectangle(Gdiplus::Rect(0, 0, r.right, r.bottom));
    // A new path uses the alternate fill mode, which leaves out the area covered by both
    // rectangles. For 952 x 452 the inner one starts at 2, 2 and measures 948 x 448; the side bar
    // ends at x 950 and so leaves the frame free.
    ring.AddRectangle(Gdiplus::Rect(FrameWidth, FrameWidth, r.right - 2 * FrameWidth, r.bottom - 2 * FrameWidth));
    Gdiplus::SolidBrush frame(Gdiplus::Color(255, GetRValue(FrameColor), GetGValue(FrameColor), GetBValue(FrameColor)));
    g.FillPath(&frame, &ring);
}

// The close button's glyph: a white cross of size 10 and one pixel, centred.
void PaintCloseGlyph(HDC dc, const RECT& r)
{
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    Gdiplus::Pen pen(Gdiplus::Color(255, 255, 255, 255), 1);
    // In the 45 x 31 window the cross runs from 17.5, 10.5 to 27.5, 20.5.
    const float x = r.right / 2.0f - 5, y = r.bottom / 2.0f - 5;
    g.DrawLine(&pen, x, y, x + 10, y + 10);
    g.DrawLine(&pen, x + 10, y, x, y + 10);
}

// Serves every Panel and CloseGlyph window; the row number in the window's user data decides what
// is drawn. Fills and frames belong to the erase step, labels to WM_PAINT, so the texts always
// land on a finished background.
LRESULT CALLBACK PanelProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(wnd, &r);
        const HDC dc = reinterpret_cast<HDC>(wp);
        // The window class has no background brush, so without this fill the panel would keep
        // whatever was on the screen before.
        FillRect(dc, &r, PanelBrushes[IndexOf(wnd)]);
        if (IndexOf(wnd) == MainPanel)
            PaintMainPanel(dc, r);
        else if (Windows[IndexOf(wnd)].Kind == TKind::CloseGlyph)
            PaintCloseGlyph(dc, r);
        // A nonzero result tells Windows that the background is done.
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint sends the pending erase message first and clears the update region; without
        // it WM_PAINT would keep coming.
        HDC dc = BeginPaint(wnd, &ps);
        PaintLabels(wnd, dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_CTLCOLORSTATIC: // the read-only memo on the side bar, and disabled edits elsewhere
        // Edits that are read-only or disabled ask their parent for colours with this message.
        // Those on other panels fall through to the default colours.
        if (IndexOf(wnd) == SideBar) {
            SetTextColor(reinterpret_cast<HDC>(wp), White);
            SetBkColor(reinterpret_cast<HDC>(wp), SidePanel);
            // The returned brush fills the part of the memo that holds no text. Windows does not
            // delete it, so the panel's own brush can be lent out each time.
            return reinterpret_cast<LRESULT>(PanelBrushes[SideBar]);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

LRESULT CALLBACK FormProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        // Puts WM_QUIT in the queue, which ends the loop in wWinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

const wchar_t* SystemClass(TKind kind)
{
    switch (kind) {
    case TKind::Edit:
    case TKind::Memo:
        return L"EDIT";
    case TKind::Combo:
        return L"COMBOBOX";
    case TKind::Button:
        return L"BUTTON";
    case TKind::Progress:
        return PROGRESS_CLASSW;
    default:
        // Reached for Panel and CloseGlyph; CreateChildren skips labels and the word mark before
        // it asks for a class.
        return L"RawTwinPanel";
    }
}

// Creates the windows in one pass over the table. This works only because a parent's row precedes
// its children, so that Handles[w.Parent] is already set when it is read.
void CreateChildren(HWND form, HINSTANCE instance)
{
    for (size_t i = 0; i < std::size(Windows); ++i) {
        const TTwinWindow& w = Windows[i];
        if (w.Kind == TKind::Label || w.Kind == TKind::WordMark)
            continue;
        const bool panel = w.Kind == TKind::Panel || w.Kind == TKind::CloseGlyph;
        if (panel)
            PanelBrushes[i] = CreateSolidBrush(w.Color);
        HWND parent = w.Parent < 0 ? form : Handles[w.Parent];
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS | w.Style;
        // Clipping keeps a panel's erase from painting over its children. Controls are made
        // visible here, while a panel's visibility comes from its row.
        if (panel)
            style |= WS_CLIPCHILDREN;
        else
            style |= WS_VISIBLE;
        // Only the input edits get the sunken border; the memo is an EDIT window too but stays
        // flat.
        DWORD exStyle = w.ExStyle | (w.Kind == TKind::Edit ? WS_EX_CLIENTEDGE : 0);
        Handles[i] = CreateWindowExW(exStyle, SystemClass(w.Kind), w.Text, style, w.Bounds.left, w.Bounds.top,
                                     w.Bounds.right, w.Bounds.bottom, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
        // Has to follow the creation call, since it needs the handle. PanelProc finds its row
        // through this value.
        SetWindowLongPtrW(Handles[i], GWLP_USERDATA, static_cast<LONG_PTR>(i));
        // System controls use the system font until they are given another. No redraw is requested
        // because nothing is on the screen yet.
        SendMessageW(Handles[i], WM_SETFONT, reinterpret_cast<WPARAM>(Fonts[w.Font]), FALSE);
    }
}

// What the tool's form does when it is shown: the list filled, the default type chosen, its fields enabled.
void ShowPersonType()
{
    HWND combo = Handles[PersonTypeCombo];
    // The combo box does not sort, so each entry's list position equals its index in
    // PersonTypeEntries.
    for (const TPersonTypeEntry& entry : PersonTypeEntries)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.Text));
    // Setting the selection from code sends no change notification, so the texts and enabled
    // states that depend on it are set by hand below.
    SendMessageW(combo, CB_SETCURSEL, DefaultPersonType, 0);
    const TPersonTypeEntry& chosen = PersonTypeEntries[DefaultPersonType];
    SetWindowTextW(Handles[AffiliationEdit], reinterpret_cast<const wchar_t*>(chosen.Affiliation));
    EnableWindow(Handles[AffiliationEdit], FALSE);
    // The loop value is both a TInputField and a position in FieldEdits, so the two orders must
    // agree.
    for (int f = 0; f < InputFieldCount; ++f)
        EnableWindow(Handles[FieldEdits[f]], IsFieldEnabled(static_cast<TInputField>(f), chosen.Type));
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    for (const wchar_t* library : SystemLibraries)
        LoadSystemLibrary(library);
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The progress bar's class must be registered before CreateChildren asks for it, or that
    // window cannot be created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplusToken = 0;
    // GDI+ must be running before the first panel paints, because the painting functions create
    // Graphics objects.
    Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);
    CreateFonts();

    WNDCLASSW wc{};
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.lpfnWndProc = FormProc;
    wc.hbrBackground = CreateSolidBrush(White);
    wc.lpszClassName = L"RawTwinForm";
    RegisterClassW(&wc);
    // The same structure is registered a second time with another procedure and name; instance,
    // cursor and icon carry over.
    wc.lpfnWndProc = PanelProc;
    wc.hbrBackground = nullptr;
    wc.lpszClassName = L"RawTwinPanel";
    RegisterClassW(&wc);

    // The same size as the main panel's row, which therefore covers the whole form.
    constexpr int Width = 952, Height = 452;
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    // Centred in the work area, which leaves out the taskbar: in 1920 x 1040 the form starts at
    // 484, 294. It is created hidden, so the children can be built and filled before anything is
    // drawn.
    HWND form = CreateWindowExW(WS_EX_APPWINDOW | Rtl, L"RawTwinForm",
                                L"گروه نرم افزاری تاوین - ابزار تسهیل صدور CSR",
                                WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU,
                                desktop.left + (desktop.right - desktop.left - Width) / 2,
                                desktop.top + (desktop.bottom - desktop.top - Height) / 2, Width, Height, nullptr,
                                nullptr, instance, nullptr);
    CreateChildren(form, instance);
    ShowPersonType();
    ShowWindow(form, show);
    SetFocus(Handles[PersonTypeCombo]);
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; the comparison ends the loop for both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // A message handled here has already been dispatched and must not go through the two calls
        // below again.
        if (IsDialogMessageW(form, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
