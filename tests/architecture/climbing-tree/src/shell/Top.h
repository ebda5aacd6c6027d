// The top floor.
#pragma once
#include "base/Ground.h"
#include <QWidget>
