// A name held by a live process: an abstract Unix socket bound to it. The system
// drops the binding when the process ends, however it ends. Used by the named mutex
// and the message-only windows; not part of the platform API.
#pragma once

#include <string>

namespace sys_internal {

// Binds a stream socket to the abstract name "\0<name>" (see CORVID_MARKER_SCOPE in
// unix_marker.cpp for the test suites' own names). Returns the socket (closed
// on exec) or -1; *taken is set when another socket holds the name.
int BindAbstractName(const std::string& name, bool* taken);
// True when some socket holds the abstract name.
bool AbstractNameHeld(const std::string& name);

}  // namespace sys_internal
