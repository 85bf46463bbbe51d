// Precompiled header of the test programs that drive screens: the tests' one
// plus the screens' Qt headers.
#pragma once
#include "test_pch.h"
#include "pch_screens.h"
