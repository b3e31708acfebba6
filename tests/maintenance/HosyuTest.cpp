// The maintenance screen's frame: tabs, keys, navigation, set-up.
#include "MaintenanceFixture.h"
