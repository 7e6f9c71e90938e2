#pragma once
// The screen's size lives with the UI; this name stays for code that looks for it here.
#include "platform/ui/Screen.h"
