#pragma once
// Tells code that calls out (an event handler, a window procedure that may free its window's
// object) whether the object it belongs to was freed meanwhile, so that it touches nothing of the
// object afterwards. The object keeps a TLifeMark; the caller keeps a TLifeWatch on the stack
// across the call:
//
//     TLifeWatch watch(FLifeMark);
//     FOnClick(this);
//     if (watch.Gone())
//         return;
//
// Watches nest (a handler that calls back in): a mark that goes tells every watch on it.

class TLifeWatch;

class TLifeMark {
public:
    TLifeMark() = default;
    ~TLifeMark();
    TLifeMark(const TLifeMark&) = delete;
    TLifeMark& operator=(const TLifeMark&) = delete;

private:
    friend class TLifeWatch;
    TLifeWatch* FInnermost = nullptr;
};

class TLifeWatch {
public:
    explicit TLifeWatch(TLifeMark& mark);
    ~TLifeWatch();
    TLifeWatch(const TLifeWatch&) = delete;
    TLifeWatch& operator=(const TLifeWatch&) = delete;

    // The mark's object was freed since the watch began.
    bool Gone() const { return FMark == nullptr; }

private:
    friend class TLifeMark;
    TLifeMark* FMark;
    TLifeWatch* FOuter;
};

// Runs a call-out across which the mark's object may be freed; answers whether it is still there.
template <class F>
bool SurvivesCallOut(TLifeMark& mark, F&& callOut)
{
    TLifeWatch watch(mark);
    callOut();
    return !watch.Gone();
}
