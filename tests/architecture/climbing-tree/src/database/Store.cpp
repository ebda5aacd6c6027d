// Core code that reaches a widget header through a header of its own.
#include "Helper.h"
