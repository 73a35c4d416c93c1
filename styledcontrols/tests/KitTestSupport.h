#pragma once
// What the kit's tests share: the kit's units started around the program, bound system functions
// replaced for a while, and 32-bit bitmaps to paint into and read back.
#include <functional>
#include <initializer_list>
#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "scDrawUtils.h"
#include "scImageCollection.h"

// Replaces a bound system function for the lifetime of the object.
template <class F>
class TBoundFunction {
public:
    TBoundFunction(F& variable, F replacement) : FVariable(variable), FSaved(variable) { variable = replacement; }
    ~TBoundFunction() { FVariable = FSaved; }
    TBoundFunction(const TBoundFunction&) = delete;
    TBoundFunction& operator=(const TBoundFunction&) = delete;

private:
    F& FVariable;
    F FSaved;
};

// A 32-bit bitmap filled with one colour, and its pixels as 0x00BBGGRR.
std::unique_ptr<TBitmap> Canvas32(int width, int height, TColor fill = clWhite);
// What the control paints with WM_PAINT into a fuchsia 32-bit bitmap of its size.
std::unique_ptr<TBitmap> Painted(TWinControl* control);
// An image list of solid 16 x 16 pictures, one a colour.
TImageList* SolidPictures(TComponent* owner, std::initializer_list<TColor> colours);
TColor PixelAt(TBitmap* bitmap, int x, int y);
// The largest difference of the two colours in one of red, green and blue.
int ChannelDifference(COLORREF a, COLORREF b);
// The bounding box of the pixels the test calls ink.
TRect InkBounds(TBitmap* bitmap, const std::function<bool(TColor)>& isInk);
// Whether two bitmaps of one size have the same pixels.
bool SamePixels(TBitmap* a, TBitmap* b);
// How many pixels of the rectangle have exactly the colour.
int CountColor(TBitmap* bitmap, const TRect& rect, TColor color);
// Writes the bitmap beside the test program as a PNG, to be looked at.
void SaveBesideProgram(TBitmap* bitmap, const String& fileName);

// A white form of 300 x 200 for buttons; the pointer is moved away from where the last test left
// it.
struct TButtonForm {
    TButtonForm();
    ~TButtonForm();
    TButtonForm(const TButtonForm&) = delete;
    TButtonForm& operator=(const TButtonForm&) = delete;
    TForm* Form;
};

TPoint CentreOf(TControl* control);
inline TPoint CentreOf(const TRect& r) { return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
// The real pointer to the client point, and the move posted to the window, then the loop runs.
void MoveMouse(TWinControl* control, TPoint p);
// A left button message at the client point, posted, then the loop runs.
void MouseButton(TWinControl* control, UINT msg, TPoint p);

// An item of the caption added to a list or tree view.
void AddLabelledItem(TWinControl* view, const String& caption);
// A list or tree view of the class on the form, with one item labelled "old" for the user to rename.
template <class V>
TWinControl* MakeViewWithItem(TForm* form, const TRect& bounds)
{
    auto* view = new V(form);
    view->SetParent(form);
    view->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    AddLabelledItem(view, u"old");
    return view;
}
// The label of a list or tree view's first item opened for editing, as a user renames it; false for
// another control.
bool EditFirstLabel(TWinControl* view);
// The editor of the label being edited in a list or tree view; null when none is.
HWND LabelEditor(TWinControl* view);

// Three solid images: red, green and blue, each filling the rectangle it is drawn into.
class TColourImages : public TscCustomImageCollection {
public:
    using TscCustomImageCollection::TscCustomImageCollection;
    bool IsIndexAvailable(int index) const override { return index >= 0 && index < 3; }
    bool IsSolidDrawing(int index) const override { return IsIndexAvailable(index); }
    void Draw(TCanvas* canvas, const TRect& rect, int index, double) override
    {
        const TColor colours[] = {clRed, clLime, clBlue};
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(colours[index]);
        canvas->FillRect(rect);
    }
};
