// Who runs a file run, as a claim in the database records it: the station,
// the process and when that process started, and a token of the run itself.
// A claim whose process is gone is stale; one of another station cannot be
// told from here and counts as alive.
#pragma once

#include <QString>

namespace torka::layouts {

struct RunOwner {
    QString station;          // the machine's host name
    qint64 process = 0;       // its process id
    qint64 processStart = 0;  // when that process started (clock ticks since boot), against reused ids
    QString token;            // this run, unique
};

// A new owner for a run of this process; the run counts as alive until endRun.
RunOwner startRun();
void endRun(const RunOwner& owner);

enum class OwnerState {
    Alive,         // this station's process runs (for this process: the run has not ended)
    Gone,          // the process ended, or its id now belongs to another process
    OtherStation,  // recorded by another machine: cannot be checked here
};
OwnerState ownerState(const RunOwner& owner);

// A test's hook into a run: with TORKA_TEST_PAUSE_AT=point the run stops at
// that point (printing "TORKA_TEST_PAUSE_AT point PID" on standard error)
// until it is killed; with TORKA_TEST_PAUSE_AT=point:erro it raises there as a
// failing database would. Any other point passes at once.
void testPoint(const char* point);

} // namespace torka::layouts
