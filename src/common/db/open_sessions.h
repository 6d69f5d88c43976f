#pragma once

namespace vel::db {

// The sessions the program holds open on its database servers, through either way to them (the ODBC
// driver, the client library), and the most it held at once: what a run's budget of sessions is measured
// against.
int sessionsOpen();
// The most held at once since the program started or since the last resetSessionPeak().
int sessionsAtPeak();
// Starts counting the peak again from the sessions open now.
void resetSessionPeak();

namespace detail {
// Kept by the sessions themselves as they open and close.
void sessionOpened();
void sessionClosed();
}  // namespace detail

}  // namespace vel::db
