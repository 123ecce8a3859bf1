// The one procedure skeleton of the owner-drawn controls.
#include "controls/control_record.h"

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Puts the shared control procedure on a small window class whose record lists the messages that
// reach its handler. The record travels as the creation parameter, and the tests send messages
// with and without one to see who answers.
struct Probe {
  std::vector<uint32_t> seen;
};

// True means the message is handled and m.result is the answer; false leaves it to the default
// procedure.
bool OnProbeMessage(Probe* probe, ControlMessage& m) {
  probe->seen.push_back(m.message);
  if (m.message == pf::kMsgUser) {
    m.result = 42;
    return true;
  }
  return m.message == pf::kMsgPaint;
}

constexpr const char* kProbeClass = "ControlRecordProbe";

class ControlRecordTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pf::WindowClass probe_class;
    probe_class.name = kProbeClass;
    probe_class.procedure = ControlProcedure<Probe, OnProbeMessage>;
    pf::RegisterWindowClass(probe_class);
  }
  // A null record is allowed and gives a window with nothing bound to it.
  pf::Window* Make(Probe* record) {
    return pf::CreateWindow(kProbeClass, nullptr, pf::kStyleChild | pf::kStyleVisible, 0, 0, 20, 20,
                            parent, record);
  }
};

TEST_F(ControlRecordTest, TheRecordIsBoundAtCreationAndSeesMessagesUntilDestroyed) {
  Probe probe;
  pf::Window* window = Make(&probe);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(pf::GetWindowData(window), &probe);
  EXPECT_EQ(pf::SendMessage(window, pf::kMsgUser, 0, 0), 42) << "the handler's result";
  pf::DestroyWindow(window);
  Settle();
  ASSERT_FALSE(probe.seen.empty());
  // Nothing may reach the record after this message, since its owner may free it then.
  EXPECT_EQ(probe.seen.back(), uint32_t(pf::kMsgDestroy)) << "the last message it saw";
}

TEST_F(ControlRecordTest, WithoutARecordEveryMessageGoesToTheDefaultProcedure) {
  pf::Window* window = Make(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(pf::SendMessage(window, pf::kMsgUser, 0, 0), 0);
  pf::DestroyWindow(window);
  Settle();
}

}  // namespace
}  // namespace controls_test
