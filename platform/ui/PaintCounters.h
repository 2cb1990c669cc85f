#pragma once

#include <QObject>

#include <cstdint>

// Benchmark tooling: when the environment names a file in RXDESK_PAINT_COUNTS, every paint is
// counted in that file, mapped into memory, so a benchmark reads the counts while the program
// runs at no cost of a system call per paint. The file holds three unsigned 64-bit counters in
// the machine's byte order: the widgets painted, the paints of the widget with the object name
// given, and the repaints handed to the window system (one per window and update).
class PaintCounters : public QObject
{
public:
    static constexpr const char* kVariable = "RXDESK_PAINT_COUNTS";
    enum Counter
    {
        kWidgetPaints,
        kNamedPaints,
        kWindowUpdates,
        kCounters
    };

    // Installs the counters on the application when the variable names a file that can be
    // made; otherwise does nothing.
    static void InstallFromEnvironment(const char* namedWidget);
    ~PaintCounters() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaintCounters(std::uint64_t* counters, QString name);

    std::uint64_t* counters_;
    QString name_;
};
