#include "FakePort.h"
