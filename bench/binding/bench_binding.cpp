// Cost of the 10 ms refresh pass over a document in which nothing has changed, against the
// bare cost of converting the same 50 colour texts; heap allocations and element changes
// made by such passes.
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "SkinDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

// Every call of the replaced global operator new adds one here, so the allocations made by a
// stretch of code are the difference between two loads taken around it.
static std::atomic<long> g_allocations{0};

// Replaces the program-wide allocator. A size of 0 is asked of malloc as 1, because malloc(0) may
// return null and new must return a distinct pointer. A failed malloc throws bad_alloc, as
// operator new must.
void *operator new(std::size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Both deletes hand the pointer to free, to pair with the malloc in the replaced new.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

using namespace vsc;

namespace {

// Runs batches of callsPerBatch calls and returns the median nanoseconds per call. With 200
// batches the sort puts the median at index 100, the upper of the two middle values for an even
// count.
template<typename F>
double medianNanosPerCall(F &&f, int batches, int callsPerBatch)
{
    std::vector<double> perCall;
    perCall.reserve(size_t(batches));
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < callsPerBatch; ++i)
            f();
        perCall.push_back(double(timer.nsecsElapsed()) / callsPerBatch);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QWidget window;
    window.resize(1027, 722);
    PreviewScene scene(&window);
    SkinDocument document = SkinDocument::defaults();
    PreviewBinding binding(document, scene);
    window.show();
    // The document is applied twice and pending events processed before any timing, so the timed
    // passes start with the elements already set.
    binding.applyAll();
    binding.applyAll();
    QCoreApplication::processEvents();

    int count = 0;
    // The count comes back through the out parameter. Font face targets are left out, so
    // colourLines holds only the colour texts the bare loop converts.
    const PreviewBinding::Target *pass = PreviewBinding::passTargets(&count);
    std::vector<int> colourLines;
    for (int i = 0; i < count; ++i) {
        if (pass[i].element != PreviewBinding::Element::FontFace)
            colourLines.push_back(pass[i].line);
    }

    const int batches = 200;
    const int calls = 2000;
    // The results are added into a volatile so the compiler cannot drop the calls being timed.
    volatile int sink = 0;
    const double passNs = medianNanosPerCall([&] { sink = sink + binding.applyAll(); }, batches, calls);
    const double bareNs = medianNanosPerCall([&] {
        // A text that does not convert counts as 0 through value_or, so the loop never stops on a
        // bad line.
        for (int line : colourLines)
            sink = sink + tryParseColor(document.line(line)).value_or(0);
    }, batches, calls);

    // The spies are attached only after timing, so their cost stays out of the per-pass figures.
    // They count every changed() emitted by any child of the window over the 10000 passes.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QList<QObject *> objects = window.findChildren<QObject *>();
    for (QObject *o : objects) {
        if (o->metaObject()->indexOfSignal("changed()") >= 0)
            spies.push_back(std::make_unique<QSignalSpy>(o, SIGNAL(changed())));
    }
    const int measuredPasses = 10000;
    // Only the loop of passes lies between this load and the next, so the difference is the heap
    // allocations those passes make.
    const long allocationsBefore = g_allocations.load();
    for (int i = 0; i < measuredPasses; ++i)
        binding.applyAll();
    const long allocations = g_allocations.load() - allocationsBefore;
    long changes = 0;
    for (const auto &spy : spies)
        changes += spy->count();

    std::printf("refresh pass, nothing changed: %.0f ns per pass (median of %d batches of %d)\n",
                passNs, batches, calls);
    std::printf("bare conversion of the %zu colour texts: %.0f ns\n", colourLines.size(), bareNs);
    std::printf("pass / bare conversions: %.2fx\n", passNs / bareNs);
    std::printf("heap allocations in %d passes: %ld\n", measuredPasses, allocations);
    std::printf("element changes (repaints asked) in %d passes: %ld\n", measuredPasses, changes);
    return 0;
}
