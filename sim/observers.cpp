// The run's optional observers; the command-line tool leaves both null.
#include "sim/observers.h"

FrameObserver frameObserver = nullptr;
NativeObserver nativeObserver = nullptr;
