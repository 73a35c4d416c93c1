// The container frame line.
#include "RurToolBar_ContainerAppearance.h"

// Holds the line colour and 3-D flag of a container frame; the defaults published here match the
// field initialisers, and Assign copies both values through their setters.
TAVIN_PUBLISHED(TContainerAppearance)
{
    TAVIN_PROPERTY(TColor, LineColor).Default(clBtnShadow);
    TAVIN_PROPERTY(bool, Line3D).Default(true);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

void TContainerAppearance::Assign(const TPersistent* source)
{
    if (!source)
        return;
    auto* other = dynamic_cast<const TContainerAppearance*>(source);
    if (!other)
        return TPersistent::Assign(source);
    SetLineColor(other->FLineColor);
    SetLine3D(other->FLine3D);
}
