// Themed element painters with their classic fallbacks, and the parent background behind a control.
#include "Forms.h"
#include "Themes.h"
#include "scDrawUtils.h"

namespace {

// The element in the control's style when themed; otherwise the classic drawing.
template <class Classic>
void ThemedOrClassic(TCanvas* canvas, const TRect& rect, const TControl* control,
                     const TThemedElementDetails& details, Classic classic)
{
    // The services are looked up for the control itself, so a control with its own style gets that
    // style. The classic drawing is passed as a callable and runs just when there are no services
    // or they are disabled.
    TCustomStyleServices* services = StyleServices(control);
    if (services && services->Enabled())
        services->DrawElement(canvas->Handle(), details, rect);
    else
        classic();
}

void FillFace(TCanvas* canvas, const TRect& rect)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(rect);
}

// Paints through a canvas wrapped around the device context, which it does not delete.
template <class Paint>
void OnDC(HDC dc, Paint paint)
{
    TCanvas canvas;
    canvas.SetHandle(dc);
    try {
        paint(&canvas);
    } catch (...) {
        // The canvas lets go of the borrowed handle on the throwing path too, before its
        // destructor runs; the caller goes on using the device context.
        canvas.SetHandle(nullptr);
        throw;
    }
    canvas.SetHandle(nullptr);
}

// The protected paint of a parent, reached through the class that declares it.
struct TWindowPainter : TWinControl {
    // C++ lets a derived class name a protected member as &TWindowPainter::PaintWindow. The
    // resulting pointer has the type of the declaring base, so it can be applied to a TWinControl
    // that is no TWindowPainter, without a cast.
    static void Paint(TWinControl* control, HDC dc) { (control->*(&TWindowPainter::PaintWindow))(dc); }
};

// Marks a control as being painted into a foreign device context for the lifetime of the object.
// The destructor clears csPaintCopy rather than restoring its former value, so two marks on one
// control should not overlap.
class TPaintCopyMark {
public:
    explicit TPaintCopyMark(TControl* control) : FControl(control)
    {
        FControl->SetControlState(FControl->ControlState().Include(csPaintCopy));
    }
    ~TPaintCopyMark() { FControl->SetControlState(FControl->ControlState().Exclude(csPaintCopy)); }
    TPaintCopyMark(const TPaintCopyMark&) = delete;
    TPaintCopyMark& operator=(const TPaintCopyMark&) = delete;

private:
    TControl* FControl;
};

// Brings back the viewport origin and clip region on scope exit, also when painting throws.
// Objects must end in reverse order of creation, as the saved states of a device context form a
// stack.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(FDC, FSaved); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

TRect ParentClientSeenFromChild(const TWinControl* p)
{
    return Rect(-p->Left(), -p->Top(), p->ClientWidth() + p->Left(), p->ClientHeight() + p->Top());
}

} // namespace

void DrawToolBarBackground(TCanvas* canvas, const TRect& rect, const TControl* control)
{
    ThemedOrClassic(canvas, rect, control, TCustomStyleServices::GetElementDetails(teToolBar, 0, 0),
                    [&] { FillFace(canvas, rect); });
}

void DrawTabSheetBackground(TCanvas* canvas, const TRect& rect, const TControl* control)
{
    ThemedOrClassic(canvas, rect, control, TCustomStyleServices::GetElementDetails(ttPane), [&] {
        FillFace(canvas, rect);
        // The frames work on a copy because rect is const.
        TRect r = rect;
        DrawFrame3D(canvas, r, clBtnHighlight, cl3DDkShadow);
        DrawFrame3D(canvas, r, cl3DLight, clBtnShadow);
    });
}

void DrawStatusBarBackground(TCanvas* canvas, const TRect& rect, const TControl* control)
{
    ThemedOrClassic(canvas, rect, control, TCustomStyleServices::GetElementDetails(tsStatusRoot),
                    [&] { FillFace(canvas, rect); });
}

void DrawStatusPanel(TCanvas* canvas, const TRect& rect, const TControl* control)
{
    ThemedOrClassic(canvas, rect, control, TCustomStyleServices::GetElementDetails(tsPane), [&] {
        FillFace(canvas, rect);
        TRect r = rect;
        DrawFrame3D(canvas, r, clBtnShadow, clBtnHighlight);
    });
}

// Three kinds of parent are painted directly and return early. For the rest, the parent's
// coordinates are laid over the control's device context, the parent paints itself there, and then
// its non-windowed children follow.
void PaintParentBackground(TWinControl* control, TCanvas* canvas)
{
    if (!control || !control->Parent())
        return;
    TWinControl* p = control->Parent();
    const String parentClass = p->ClassName();
    const HDC dc = canvas->Handle();
    // The comparison is with the exact class name, so a descendant of TscStatusBar takes the
    // general path.
    if (parentClass == u"TscStatusBar") {
        TRect r = Rect(0, 0, control->Width(), control->Height());
        // The rectangle becomes the whole bar's height in the control's coordinates. A control at
        // Top 3, 16 high, in a bar 22 high gives Top -3 and Bottom 16 + (22 - 3 - 16) = 19. The
        // extra 5 pixels at either side keep the panel's vertical edges out of the control.
        r.Top -= control->Top();
        r.Left -= 5;
        r.Right += 5;
        r.Bottom += p->Height() - control->Top() - control->Height();
        DrawStatusBarBackground(canvas, r, p);
        DrawStatusPanel(canvas, r, p);
        return;
    }
    if (parentClass == u"TTabPage" && p->Parent() && p->Parent()->ClassName() == u"TTabbedNotebook") {
        OnDC(dc, [&](TCanvas* c) { DrawTabSheetBackground(c, ParentClientSeenFromChild(p), p->Parent()); });
        return;
    }
    // TscToolBar is left out here because its background has its own branch further down.
    if (UsesCustomStyle(p) && parentClass != u"TscToolBar") {
        StyleServices(p)->DrawParentBackground(control->Handle(), dc, nullptr, false);
        return;
    }
    const TPaintCopyMark parentMark(p);
    const TRect bounds = control->BoundsRect();
    const TPoint clientOrigin = control->ClientOrigin();
    const TPoint parentPoint = p->ClientToScreen(Point(control->Left(), control->Top()));
    // Moves the parent's client origin to its place relative to the control's client area, borders
    // included. A control at Left 10 with a 2 pixel border gives -10 - 2 = -12, so the parent's x
    // of 12 falls on the control's client x of 0.
    const int shiftX = -control->Left() - (clientOrigin.X - parentPoint.X);
    const int shiftY = -control->Top() - (clientOrigin.Y - parentPoint.Y);
    // The context may already have a shifted origin, so the shifts are added to it instead of
    // replacing it.
    POINT origin;
    GetViewportOrgEx(dc, &origin);
    {
        // The block ends before the loop over the children, which sets its own origins and clips
        // and must not inherit the parent's clip.
        const TSavedDC saved(dc);
        SetViewportOrgEx(dc, origin.x + shiftX, origin.y + shiftY, nullptr);
        IntersectClipRect(dc, 0, 0, p->ClientWidth(), p->ClientHeight());
        const auto* frame = dynamic_cast<const TFrame*>(p);
        if (parentClass == u"TscToolBar") {
            OnDC(dc, [&](TCanvas* c) { DrawToolBarBackground(c, ParentClientSeenFromChild(p), p); });
        } else if (parentClass == u"TscTabSheet") {
            SendMessageW(p->Handle(), WM_ERASEBKGND, WParamOf(dc), 0);
        } else if (parentClass == u"TTabPage" && StyleServices(p) && StyleServices(p)->Enabled()) {
            OnDC(dc, [&](TCanvas* c) { DrawTabSheetBackground(c, ParentClientSeenFromChild(p), p); });
        } else if (frame && frame->ControlStyle().Contains(csParentBackground)) {
            // A frame with a parent background shows what lies behind it, so its own parent is
            // asked to erase, with the origin moved on by the frame's position. The clip is held
            // in device units and still limits the drawing to the frame's client area.
            if (TWinControl* outer = p->Parent()) {
                SetViewportOrgEx(dc, origin.x + shiftX - p->Left(), origin.y + shiftY - p->Top(), nullptr);
                SendMessageW(outer->Handle(), WM_ERASEBKGND, WParamOf(dc), 0);
                SetViewportOrgEx(dc, origin.x + shiftX, origin.y + shiftY, nullptr);
            }
        } else {
            SendMessageW(p->Handle(), WM_ERASEBKGND, WParamOf(dc), 0);
            if (!dynamic_cast<const TCustomForm*>(p))
                TWindowPainter::Paint(p, dc);
        }
    }
    // Children listed before the control lie beneath it; the loop stops at the control itself.
    // Windowed children paint in their own windows and are skipped.
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* child = p->Controls(i);
        if (child == control)
            break;
        if (dynamic_cast<TWinControl*>(child) || !child->Visible())
            continue;
        RECT overlap, a = ToWinRect(child->BoundsRect()), b = ToWinRect(bounds);
        if (!IntersectRect(&overlap, &a, &b))
            continue;
        const TPaintCopyMark childMark(child);
        const TSavedDC saved(dc);
        // With a shift of -12 and a child at Left 15, the child's x of 0 lands at 3 in the
        // control.
        SetViewportOrgEx(dc, origin.x + child->Left() + shiftX, origin.y + child->Top() + shiftY, nullptr);
        IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
        child->Perform(WM_PAINT, WParamOf(dc));
    }
}
