#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "JoinedList.h"

namespace {

struct TMember {
    int Id;
};

} // namespace

// Members are offered the call in the order they joined (once each, however often they joined)
// until one takes it; one that a call freed (leaving as it went) is not offered it afterwards.
TEST(JoinedList, OffersInJoiningOrderUntilTakenAndSkipsAMemberFreedMeanwhile)
{
    auto first = std::make_unique<TMember>(TMember{1});
    auto freed = std::make_unique<TMember>(TMember{2});
    auto last = std::make_unique<TMember>(TMember{3});
    TJoinedList<TMember> list;
    for (TMember* member : {first.get(), freed.get(), last.get(), freed.get()})
        list.Join(member);
    std::vector<int> offered;
    const bool taken = list.OfferUntilTaken([&](TMember* member) {
        offered.push_back(member->Id);
        if (member == first.get()) {
            list.Leave(freed.get());
            freed.reset();
        }
        return member == last.get();
    });
    EXPECT_TRUE(taken);
    EXPECT_EQ(offered, (std::vector<int>{1, 3}));

    offered.clear();
    EXPECT_FALSE(list.OfferUntilTaken([&](TMember* member) {
        offered.push_back(member->Id);
        return false;
    }));
    EXPECT_EQ(offered, (std::vector<int>{1, 3}));
}
