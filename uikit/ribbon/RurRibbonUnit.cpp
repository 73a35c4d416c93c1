/*
 * Registers the four ribbon classes, which must happen before a form resource that names one is
 * read.
 */
#include "RurRibbonUnit.h"

#include "RurQuickAccessToolBar.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"

void InitializeRurRibbonUnit()
{
    RegisterClasses({TRurToolBarPager::StaticClass(), TRurPage::StaticClass(), TRurQuickAccessToolBar::StaticClass(),
                     TRurToolBarForm::StaticClass()});
}
