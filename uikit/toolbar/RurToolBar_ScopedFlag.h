#pragma once
// A flag of the toolbar unit set for a scope (the toolbar moving its own controls, changing its
// parent, hiding a window itself) and given back its earlier value however the scope ends.
class TScopedFlag {
public:
    explicit TScopedFlag(bool& flag, bool value = true) : FFlag(flag), FOld(flag) { flag = value; }
    ~TScopedFlag() { FFlag = FOld; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& FFlag;
    bool FOld;
};
