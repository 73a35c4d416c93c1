/*
 * Publishes a form handler for each listed dialog and input event type; the form's own publishing
 * code calls this after expanding its main event list.
 */
#include "RoundTripMembers.h"
#include "TaskDialog.h"

void TRoundTripForm::PublishTaskDialogHandlers(TPublisher<TRoundTripForm>& publisher)
{
    ROUND_TRIP_HANDLER(TInputGetTextEvent)
    ROUND_TRIP_HANDLER(TInputSetTextEvent)
    ROUND_TRIP_HANDLER(TTaskDialogButtonClickEvent)
    ROUND_TRIP_HANDLER(TTaskDialogCloseEvent)
    ROUND_TRIP_HANDLER(TTaskDialogHyperlinkClickEvent)
    ROUND_TRIP_HANDLER(TTaskDialogProgressEvent)
    ROUND_TRIP_HANDLER(TTaskDialogVerifyClickEvent)
    ROUND_TRIP_HANDLER(TValidateInputTextEvent)
}
