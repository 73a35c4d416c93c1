/*
 * Registers the kit's classes in a single call, made as the start-up half of the RurControls step.
 * A form resource names its classes as text, so a component class missing from this list cannot be
 * created by name when a form is read.
 */
#include "RurControlsUnit.h"

#include "GDIPPictureContainer.h"
#include "GDIPicture.h"
#include "RurAppStyler.h"
#include "RurGlowButton_DB.h"
#include "RurGroupBox.h"
#include "RurOfficeButtons.h"
#include "RurShape.h"
#include "RurSmoothPanel.h"
#include "TaskDialogEx.h"

void InitializeRurControlsUnit()
{
    RegisterClasses({TRurGlowButton::StaticClass(), TDBRurGlowButton::StaticClass(), TRurGroupBox::StaticClass(),
                     TRurOfficeRadioButton::StaticClass(), TRurOfficeRadioGroup::StaticClass(),
                     TRurSmoothPanel::StaticClass(), TRurShape::StaticClass(), TRurTaskDialog::StaticClass(),
                     TRurInputTaskDialog::StaticClass(), TRurTaskDialogEx::StaticClass(), TRurAppStyler::StaticClass(),
                     TRurFormStyler::StaticClass(), TGDIPPictureContainer::StaticClass(),
                     TGDIPPicture::StaticClass()});
}
