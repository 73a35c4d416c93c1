// The caption layer: sizing the form from its top edge, the mouse event elsewhere, double clicks,
// and a layer freed by a handler or inside the form's move loop.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ExtCtrls.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "RurToolBarForm.h"
#include "RurToolBarFormCaptionLayer.h"

namespace {

// A borderless form (the layer sizes only borderless or sizeable forms; a classic ribbon form
// keeps a single border) with a layer over its top band.
TCaptionLayer* LayerOnBorderlessForm(TRurToolBarForm& form)
{
    form.SetSubclassAsRibbon(false);
    form.SetBorderStyle(bsNone);
    form.SetBounds(200, 200, 400, 300);
    auto* layer = new TCaptionLayer(&form);
    layer->SetParent(&form);
    layer->SetBounds(0, 0, 400, 26);
    return layer;
}

TEST(CaptionLayerTest, TheTopEdgeSizesTheFormAndTheRestReportsTheMouse)
{
    TRurToolBarForm form(nullptr);
    TCaptionLayer* layer = LayerOnBorderlessForm(form);
    int downs = 0;
    TPoint dbl{-1, -1};
    layer->SetOnLayerMouseDown(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; }));
    layer->SetOnDoubleClick(TDblClickEvent([&](TObject*, int x, int y) { dbl = Point(x, y); }));
    ASSERT_TRUE(ShowActive(&form));

    MouseAt(layer, WM_MOUSEMOVE, Point(100, 2));
    EXPECT_EQ(layer->Cursor(), crSizeNS) << "the top edge shows the sizing cursor";
    MouseAt(layer, WM_LBUTTONDOWN, Point(100, 2), MK_LBUTTON);
    EXPECT_TRUE(layer->Resizing());
    EXPECT_EQ(downs, 0) << "a press that starts sizing is not reported";
    const int top = form.Top(), height = form.Height();
    MouseAt(layer, WM_MOUSEMOVE, Point(100, -10), MK_LBUTTON);
    EXPECT_EQ(form.Top(), top - 10);
    EXPECT_EQ(form.Height(), height + 10);
    MouseAt(layer, WM_LBUTTONUP, Point(100, 0));
    EXPECT_FALSE(layer->Resizing());

    MouseAt(layer, WM_MOUSEMOVE, Point(100, 15));
    EXPECT_NE(layer->Cursor(), crSizeNS);
    MouseAt(layer, WM_LBUTTONDOWN, Point(100, 15), MK_LBUTTON);
    MouseAt(layer, WM_LBUTTONUP, Point(100, 15));
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(layer->Resizing());
    MouseAt(layer, WM_LBUTTONDBLCLK, Point(120, 14), MK_LBUTTON);
    MouseAt(layer, WM_LBUTTONUP, Point(120, 14));
    EXPECT_EQ(dbl.X, 120);
    EXPECT_EQ(dbl.Y, 14);
}

// A press on the top edge whose release never comes back (the capture went elsewhere) leaves no
// sizing behind: a later drag over the band does not size the form.
TEST(CaptionLayerTest, ASizingPressWhoseCaptureIsLostEndsTheSizing)
{
    TRurToolBarForm form(nullptr);
    TCaptionLayer* layer = LayerOnBorderlessForm(form);
    auto* other = new TPanel(&form);
    other->SetParent(&form);
    other->SetBounds(0, 100, 50, 50);
    ASSERT_TRUE(ShowActive(&form));
    const TRect before = form.BoundsRect();
    const struct {
        const char* name;
        std::function<void()> loseCapture;
    } cases[] = {
        {"capture taken by another window", [&] { SetCapture(other->Handle()); }},
        {"capture released", [&] { ReleaseCapture(); }},
    };
    for (const auto& c : cases) {
        MouseAt(layer, WM_LBUTTONDOWN, Point(100, 2), MK_LBUTTON);
        ASSERT_TRUE(layer->Resizing()) << c.name;
        c.loseCapture();
        ReleaseCapture();
        EXPECT_FALSE(layer->Resizing()) << c.name;
        MouseAt(layer, WM_LBUTTONDOWN, Point(100, 15), MK_LBUTTON);
        MouseAt(layer, WM_MOUSEMOVE, Point(100, 20), MK_LBUTTON);
        MouseAt(layer, WM_LBUTTONUP, Point(100, 20));
        EXPECT_EQ(form.BoundsRect(), before) << c.name;
    }
}

// A box that the layer's own press handler brings up takes the press's capture: the press ends
// before it begins, so a press on the top edge starts no sizing and one elsewhere is not reported
// (no form drag follows it).
TEST(CaptionLayerTest, ABoxFromThePressHandlerEndsThePress)
{
    TRurToolBarForm form(nullptr);
    TCaptionLayer* layer = LayerOnBorderlessForm(form);
    int downs = 0;
    layer->SetOnLayerMouseDown(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; }));
    layer->SetOnMouseDown(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) {
        TMessageBoxAnswerer answerer;
        MessageBoxW(form.Handle(), L"Up", L"Box", MB_OK);
    }));
    ASSERT_TRUE(ShowActive(&form));
    MouseAt(layer, WM_LBUTTONDOWN, Point(100, 2), MK_LBUTTON);
    EXPECT_FALSE(layer->Resizing());
    MouseAt(layer, WM_LBUTTONDOWN, Point(100, 15), MK_LBUTTON);
    EXPECT_EQ(downs, 0);
}

// A handler of the press, or whatever runs inside the form's move loop, may free the layer: the
// layer touches nothing of itself afterwards.
TEST(CaptionLayerLifetime, AHandlerOrTheMoveLoopThatFreesTheLayerEndsItsWork)
{
    TRurToolBarForm form(nullptr);
    form.SetSubclassAsRibbon(false);
    form.SetBorderStyle(bsNone);
    form.SetBounds(200, 200, 400, 300);
    ASSERT_TRUE(ShowActive(&form));
    TGuardHeap guard;
    TCaptionLayer* layer = nullptr;
    const auto freeLayer = [&] { delete std::exchange(layer, nullptr); };
    const TMoveCommandCatcher moves(&form, freeLayer);
    const TMouseEvent freeingOnButton([&](TObject*, TMouseButton, TShiftState, int, int) { freeLayer(); });
    const auto send = [&](UINT message, TPoint at, WPARAM keys) {
        SendMessageW(layer->Handle(), message, keys, MAKELPARAM(at.X, at.Y));
    };
    const TPoint edge{100, 2}, band{100, 15};
    const struct {
        const char* name;
        std::function<void()> arm, act;
    } cases[] = {
        {"press handler on the band", [&] { layer->SetOnMouseDown(freeingOnButton); },
         [&] { send(WM_LBUTTONDOWN, band, MK_LBUTTON); }},
        {"press handler on the edge", [&] { layer->SetOnMouseDown(freeingOnButton); },
         [&] { send(WM_LBUTTONDOWN, edge, MK_LBUTTON); }},
        {"move loop of a maximised form", [&] { form.SetWindowState(wsMaximized); },
         [&] { send(WM_LBUTTONDOWN, band, MK_LBUTTON); }},
        {"double-click handler", [&] { layer->SetOnDblClick(TNotifyEvent([&](TObject*) { freeLayer(); })); },
         [&] { send(WM_LBUTTONDBLCLK, band, MK_LBUTTON); }},
        {"release handler", [&] { layer->SetOnMouseUp(freeingOnButton); }, [&] { send(WM_LBUTTONUP, band, 0); }},
        {"pointer handler",
         [&] { layer->SetOnMouseMove(TMouseMoveEvent([&](TObject*, TShiftState, int, int) { freeLayer(); })); },
         [&] { send(WM_MOUSEMOVE, band, 0); }},
        {"form sized from the edge",
         [&] {
             send(WM_LBUTTONDOWN, edge, MK_LBUTTON);
             form.SetOnResize(TNotifyEvent([&](TObject*) { freeLayer(); }));
         },
         [&] { send(WM_MOUSEMOVE, Point(100, -10), MK_LBUTTON); }},
    };
    for (const auto& c : cases) {
        layer = new TCaptionLayer(&form);
        layer->SetParent(&form);
        layer->SetBounds(0, 0, 400, 26);
        layer->SetOnLayerMouseDown(TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) {}));
        c.arm();
        c.act();
        EXPECT_EQ(layer, nullptr) << c.name;
        form.SetOnResize(TNotifyEvent());
        form.SetWindowState(wsNormal);
        ReleaseCapture();
    }
}

} // namespace
