/*
 * Chains a mark's watches innermost first, so watches must end in reverse order of their creation.
 */
#include "LifeWatch.h"

TLifeMark::~TLifeMark()
{
    for (TLifeWatch* watch = FInnermost; watch; watch = watch->FOuter)
        watch->FMark = nullptr;
}

TLifeWatch::TLifeWatch(TLifeMark& mark) : FMark(&mark), FOuter(mark.FInnermost) { mark.FInnermost = this; }

TLifeWatch::~TLifeWatch()
{
    if (FMark)
        FMark->FInnermost = FOuter;
}
