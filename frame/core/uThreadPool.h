// Background work on the system's thread pool.
#pragma once

#include <functional>

#include "runtime/base/uWindows.h"

// The method owns what it works on, its context included: it may outlive the window that queued it. Whatever it throws
// is dropped. The module stays loaded until it has returned.
using TWorkMethod = std::function<void()>;

// An empty method queues nothing. Throws EOSError when the system refuses the item.
void QueueWorkItem(ULONG flags, TWorkMethod method);
void QueueLongWorkItem(TWorkMethod method);

// Returns when every queued item has run and let go of its context.
void WaitForWorkItems();
