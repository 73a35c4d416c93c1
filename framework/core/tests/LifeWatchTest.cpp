/*
 * Checks that freeing an object sets Gone on the watches still open on its life mark, nested ones
 * included, and not on a watch of another object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LifeWatch.h"

namespace {

struct TWatched {
    TLifeMark LifeMark;
};

} // namespace

TEST(LifeWatch, TellsEveryWatchOnAnObjectFreedDuringTheCallAndNoneOnOneThatStays)
{
    auto freed = std::make_unique<TWatched>();
    TWatched kept;
    TLifeWatch outer(freed->LifeMark);
    {
        TLifeWatch keptWatch(kept.LifeMark);
        TLifeWatch inner(freed->LifeMark);
        freed.reset();
        EXPECT_TRUE(inner.Gone());
        EXPECT_FALSE(keptWatch.Gone());
    }
    EXPECT_TRUE(outer.Gone());
}

TEST(LifeWatch, AnEndedWatchNoLongerHearsOfTheObject)
{
    auto object = std::make_unique<TWatched>();
    TLifeWatch outer(object->LifeMark);
    {
        // Goes out of scope before the object is freed, so the mark must no longer reach it then.
        TLifeWatch ended(object->LifeMark);
    }
    object.reset();
    EXPECT_TRUE(outer.Gone());
}
