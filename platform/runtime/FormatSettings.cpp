#include "platform/runtime/FormatSettings.h"

// Starts with the built-in formats; the program replaces them with the desktop's at start-up.
TFormatSettings FormatSettings;
