// SPDX-License-Identifier: MIT
// Every test starts from a fresh process state (process_state.cpp registers the
// reset with GoogleTest); the reset itself is the test kit's.
#pragma once

#include "testkit/process_reset.h"
