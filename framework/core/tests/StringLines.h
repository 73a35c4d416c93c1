#pragma once
// The lines of a string list as a vector, for comparing a whole list at once.
#include <vector>

#include "Classes.h"

inline std::vector<String> LinesOf(const TStrings& s)
{
    std::vector<String> out;
    for (int i = 0; i < s.Count(); ++i)
        out.push_back(s.Strings(i));
    return out;
}
