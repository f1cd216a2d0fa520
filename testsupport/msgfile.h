// A test whose message unit is connected to "msg.txt" in a scratch folder of its own; messages()
// closes the unit and gives what was written to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dms/luntab.h"
#include "testsupport/testsupport.h"

namespace testsupport {

template <int32_t Unit>
class MessageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dms::UnitOpenSpec spec;
    spec.name = "msg.txt";
    ASSERT_EQ(dms::unitOpen(Unit, spec), 0);
  }
  void TearDown() override { dms::unitReset(); }
  std::string messages() {
    dms::unitClose(Unit);
    return readFile("msg.txt");
  }
  ScratchDir dir_;
};

}  // namespace testsupport
