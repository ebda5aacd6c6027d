// A ground file that climbs to the top floor.
#pragma once
#include "shell/Top.h"
