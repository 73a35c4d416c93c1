/*
 * Hands out the styled-controls kit's start-up steps as a view over one static array, so the span
 * stays valid after the call and keeps the order written here.
 */
#include "scKitUnits.h"

#include "FwGdiPlus.h"
#include "scColorDialog.h"
#include "scControls.h"
#include "scControlsUnit.h"
#include "scExtControlsUnit.h"
#include "scModernControlsUnit.h"
#include "scDlgStrs.h"
#include "scDrawUtils.h"
#include "scGPControls.h"
#include "scStyledForm.h"

std::span<const TUnitStep> scKitUnits()
{
    static const TUnitStep steps[] = {scDrawUtilsUnit, scStyledFormUnit,    scDlgStrsUnit,   scColorDialogUnit,
                                      fwgdip::GdiPlusUnit, scControlsUnit, scExtControlsUnit, scModernControlsUnit,
                                      scGPControlsUnit};
    return steps;
}
