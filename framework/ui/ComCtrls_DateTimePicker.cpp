// The date-time picker over the system's DATETIMEPICK class.
#include "ComCtrls.h"

#include <commctrl.h>

#include <cmath>
#include "Messages.h"
#include "Monitors.h"
#include "WideText.h"

namespace {

// The milliseconds are decoded but not passed on, so a value sent through here and back through
// FromSystemTime loses its part of a second.
SYSTEMTIME ToSystemTime(TDateTime value)
{
    Word year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    // SYSTEMTIME counts the days from Sunday as 0 and DayOfWeek from Sunday as 1, so a Sunday
    // gives 1 - 1 = 0.
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
    return st;
}

TDateTime FromSystemTime(const SYSTEMTIME& st)
{
    const TDateTime date = EncodeDate(st.wYear, st.wMonth, st.wDay);
    const TDateTime time = EncodeTime(st.wHour, st.wMinute, st.wSecond, 0);
    return date >= 0 ? date + time : date - time;
}

} // namespace

TAVIN_PUBLISHED(TDateTimePicker)
{
    TAVIN_PROPERTY(TDateTime, DateTime);
    TAVIN_PROPERTY(TDateTimeKind, Kind).Default(dtkDate);
    TAVIN_PROPERTY(TDTDateFormat, DateFormat).Default(dfShort);
    TAVIN_PROPERTY(String, Format);
    TAVIN_PROPERTY(bool, ShowCheckbox).Default(false);
    TAVIN_PROPERTY(bool, Checked).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

// The current time goes through both conversions so that the first value is in whole seconds, as
// SetDateTime keeps later ones.
TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), FDateTime(FromSystemTime(ToSystemTime(::Now())))
{
    SetBounds(0, 0, 186, 21);
    SetTabStop(true);
    SetFocusBeforeClick(true);
}

void TDateTimePicker::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.SystemClassName = String(u"" DATETIMEPICK_CLASSA);
    // The kind is tested first: a time picker ignores DateFormat.
    params.Style |= FKind == dtkTime ? DTS_TIMEFORMAT : FDateFormat == dfLong ? DTS_LONGDATEFORMAT : DTS_SHORTDATEFORMAT;
    if (FShowCheckbox)
        params.Style |= DTS_SHOWNONE;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT);
}

void TDateTimePicker::CreateHandleState()
{
    // Sending 0 makes the control use the format that its window style stands for.
    SendMessageW(FHandle, DTM_SETFORMATW, 0, FFormat.empty() ? 0 : reinterpret_cast<LPARAM>(WidePtr(FFormat)));
    SendValue();
}

void TDateTimePicker::SendValue()
{
    if (!FHandle)
        return;
    const SYSTEMTIME st = ToSystemTime(FDateTime);
    // GDT_NONE clears the check box and is valid only with DTS_SHOWNONE, so it is sent only while
    // ShowCheckbox is on.
    SendMessageW(FHandle, DTM_SETSYSTEMTIME, FShowCheckbox && !FChecked ? GDT_NONE : GDT_VALID,
                 reinterpret_cast<LPARAM>(&st));
}

void TDateTimePicker::WndProc(TMessage& message)
{
    if (message.Msg == CN_NOTIFY) {
        const auto* header = TWMNotify(message).NMHdr;
        if (header->code == DTN_DATETIMECHANGE) {
            const auto* change = TWMNotify(message).Notification<NMDATETIMECHANGE>();
            // When the user clears the check box, the flag is not GDT_VALID and st holds no date:
            // FDateTime then keeps its last value, which SendValue can send when Checked is set
            // again.
            FChecked = change->dwFlags == GDT_VALID;
            if (FChecked)
                FDateTime = FromSystemTime(change->st);
            FOnChange(this);
            message.Result = 0;
            return;
        }
        // There is no return here: the base class gets the notification too.
        if (header->code == DTN_DROPDOWN)
            KeepCalendarOnMonitor();
    }
    TWinControl::WndProc(message);
}

// The calendar drops below the picker, or above it where the work area of the picker's monitor has
// no room below, and stays inside that work area: not every system keeps it there.
void TDateTimePicker::KeepCalendarOnMonitor()
{
    const auto calendar = reinterpret_cast<HWND>(SendMessageW(FHandle, DTM_GETMONTHCAL, 0, 0));
    // The calendar sits in a popup of its own, so its root window is what must be moved. If that
    // root is the picker's own form, there is no popup and nothing is moved.
    HWND dropDown = calendar ? GetAncestor(calendar, GA_ROOT) : nullptr;
    RECT shown, picker;
    if (!dropDown || dropDown == GetAncestor(FHandle, GA_ROOT) || !GetWindowRect(dropDown, &shown) ||
        !GetWindowRect(FHandle, &picker))
        return;
    // The anchor has no width: its left and right are both the popup's left edge, and its top and
    // bottom are the picker's.
    const TRect placed = HungFrom(MonitorAreaOf(FHandle).Work, Rect(shown.left, picker.top, shown.left, picker.bottom),
                                  TSize{shown.right - shown.left, shown.bottom - shown.top});
    SetWindowPos(dropDown, nullptr, placed.Left, placed.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    // The control keeps whole seconds: so does the value, and the two agree.
    FDateTime = FromSystemTime(ToSystemTime(value));
    SendValue();
}

TDateTime TDateTimePicker::Date() const
{
    return std::trunc(FDateTime);
}

// Replaces the day and keeps the time. With 10.25 stored, day 20 gives 20.25 and day -3 gives
// -3.25, as the time counts away from zero on both sides.
void TDateTimePicker::SetDate(TDateTime value)
{
    const TDateTime time = std::fabs(FDateTime - std::trunc(FDateTime));
    const TDateTime date = std::trunc(value);
    SetDateTime(date >= 0 ? date + time : date - time);
}

TDateTime TDateTimePicker::Time() const
{
    return std::fabs(FDateTime - std::trunc(FDateTime));
}

void TDateTimePicker::SetTime(TDateTime value)
{
    const TDateTime time = std::fabs(value - std::trunc(value));
    const TDateTime date = std::trunc(FDateTime);
    SetDateTime(date >= 0 ? date + time : date - time);
}

// The kind is a window style set in CreateParams. The new window gets the format and the value
// again from the fields in CreateHandleState.
void TDateTimePicker::SetKind(TDateTimeKind value)
{
    FKind = value;
    RecreateWnd();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat value)
{
    FDateFormat = value;
    RecreateWnd();
}

void TDateTimePicker::SetFormat(const String& value)
{
    FFormat = value;
    if (FHandle)
        SendMessageW(FHandle, DTM_SETFORMATW, 0, FFormat.empty() ? 0 : reinterpret_cast<LPARAM>(WidePtr(FFormat)));
}

void TDateTimePicker::SetShowCheckbox(bool value)
{
    FShowCheckbox = value;
    RecreateWnd();
}

// FDateTime is not touched, so checking the box again brings back the date it had.
void TDateTimePicker::SetChecked(bool value)
{
    FChecked = value;
    SendValue();
}
