// Touch gestures: WM_GESTURE handed to the control as CM_GESTURE (OnGesture), and the gestures
// Touch asks for given to the system when it asks (WM_GESTURENOTIFY).
#include <iterator>

#include "Controls.h"
#include "GestureApi.h"
#include "SystemFunction.h"

namespace {

// Reaches the system's gesture functions through a replaceable table of pointers, turns gesture
// data into event info and sends the chosen gestures to the window. HandleGesture and
// ConfigureGestures both go through GestureApi and test a pointer before calling it. A
// TInjectedGestureApi puts its own table in place while it lives and restores the previous one
// when destroyed, so nested ones must end in reverse order.
TGestureApi SystemGestureApi()
{
    return {SystemFunction<decltype(TGestureApi::GetGestureInfo)>(L"user32.dll", "GetGestureInfo"),
            SystemFunction<decltype(TGestureApi::CloseGestureInfoHandle)>(L"user32.dll", "CloseGestureInfoHandle"),
            SystemFunction<decltype(TGestureApi::SetGestureConfig)>(L"user32.dll", "SetGestureConfig")};
}

// Returns a reference to the pointer itself, so that the injector can redirect it. The system
// table is filled once, at the first call.
const TGestureApi*& CurrentGestureApi()
{
    static const TGestureApi system = SystemGestureApi();
    static const TGestureApi* current = &system;
    return current;
}

TPoint PointOf(DWORD packed)
{
    // The halves are signed: 0xFFF6 must come out as -10, not 65526.
    return Point(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)));
}

TGestureEventInfo GestureEventInfo(const GESTUREINFO& gesture, const TControl& control)
{
    TGestureEventInfo info;
    info.GestureID = static_cast<TGestureID>(gesture.dwID);
    info.Location = control.ScreenToClient(Point(gesture.ptsLocation.x, gesture.ptsLocation.y));
    if (gesture.dwFlags & GF_BEGIN)
        info.Flags.Include(gfBegin);
    if (gesture.dwFlags & GF_INERTIA)
        info.Flags.Include(gfInertia);
    if (gesture.dwFlags & GF_END)
        info.Flags.Include(gfEnd);
    // The low 32 bits hold the distance, angle or packed point, depending on the gesture.
    const auto low = static_cast<DWORD>(gesture.ullArguments & 0xFFFFFFFFu);
    switch (gesture.dwID) {
    case GID_ZOOM:
    case GID_TWOFINGERTAP:
        info.Distance = static_cast<int>(low);
        break;
    case GID_ROTATE:
        info.Angle = GID_ROTATE_ANGLE_FROM_ARGUMENT(low);
        break;
    case GID_PAN:
        // The high 32 bits are read as a vector only while the pan runs on inertia; otherwise
        // InertiaVector is left as it was.
        if (gesture.dwFlags & GF_INERTIA)
            info.InertiaVector = PointOf(static_cast<DWORD>(gesture.ullArguments >> 32));
        break;
    case GID_PRESSANDTAP:
        info.TapLocation = PointOf(low);
        break;
    default:
        break;
    }
    return info;
}

} // namespace

const TGestureApi& GestureApi() { return *CurrentGestureApi(); }

TInjectedGestureApi::TInjectedGestureApi(const TGestureApi& api) : FPrevious(CurrentGestureApi()), FApi(api)
{
    CurrentGestureApi() = &FApi;
}

TInjectedGestureApi::~TInjectedGestureApi() { CurrentGestureApi() = FPrevious; }

bool TWinControl::HandleGesture(TMessage& message)
{
    const TGestureApi& api = GestureApi();
    const auto handle = reinterpret_cast<HGESTUREINFO>(message.LParam);
    GESTUREINFO gesture{};
    // GetGestureInfo needs the structure's size filled in before the call.
    gesture.cbSize = sizeof(gesture);
    if (!api.GetGestureInfo || !api.GetGestureInfo(handle, &gesture))
        return false;
    TLifeWatch self(FLifeMark);
    const bool used = TCMGesture::Perform(this, GestureEventInfo(gesture, *this)) != 0;
    // Unused, the system hands the gesture on to the parent window (and frees it).
    if (!used && !self.Gone())
        return false;
    // Reached when the gesture was used or the control is gone. The message then does not go on to
    // the system, so the handle has to be closed here. Only locals and the message are touched
    // from this point, as the control may no longer exist.
    if (api.CloseGestureInfoHandle)
        api.CloseGestureInfoHandle(handle);
    message.Result = 0;
    return true;
}

void TWinControl::ConfigureGestures()
{
    const TInteractiveGestures gestures = Touch()->InteractiveGestures();
    const TInteractiveGestureOptions options = Touch()->InteractiveGestureOptions();
    const auto setConfig = GestureApi().SetGestureConfig;
    if ((gestures == TTouchManager::DefaultGestures && options == TTouchManager::DefaultOptions) || !setConfig)
        return; // the system's own choice
    DWORD pan = GC_PAN;
    if (options.Contains(igoPanSingleFingerHorizontal))
        pan |= GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY;
    if (options.Contains(igoPanSingleFingerVertical))
        pan |= GC_PAN_WITH_SINGLE_FINGER_VERTICALLY;
    if (options.Contains(igoPanInertia))
        pan |= GC_PAN_WITH_INERTIA;
    if (options.Contains(igoPanGutter))
        pan |= GC_PAN_WITH_GUTTER;
    constexpr DWORD allPan = GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_SINGLE_FINGER_VERTICALLY |
                             GC_PAN_WITH_INERTIA | GC_PAN_WITH_GUTTER;
    const struct {
        TInteractiveGesture Gesture;
        DWORD Id, Want;
    } rows[] = {{igZoom, GID_ZOOM, GC_ZOOM},
                {igPan, GID_PAN, pan},
                {igRotate, GID_ROTATE, GC_ROTATE},
                {igTwoFingerTap, GID_TWOFINGERTAP, GC_TWOFINGERTAP},
                {igPressAndTap, GID_PRESSANDTAP, GC_PRESSANDTAP}};
    GESTURECONFIG configs[std::size(rows)];
    for (size_t i = 0; i < std::size(rows); ++i) {
        const bool wanted = gestures.Contains(rows[i].Gesture);
        // Pan has several flags to switch, the other gestures just one.
        const DWORD all = rows[i].Id == GID_PAN ? allPan : rows[i].Want;
        // Each row names what to allow and what to block, and together they cover all its flags.
        // Pan with inertia alone allows GC_PAN and GC_PAN_WITH_INERTIA and blocks the other three;
        // an unwanted pan blocks all five, whatever the options say.
        configs[i] = {rows[i].Id, wanted ? rows[i].Want : 0, wanted ? all & ~rows[i].Want : all};
    }
    setConfig(FHandle, 0, static_cast<UINT>(std::size(configs)), configs, sizeof(GESTURECONFIG));
}
