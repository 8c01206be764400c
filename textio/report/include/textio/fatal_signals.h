// Reports for the fatal signals, written from the signal handler itself.
#pragma once

namespace textio {

/// Installs the handlers at start-up. The handler writes the signal's report
/// and an address-only frame list, then dies by the same signal with its
/// default action; no exit processing runs. It allocates nothing. A broken
/// pipe raises no signal from then on: the write fails and is reported.
void install_fatal_signal_reports();

}  // namespace textio
