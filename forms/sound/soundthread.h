#pragma once

class QThread;

namespace forms {

// The thread on which every call into Qt's sound system is made. Opening an
// output can wait on the sound server for as long as the server takes (for
// good, when it has stopped answering), so no window waits on it: the
// windows only hand their sounds over. Started at the first call; when the
// program ends it is given a moment to finish, and is left behind if it is
// still waiting on the server then.
QThread *soundThread();

} // namespace forms
