/*
 * Registers the toolbar unit's messages and its streamable classes in one call.
 */
#include "CustomizerU.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_Controls.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_ToolBar.h"

// Must run before any form holding these controls is loaded: streaming finds a class by its
// registered name, so a new streamable control belongs in this list too.
void InitializeRurToolBarUnit()
{
    RegisterToolBarMessages();
    RegisterClasses({TRurToolBar::StaticClass(), TRurToolBarButton::StaticClass(), TRurToolBarMenuButton::StaticClass(),
                     TRurToolBarSeparator::StaticClass(), TRurToolBarContainer::StaticClass(),
                     TRurDockPanel::StaticClass(), TRurToolBarCustomizer::StaticClass()});
}
