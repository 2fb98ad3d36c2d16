#pragma once

// The peak resident memory of this process so far (VmHWM) in MB; -1 when unknown.
double peakMegabytes();
