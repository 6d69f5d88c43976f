#include "system/system_fixture.h"
