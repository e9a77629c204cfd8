#include "tests/profile/cloud/CloudFixture.h"
