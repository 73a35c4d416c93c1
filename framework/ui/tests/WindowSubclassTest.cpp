// Links in a window's subclass chain: the order messages take through them, links removed in any
// order, the window's end, and a handler that raises.
#include <gtest/gtest.h>

#include <string>

#include "Forms.h"
#include "WindowSubclass.h"
#include "support/GuardHeap.h"

namespace {

// The stops a message made, in order: the links' names, then "own" for the window's procedure.
std::string GTrail;
bool GOwnGotNcDestroy = false;

LRESULT CALLBACK OwnProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_APP)
        GTrail += "own";
    if (msg == WM_NCDESTROY)
        GOwnGotNcDestroy = true;
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

HWND MakeWindow()
{
    static const ATOM registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &OwnProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavinSubclassTestWindow";
        return RegisterClassW(&wc);
    }();
    EXPECT_NE(registered, 0);
    return CreateWindowExW(0, L"TavinSubclassTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// A link that notes its name and passes everything on.
struct TNamedLink {
    explicit TNamedLink(const char* name)
        : Link(nullptr, [this, name](TMessage& m) {
              if (m.Msg == WM_APP)
                  GTrail += std::string(name) + " ";
              if (m.Msg == WM_NCDESTROY)
                  SawNcDestroy = true;
              Link.CallNext(m);
          })
    {
    }
    TWindowSubclass Link;
    bool SawNcDestroy = false;
};

std::string TrailOf(HWND wnd)
{
    GTrail.clear();
    SendMessageW(wnd, WM_APP, 0, 0);
    return GTrail;
}

} // namespace

TEST(WindowSubclass, LinksComeAndGoInAnyOrderAndTheWindowsOwnProcedureGetsEveryMessageToTheLast)
{
    const HWND wnd = MakeWindow();
    ASSERT_NE(wnd, nullptr);
    TNamedLink a("a"), b("b");
    ASSERT_TRUE(a.Link.Attach(wnd));
    ASSERT_TRUE(b.Link.Attach(wnd));
    EXPECT_EQ(TrailOf(wnd), "b a own") << "the newest link first";

    a.Link.Detach(); // the link below another goes: the one above keeps its place
    EXPECT_EQ(TrailOf(wnd), "b own");
    ASSERT_TRUE(a.Link.Attach(wnd));
    EXPECT_EQ(TrailOf(wnd), "a b own");
    b.Link.Detach();
    EXPECT_EQ(TrailOf(wnd), "a own");
    EXPECT_EQ(b.Link.Window(), nullptr);

    GOwnGotNcDestroy = false;
    DestroyWindow(wnd);
    EXPECT_TRUE(GOwnGotNcDestroy);
    EXPECT_FALSE(a.SawNcDestroy) << "the link leaves and hands the last message on itself";
    EXPECT_EQ(a.Link.Window(), nullptr);
    EXPECT_FALSE(a.Link.Attach(nullptr));
}

TEST(WindowSubclass, AHandlersExceptionGoesToTheApplicationAndTheWindowGoesOn)
{
    const HWND wnd = MakeWindow();
    ASSERT_NE(wnd, nullptr);
    TObject sender;
    TWindowSubclass link(&sender, [&link](TMessage& m) {
        if (m.Msg == WM_APP)
            throw Exception(u"broken handler");
        link.CallNext(m);
    });
    ASSERT_TRUE(link.Attach(wnd));
    TObject* reportedSender = nullptr;
    String reported;
    Application->SetOnException([&](TObject* s, const Exception& e) {
        reportedSender = s;
        reported = e.Message();
    });
    SendMessageW(wnd, WM_APP, 0, 0);
    Application->SetOnException({});
    EXPECT_EQ(reportedSender, &sender);
    EXPECT_EQ(reported, u"broken handler");
    EXPECT_TRUE(DestroyWindow(wnd));
}

namespace {

// A link whose owner goes with it inside its own handler, which then raises, as a style hook whose
// control a handler freed.
struct TSelfFreeingLink {
    explicit TSelfFreeingLink(TObject* sender)
        : Link(sender, [this](TMessage& m) {
              if (m.Msg != WM_APP)
                  return Link.CallNext(m);
              delete this;
              throw Exception(u"freed, then broken");
          })
    {
    }
    TWindowSubclass Link;
};

} // namespace

TEST(WindowSubclass, AHandlerThatFreesItsLinkAndRaisesIsReportedWithNothingFreedTouched)
{
    const HWND wnd = MakeWindow();
    ASSERT_NE(wnd, nullptr);
    TObject sender;
    TObject* reportedSender = nullptr;
    Application->SetOnException([&](TObject* s, const Exception&) { reportedSender = s; });
    {
        TGuardHeap guard;
        auto* owner = new TSelfFreeingLink(&sender);
        ASSERT_TRUE(owner->Link.Attach(wnd));
        SendMessageW(wnd, WM_APP, 0, 0);
    }
    Application->SetOnException({});
    EXPECT_EQ(reportedSender, &sender);
    EXPECT_TRUE(DestroyWindow(wnd));
}
