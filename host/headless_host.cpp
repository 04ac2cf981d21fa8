#include "host/headless_host.h"

#include "platform/dos.h"

namespace host {

void HeadlessHost::OnIdle(platform::Machine& m, bool pure) {
  // The script has ended and nothing is waiting: end as a window close does.
  if (!runner_.OnIdle(m, pure)) platform::Halt(0);
}

}  // namespace host
