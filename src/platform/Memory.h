#pragma once

namespace fw::platform {

// Hands memory that the program has freed back to the system. The C library
// keeps freed blocks for reuse, so after a large list was given up the
// process would otherwise stay as large as it was at its peak.
void returnFreedMemory();

} // namespace fw::platform
