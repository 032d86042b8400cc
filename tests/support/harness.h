// What every test file includes.
#pragma once

#include <gtest/gtest.h>
#include <vek.h>

#include "support/allocation.h"
#include "support/guarded.h"
#include "support/reports.h"
#include "support/values.h"
