#pragma once
// What a step on a link to the clock came to: done, or not with the link's text for the
// operator. A link runs on a job's thread, so it keeps no text for the caller to fetch
// later: each step hands its outcome back, and the job decides what the operator reads.

#include <QString>

struct TLink_Outcome
{
    bool Done = false;
    // Empty when done, except for a connection's own success text.
    QString Text;

    explicit operator bool() const { return Done; }
};
