// For test programs that run the launcher's intake or its backup and restore: the program's
// own hooks (src/main.cpp sets them in the real program), set before any test runs and so
// inherited by every scenario's process. Include it in one test file of the program.
#pragma once

#include <gtest/gtest.h>

#include "device_data/launcher_hooks.h"

namespace {

class ProgramHooksEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { pf::SetProgramHooks(DeviceDataHooks()); }
};

[[maybe_unused]] ::testing::Environment* const g_program_hooks_environment =
    ::testing::AddGlobalTestEnvironment(new ProgramHooksEnvironment);

}  // namespace
