#pragma once

class QThread;

namespace forms {

// The thread on which the sound module is loaded and every call into Qt's
// sound system is made. Opening an output can wait on the sound server for
// as long as the server takes (for good, when it has stopped answering), so
// no window waits on it: the windows only hand their sounds over. Made at
// the first call and started once the event loop runs, when the windows
// have shown; when the program ends it is given a moment to finish, and is
// left behind if it is still waiting on the server then.
QThread *soundThread();

// Has the process end at once, with its status, when the sound thread was
// left behind: exit handlers run in the reverse order of their making, so
// this is called once the sound system's libraries are loaded, and its
// handler runs before theirs.
void endProcessWithoutWaitingOnSound();

} // namespace forms
