#pragma once

class QThread;

namespace forms {

// The thread on which the sound module is loaded and every call into Qt's
// sound system is made. Opening an output can wait on the sound server for
// as long as the server takes (for good, when it has stopped answering), so
// no window waits on it: the windows only hand their sounds over.
//
// Made at the first call, and started once a program window has been drawn
// for the first time, so that loading the module and reaching the server
// never slow the drawing of the first window; a program that ends before
// that (its start-up failed, say) never starts it. When the program ends
// the thread is given a moment to finish, and is left behind if it is
// still waiting on the server then.
QThread *soundThread();

// Whether the sound thread runs now: objects living on a thread that does
// not run can be deleted from any thread.
bool soundThreadRuns();

} // namespace forms
