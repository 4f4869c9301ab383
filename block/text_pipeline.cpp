// SPDX-License-Identifier: MIT
// The pipeline of a large recording's text (see text_pipeline.h): the
// measure of the first rows, the tasks, the workers' loop and the calling
// thread's loop that writes the blocks in row order.
#include "block/text_pipeline.h"

#include <atomic>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "block/capture_buffer.h"
#include "block/io_seam.h"
#include "block/memory_port.h"
#include "block/recording_text.h"
#include "block/text_room.h"
#include "block/thread_port.h"

namespace {

#define SLOTS_MAX (2 * THREADS_MAX)
#define STRINGIFY_TEXT(x) #x
#define STRINGIFY(x) STRINGIFY_TEXT(x)

// A row's text must fit a quarter block, so that a task holds many rows.
const size_t ROW_BOUND_MAX = PIPELINE_BLOCK_BYTES / 4;

// The text a task is sized for: three quarters of what a block holds after
// the room of one row, so that rows somewhat longer than the first ones
// still fit.
const size_t TASK_TEXT_BYTES = (PIPELINE_BLOCK_BYTES - ROW_BOUND_MAX) / 4 * 3;

// Where a task's text ends: the rows made and their bytes in its block.
struct TaskEnd {
    int64_t task;  // the task whose text the slot holds; -1: none yet
    int32_t end;   // the row after the last row made
    size_t bytes;  // bytes of their text
};

struct Pipeline {
    PortSync sync;
    const void* buffer;
    const FormatPlan* plan;
    fenv_t environment;  // the calling thread's, taken by every worker
    size_t rowBound;     // the most text one row's loop may reserve
    int32_t firstRow;    // the row of the first task
    int32_t rows;
    int32_t taskRows;  // rows per task
    int64_t tasks;
    int32_t slots;
    bool dropRows;            // the rows done with are given back (gatherRecording)
    char* blocks[SLOTS_MAX];  // each a room of PIPELINE_BLOCK_ROOM, then the block
    TaskEnd ends[SLOTS_MAX];
    // Under the lock:
    int64_t next;     // the next task to take
    int64_t written;  // tasks written to the file, in order
    bool stop;        // a write failed: no more tasks are taken
    int32_t idle;     // workers waiting for a task, those woken among them
    // The tasks before it are done with: no thread reads their rows again
    // (passDoneTasks).
    int64_t done;
    // The rows given back: those before `dropEnd`, the rows of the tasks
    // done with, from `dropFrom` on are still to go; a thread that would
    // wait takes them.
    const unsigned char* dropFrom;
    const unsigned char* dropEnd;
};

// Takes the rows to give back, when a span's worth is done with: from
// *from to *to. Called with the lock held.
bool takeDrop(Pipeline* p, const unsigned char** from, const unsigned char** to) {
    if (p->dropEnd - p->dropFrom < DROP_SPAN_BYTES) return false;
    *from = p->dropFrom;
    *to = p->dropEnd;
    // The span that holds dropEnd is not given back yet; the next drop
    // starts at its beginning, after dropFrom as dropEnd - dropFrom >= a
    // span.
    p->dropFrom = p->dropEnd - reinterpret_cast<uintptr_t>(p->dropEnd) % DROP_SPAN_BYTES;
    return true;
}

// Gives back the rows of takeDrop, if any, outside the lock; true when it
// did. Called with the lock held, which it holds again on return.
bool giveBackRows(Pipeline* p) {
    const unsigned char* from = nullptr;
    const unsigned char* to = nullptr;
    if (!takeDrop(p, &from, &to)) return false;
    portUnlock(&p->sync);
    portDropSpans(from, to);
    portLock(&p->sync);
    return true;
}

int32_t taskFirst(const Pipeline* p, int64_t task) {
    return p->firstRow + static_cast<int32_t>(task * p->taskRows);
}

int32_t taskLast(const Pipeline* p, int64_t task) {
    const int64_t last = static_cast<int64_t>(taskFirst(p, task)) + p->taskRows;
    return last < p->rows ? static_cast<int32_t>(last) : p->rows;
}

// Moves `done` past the tasks in order that are made whole in their blocks
// (from `done` on, as the tasks before are written or made whole), and the
// rows to give back up to it. The rows of such a task are read by no thread
// again: only a task whose rows did not all fit its block has rows left,
// which the calling thread makes before it writes the next, and `done`
// waits for that write (writeTasks). Called with the lock held.
void passDoneTasks(Pipeline* p) {
    // No task from `done` on is written yet, so its slot holds it or an
    // older task: the slot of task t is used again only once t is written.
    while (p->done < p->next) {
        const TaskEnd* end = &p->ends[p->done % p->slots];
        if (end->task != p->done || end->end != taskLast(p, p->done)) break;
        ++p->done;
    }
    if (p->done > 0 && p->dropRows) p->dropEnd = captureRow(p->buffer, taskLast(p, p->done - 1));
}

// Appends rows from `first` towards `last` to `out` in steps, each of the
// rows whose bound fits the room left, so that `out` never drains: until
// all are made, `enough` bytes are added, no row fits or a row loop fails
// (*failed then set). Returns the row after the last step made whole; *kept
// is where that step's text ends in `out`.
int32_t gatherFitting(WriteBuffer* out, const void* buffer, const FormatPlan* plan, size_t rowBound,
                      int32_t first, int32_t last, size_t enough, size_t* kept, bool* failed) {
    const size_t start = writeBufferFill(out);
    int32_t row = first;
    *kept = start;
    while (row < last && writeBufferFill(out) - start < enough) {
        const size_t fit = (writeBufferCapacity(out) - writeBufferFill(out)) / rowBound;
        if (fit == 0) break;
        const int32_t step =
            fit < static_cast<size_t>(last - row) ? static_cast<int32_t>(fit) : last - row;
        if (!gatherRows(out, buffer, plan, row, row + step)) {
            *failed = true;
            break;
        }
        row += step;
        *kept = writeBufferFill(out);
    }
    return row;
}

// The text of the block in `slot`, after its room.
char* blockText(const Pipeline* p, int64_t slot) { return p->blocks[slot] + PIPELINE_BLOCK_ROOM; }

// Makes the text of a task in its block, as many of its rows as surely fit.
// The rows that do not fit are left to the calling thread, as are those of
// a step that failed, whose text is not kept.
TaskEnd formatTask(const Pipeline* p, int64_t task) {
    WriteBuffer block;
    writeBufferOver(&block, blockText(p, task % p->slots), PIPELINE_BLOCK_BYTES);
    TaskEnd end;
    end.task = task;
    bool failed = false;
    end.end = gatherFitting(&block, p->buffer, p->plan, p->rowBound, taskFirst(p, task),
                            taskLast(p, task), PIPELINE_BLOCK_BYTES, &end.bytes, &failed);
    return end;
}

// The tasks that may be taken now: those left whose slot is free. Called
// with the lock held.
int64_t tasksOpen(const Pipeline* p) {
    if (p->stop) return 0;
    const int64_t limit = p->written + p->slots;
    return (limit < p->tasks ? limit : p->tasks) - p->next;
}

// Takes the next task when there is one whose slot is free; -1 when none.
// Called with the lock held.
int64_t takeTask(Pipeline* p) { return tasksOpen(p) > 0 ? p->next++ : -1; }

// Wakes one waiting worker when a task is open for it. Each worker that
// takes a task wakes the next this way while tasks stay open, so that the
// wakes are made off the calling thread's path, which writes the blocks:
// each costs a system call and, in a virtual machine, much more. Called
// with the lock held.
void wakeForOpenTask(Pipeline* p) {
    if (p->idle > 0 && tasksOpen(p) > 0) portWakeWorker(&p->sync);
}

// Whether the calling thread, having written a block, wakes a worker for
// the open tasks: once a batch of them is open (a quarter of the slots),
// or whenever the tasks left are all open, so that the waiting workers are
// woken a batch at a time rather than one for every block written. A task
// that the calling thread waits for is never left to the batch (callerStep).
bool wakeAfterWrite(const Pipeline* p) {
    const int64_t batch = p->slots / 4 > 1 ? p->slots / 4 : 1;
    return tasksOpen(p) == batch || p->written + p->slots >= p->tasks;
}

// Records a task's text in its slot and tells the calling thread. Called
// with the lock held.
void finishTask(Pipeline* p, const TaskEnd* end) {
    p->ends[end->task % p->slots] = *end;
    if (end->task == p->done) passDoneTasks(p);
    portWakeCaller(&p->sync);
}

// Makes a task's text outside the lock and records it. Called with the
// lock held, which it holds again on return.
void makeTask(Pipeline* p, int64_t task) {
    portUnlock(&p->sync);
    const TaskEnd end = formatTask(p, task);
    portLock(&p->sync);
    finishTask(p, &end);
}

// One step of a worker, the lock held: makes the next task's text when
// there is a task to take, else gives back the rows done with, else waits.
void workerStep(Pipeline* p) {
    const int64_t task = takeTask(p);
    if (task < 0) {
        if (giveBackRows(p)) return;
        ++p->idle;
        portWaitWorkers(&p->sync);
        --p->idle;
        return;
    }
    wakeForOpenTask(p);
    makeTask(p, task);
}

// One step of the calling thread while the block of `task`, which it
// writes next, is not ready, the lock held: the same as a worker's, but it
// takes a task only when no worker waits for one (the task's text would
// hold up the writes behind it), and wakes a waiting worker when `task`
// itself is not taken yet.
void callerStep(Pipeline* p, int64_t task) {
    const int64_t own = p->idle > 0 ? -1 : takeTask(p);
    if (own < 0) {
        if (p->next <= task) wakeForOpenTask(p);
        if (!giveBackRows(p)) portWaitCaller(&p->sync);
        return;
    }
    makeTask(p, own);
}

// A worker: takes tasks until none is left or the writes stopped.
void workerRun(void* argument) {
    Pipeline* p = static_cast<Pipeline*>(argument);
    try {
        std::fesetenv(&p->environment);
        portLock(&p->sync);
        while (!p->stop && p->next < p->tasks) workerStep(p);
        // No task is left to take: the rows done with are given back before
        // the worker ends, while the calling thread writes the last blocks,
        // rather than all at once when the buffer is freed.
        while (giveBackRows(p)) {
        }
        portUnlock(&p->sync);
    } catch (...) {
        // The text routines and the lock's calls throw nothing; whatever
        // might, ends here and not in the host.
    }
}

// The calling thread's loop: every task's text written in order, the rows
// a block could not hold made here, tasks formatted while waiting.
bool writeTasks(Pipeline* p, WriteBuffer* out) {
    bool ok = true;
    // The lock is held but for the writes: the record of one task written
    // and the look for the next are made in one hold, so that the calling
    // thread takes the lock once a block.
    portLock(&p->sync);
    // The first task is the calling thread's (runPipeline leaves it), made
    // while the workers start on the next ones: the first block is then
    // ready one task's text after the start, not when a task of its own,
    // taken while it waited for a worker's, would be done.
    makeTask(p, 0);
    for (int64_t task = 0; task < p->tasks && ok; ++task) {
        const int32_t slot = static_cast<int32_t>(task % p->slots);
        while (p->ends[slot].task != task) callerStep(p, task);
        const TaskEnd end = p->ends[slot];
        portUnlock(&p->sync);

        ok = writeBufferPass(out, blockText(p, slot), end.bytes);
        if (ok && end.end < taskLast(p, task)) {
            ok = gatherRows(out, p->buffer, p->plan, end.end, taskLast(p, task));
        }
        portLock(&p->sync);
        p->written = task + 1;
        if (ok && p->done < p->written) {
            // The task written is done with, the rows that did not fit its
            // block made above; those made whole after it may follow.
            p->done = p->written;
            passDoneTasks(p);
        }
        // A written task frees one slot, so one task more may be taken. A
        // stop wakes every worker.
        if (ok) {
            if (wakeAfterWrite(p)) wakeForOpenTask(p);
        } else {
            p->stop = true;
            portWakeWorkers(&p->sync);
        }
    }
    portUnlock(&p->sync);
    return ok;
}

// Reads VORNALEK_THREADS: a count from 1 to THREADS_MAX in decimal digits,
// 0 when it is unset or empty, or THREADS_UNUSABLE when it holds anything
// else.
#define THREADS_UNUSABLE (-1)
int32_t threadsSetting() {
    const char* setting = std::getenv("VORNALEK_THREADS");
    if (setting == nullptr || *setting == '\0') return 0;
    int32_t count = 0;
    for (const char* c = setting; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return THREADS_UNUSABLE;
        count = count * 10 + (*c - '0');
        if (count > THREADS_MAX) return THREADS_UNUSABLE;
    }
    return count == 0 ? THREADS_UNUSABLE : count;
}

// Said on standard error, once in the life of the process, when
// VORNALEK_THREADS holds no count the writer can use.
const char* const THREADS_UNUSABLE_TEXT =
    "vornalek: VORNALEK_THREADS must be a whole number from 1 to " STRINGIFY(THREADS_MAX)
    "; the data file is written with the default threads (the processors this process may "
    "use, at most " STRINGIFY(THREADS_DEFAULT_MAX) ")\n";
std::atomic<bool> threadsUnusableTold(false);

// Runs the tasks after the first rows with `threads` threads, the calling
// thread one of them.
bool runPipeline(Pipeline* p, WriteBuffer* out, int32_t threads) {
    const int64_t wanted = 2 * static_cast<int64_t>(threads);
    const int64_t slotsWanted = wanted < p->tasks ? wanted : p->tasks;
    p->slots = 0;
    for (int64_t s = 0; s < slotsWanted; ++s) {
        char* block =
            static_cast<char*>(seamBenignMalloc(PIPELINE_BLOCK_ROOM + PIPELINE_BLOCK_BYTES));
        if (block == nullptr) break;
        p->blocks[p->slots] = block;
        p->ends[p->slots].task = -1;
        ++p->slots;
    }
    bool ok = true;
    if (p->slots < 2) {
        // Too little memory for a pipeline: the calling thread alone.
        ok = gatherRows(out, p->buffer, p->plan, p->firstRow, p->rows);
    } else {
        std::fegetenv(&p->environment);
        portSyncInit(&p->sync);
        p->next = 1;  // task 0 is the calling thread's (writeTasks)
        p->written = 0;
        p->stop = false;
        p->idle = 0;
        p->done = 0;
        p->dropFrom = captureData(p->buffer);
        p->dropEnd = p->dropFrom;
        PortThread workers[THREADS_MAX];
        int32_t started = 0;
        int32_t wantedWorkers = threads - 1;
        if (wantedWorkers > p->slots - 1) wantedWorkers = p->slots - 1;
        for (int32_t w = 0; w < wantedWorkers; ++w) {
            if (seamBenignRefuses(SEAM_THREAD)) break;
            if (!portThreadStart(&workers[started], workerRun, p)) break;
            ++started;
        }
        ok = writeTasks(p, out);
        // The loop above ends at the last task or at a write error, which
        // stopped the workers; each finishes the task it holds.
        portLock(&p->sync);
        p->stop = true;
        portWakeWorkers(&p->sync);
        portUnlock(&p->sync);
        for (int32_t w = 0; w < started; ++w) portThreadJoin(&workers[w]);
        portSyncDestroy(&p->sync);
    }
    for (int32_t s = 0; s < p->slots; ++s) std::free(p->blocks[s]);
    return ok;
}

}  // namespace

int32_t pipelineThreads() {
    const int32_t setting = threadsSetting();
    if (setting > 0) return setting;
    if (setting == THREADS_UNUSABLE && !threadsUnusableTold.exchange(true)) {
        std::fputs(THREADS_UNUSABLE_TEXT, stderr);
    }
    const unsigned processors = portProcessorCount();
    return processors < THREADS_DEFAULT_MAX ? static_cast<int32_t>(processors)
                                            : THREADS_DEFAULT_MAX;
}

bool gatherRecording(WriteBuffer* out, const void* buffer, const FormatPlan* plan, bool dropRows) {
    const CaptureGeometry geometry = captureGeometry(buffer);
    const uint64_t rowRoom = rowTextRoom(plan, geometry.channels);
    const int32_t threads = pipelineThreads();
    if (threads < 2 || plan->callerOnly || rowRoom > ROW_BOUND_MAX ||
        writeBufferCapacity(out) < WRITE_BUFFER_BYTES) {
        return gatherRows(out, buffer, plan, 0, geometry.rows);
    }
    // The first rows measure the text per row. The write buffer holds them
    // without a drain: PIPELINE_PROBE_BYTES and a row's bound fit it.
    static_assert(PIPELINE_PROBE_BYTES + ROW_BOUND_MAX <= WRITE_BUFFER_BYTES, "no drain");
    const size_t rowBound = static_cast<size_t>(rowRoom);
    const size_t before = writeBufferFill(out);
    bool failed = false;
    size_t kept = 0;
    const int32_t row = gatherFitting(out, buffer, plan, rowBound, 0, geometry.rows,
                                      PIPELINE_PROBE_BYTES, &kept, &failed);
    if (failed) return false;
    if (row == 0) return gatherRows(out, buffer, plan, 0, geometry.rows);
    const size_t probe = kept - before;
    const uint64_t perRow = probe / static_cast<size_t>(row) + 1;
    const uint64_t rest = static_cast<uint64_t>(geometry.rows - row);
    if (rest * perRow < PIPELINE_MIN_TEXT_BYTES) {
        return gatherRows(out, buffer, plan, row, geometry.rows);
    }

    Pipeline p;
    p.buffer = buffer;
    p.plan = plan;
    p.rowBound = rowBound;
    p.firstRow = row;
    p.rows = geometry.rows;
    p.dropRows = dropRows;
    const uint64_t taskRows = TASK_TEXT_BYTES / perRow;
    p.taskRows = taskRows > 0 ? static_cast<int32_t>(taskRows) : 1;
    p.tasks = static_cast<int64_t>((rest + static_cast<uint64_t>(p.taskRows) - 1) /
                                   static_cast<uint64_t>(p.taskRows));
    const int32_t useful = p.tasks < threads ? static_cast<int32_t>(p.tasks) : threads;
    return runPipeline(&p, out, useful);
}
