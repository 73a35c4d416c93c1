// The round trip's form publishes a handler for each event type the registered classes publish,
// so every event can be bound to a method of its own parameter list and named in a form text.
#include "ActnList.h"
#include "ComCtrls.h"
#include "CustomizerU.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "PictureContainer.h"
#include "RoundTripMembers.h"
#include "RurAppStyler.h"
#include "RurGlowButton.h"
#include "RurGlowButton_DB.h"
#include "RurOfficeButtons.h"
#include "RurRibbonPager.h"
#include "RurSmoothPanel.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "scControls.h"
#include "scFrameBar.h"
#include "scItemListOptions.h"
#include "scListView.h"
#include "scStyledForm.h"
#include "scTreeView.h"

// clang-format off
#define ROUND_TRIP_EVENTS(X) \
    X(TNotifyEvent) X(TActionEvent) X(TCloseEvent) X(TCloseQueryEvent) \
    X(TCanResizeEvent) X(TContextPopupEvent) X(TDockDropEvent) X(TDockOverEvent) X(TDragDropEvent) \
    X(TDragOverEvent) X(TEndDragEvent) X(TGestureEvent) X(TGetSiteInfoEvent) X(TKeyEvent) X(TKeyPressEvent) \
    X(TMouseActivateEvent) X(TMouseEvent) X(TMouseMoveEvent) X(TMouseWheelEvent) X(TMouseWheelUpDownEvent) \
    X(TStartDockEvent) X(TStartDragEvent) X(TUnDockEvent) \
    X(TDrawPanelEvent) X(TLVChangeEvent) X(TLVChangingEvent) X(TLVCheckedEvent) X(TLVColumnClickEvent) \
    X(TLVColumnRClickEvent) X(TLVCompareEvent) X(TLVDeletedEvent) X(TLVDrawItemEvent) X(TLVEditedEvent) \
    X(TLVEditingEvent) X(TLVInfoTipEvent) X(TLVOwnerDataEvent) X(TLVOwnerDataFindEvent) X(TLVOwnerDataHintEvent) \
    X(TLVOwnerDataStateChangeEvent) X(TLVSelectItemEvent) X(TLVSubItemImageEvent) X(TRichEditResizeEvent) \
    X(TTVChangingEvent) X(TTVCollapsingEvent) X(TTVCompareEvent) X(TTVCustomDrawEvent) X(TTVCustomDrawItemEvent) \
    X(TTVEditedEvent) X(TTVEditingEvent) X(TTVExpandedEvent) X(TTVExpandingEvent) X(TTVHintEvent) \
    X(TGetColorsEvent) X(TLBGetColorsEvent) X(TDrawItemEvent) X(TMeasureItemEvent) \
    X(TAdvancedMenuDrawItemEvent) X(TMenuDrawItemEvent) X(TMenuMeasureItemEvent) \
    X(TCustomizerCanShowEvent) X(TCanFloatEvent) X(TControlVisibleChangeEvent) X(TDockEvent) X(TOptionEvent) \
    X(TDownloadCancelEvent) X(TDownloadCompleteEvent) X(TDownloadErrorEvent) X(TDownloadProgressEvent) \
    X(TAppliedStyleEvent) X(TApplyStyleEvent) X(TGlowButtonDrawEvent) X(TAfterActionEvent) X(TBeforeActionEvent) \
    X(TGetConfirmEvent) X(TGetEnabledEvent) X(TEnabledEvent) X(THintHelpEvent) \
    X(TTabChangingEvent) X(TTabClickEvent) X(TTabGroupClickEvent) X(TRurSmoothPanelAnchorClickEvent) \
    X(TRurSmoothPanelAnchorHintEvent) X(TRurSmoothPanelDrawEvent) \
    X(TscButtonCloseUpEvent) X(TscPaintButtonEvent) X(TscPanelPaintEvent) X(TscCreateFrameEvent) \
    X(TscFrameDestroyEvent) X(TscOnFrameChangeEvent) X(TscDrawItemEvent) X(TscGetDrawItemParamsEvent) \
    X(TscDrawItemImageEvent) X(TscDrawSubItemEvent) X(TscNCButtonCloseUpEvent) X(TscNCButtonDropDownEvent) \
    X(TscNCHitTestEvent) X(TscNCMouseEvent) X(TscNCMouseXYEvent) X(TscOnChangeScaleEvent) \
    X(TscOnFormCloseUpEvent) X(TscOnFormDropDownEvent) X(TscPaintNCButtonEvent) X(TscPaintNCTabEvent) \
    X(TscPaintParamsNCButtonEvent) X(TscPaintParamsNCTabEvent) X(TscTreeViewCheckChangedEvent) \
    X(TscTreeViewCheckChangingEvent) X(TscTreeViewCustomDrawItemTextEvent)
// clang-format on

TAVIN_PUBLISHED(TRoundTripForm)
{
    // Expands the list once, so that X(TNotifyEvent) becomes ROUND_TRIP_HANDLER(TNotifyEvent). An
    // event type in neither this list nor the task dialog one gets no handler of its own here.
    ROUND_TRIP_EVENTS(ROUND_TRIP_HANDLER)
    PublishTaskDialogHandlers(publisher);
}

// One list serves every form of the class, as the static belongs to the function and not to an
// object. It is returned by reference, so a caller can append to it, and it is built at the first
// call, which keeps it usable whatever order the source files' globals are initialised in.
std::vector<TMethodCode>& TRoundTripForm::Handlers()
{
    static std::vector<TMethodCode> handlers;
    return handlers;
}

// Finds a handler by the identity of its parameter list: signature is only compared as a pointer
// and is not called. BindHandler passes the signature of an event member and joins the code
// returned here with this form to make the method it sets.
TMethodCode TRoundTripForm::HandlerOf(void (*signature)()) const
{
    // Called for its effect, with the result dropped. It has to come before the loop, which could
    // otherwise search a list that is still empty.
    ClassType()->Table(); // publishes the handlers
    // The first match wins, so where two event types carry the same signature, the handler earlier
    // in the list serves both.
    for (TMethodCode code : Handlers())
        if (code->Signature == signature)
            return code;
    // Null makes BindHandler return false without touching the event. The member then keeps its
    // first value, and UnmovedMembers can name it when the texts before and after are compared.
    return nullptr;
}
