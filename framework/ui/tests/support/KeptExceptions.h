#pragma once
// The exceptions that reach the application, kept for a test instead of shown.
#include <vector>

#include "Forms.h"

// While it lives, each exception handed to Application->HandleException is kept here (its
// message); the handler that was there before comes back when it ends.
class TKeptExceptions {
public:
    TKeptExceptions() : FPrevious(Application->OnException())
    {
        Application->SetOnException([this](TObject*, const Exception& e) { Messages.push_back(e.Message()); });
    }
    ~TKeptExceptions() { Application->SetOnException(FPrevious); }
    TKeptExceptions(const TKeptExceptions&) = delete;
    TKeptExceptions& operator=(const TKeptExceptions&) = delete;

    std::vector<String> Messages;

private:
    TExceptionEvent FPrevious;
};
