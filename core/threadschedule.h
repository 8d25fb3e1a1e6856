// When the engine's blocks are computed and by which thread: layer after
// layer, every block of a layer taken by whichever thread comes for it, a
// layer begun only once the one it reads is done. The one place where the
// threads of a calculation meet; the kernel and the layout know nothing of
// them.
#pragma once

#include <functional>

#include "core/blocklayout.h"
#include "core/ranktables.h"
#include "core/workerpool.h"

namespace kvadrik::engine {

// Threads pay only from this order on. Below it the whole calculation (a
// millisecond on one core at order 17) is over before a new process's
// threads have started, so they only cost: run once per process, order 16
// took a tenth longer with them than on one thread (bench/cli_oneshot.sh).
inline constexpr int kThreadsFromOrder = 18;

// Calls compute(h, rank) once for every block of the plan, layer h = 0 …
// plan.high, rank = 0 … plan.blocksIn(h) − 1, on the lease's threads; every
// block of layer h − 1 is done, and seen by the thread, before any block of
// layer h starts. On one thread the blocks come in that order. Returns once
// every block is done; when compute throws, once every thread has stopped,
// with the first error.
void computeLayers(WorkerPool::Lease& lease, const BlockPlan& plan,
                   const std::function<void(int h, Rank rank)>& compute);

} // namespace kvadrik::engine
