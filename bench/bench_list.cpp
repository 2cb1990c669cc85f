// The lists on screen: the Database list at 100,000 rows in the main view, offscreen. Fill and
// first paint, one filter keystroke, a header sort with its refill, a page-down repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "data/ListColumns.h"
#include "platform/text/NumberText.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigStatePreset.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"

namespace {

constexpr int kDatabaseRows = 100000;

// One connected main window with a large Database list, made once for all benchmarks.
class ListWindow
{
public:
    // The order matters: environment, application, window, connected state, then the rows and the
    // selection of the list.
    ListWindow()
    {
        // Qt picks its platform plugin while the QApplication is constructed, so this has to be
        // set before. The XDG variables put settings and cache below the temporary folder instead
        // of the user's own.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("RXDESK_HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/settings").toUtf8());
        qputenv("XDG_CACHE_HOME", (home_.path() + "/cache").toUtf8());
        // QApplication keeps references to argc and argv, so both must outlive it.
        static int argc = 1;
        static char name[] = "bench_list";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        // Handed to the MainWindow on the next line; this class keeps the plain pointer and does
        // not delete it.
        view_ = new MainView();
        frame_ = std::make_unique<MainWindow>(view_);
        frame_->resize(1000, 800);
        frame_->show();
        view_->OnInitialUpdate();
        QCoreApplication::sendPostedEvents(view_); // the deferred initialisation only
        // The connected flag and the run mode are set directly in the state, without opening a
        // link.
        RigStatePreset::Of(view_->Desk().Rig()).link.connected = true;
        view_->Desk().State().runMode = RUN_VFO;
        view_->Area().EnableControls(true);

        std::vector<int> order(kDatabaseRows);
        for (int i = 0; i < kDatabaseRows; ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        DataTable& db = view_->Desk().Lists().Table(LIST_DATABASE);
        for (int i : order)
            db.RawAppendRow({NumberText::Frequency(25.0 + i * 0.0125), i % 3 ? "FM" : "AM",
                             "Station " + std::to_string(i)},
                            {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO});
        view_->Area().SelectList(LIST_DATABASE);
        QCoreApplication::processEvents();
    }
    // The state goes back to disconnected and off before the window is destroyed, while the
    // application still exists.
    ~ListWindow()
    {
        RigStatePreset::Of(view_->Desk().Rig()).link.connected = false;
        view_->Desk().State().runMode = RUN_OFF;
        frame_.reset();
    }

    MainView& View() { return *view_; }
    ReportListCtrl& List() { return *view_->Area().List(); }
    // repaint() paints before it returns. update() would only queue the paint, and its cost would
    // fall outside the iteration.
    void Paint() { List().viewport()->repaint(); }

private:
    // Members are destroyed from the bottom up, so the window goes before the application and the
    // folder goes last.
    QTemporaryDir home_;
    std::unique_ptr<QApplication> app_;
    MainView* view_ = nullptr;
    std::unique_ptr<MainWindow> frame_;
};

// Built by whichever benchmark runs first, before its timed loop. All of them share this one
// window, so what one leaves behind, such as the sort order, is what the next one finds.
ListWindow& TheWindow()
{
    static ListWindow window;
    return window;
}

void BM_FillAndFirstPaint(benchmark::State& state)
{
    ListWindow& window = TheWindow();
    for (auto _ : state) {
        window.View().Area().SelectList(LIST_DATABASE);
        window.Paint();
    }
    state.counters["rows"] = window.List().GetItemCount();
}
BENCHMARK(BM_FillAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke(benchmark::State& state)
{
    ListWindow& window = TheWindow();
    window.View().Area().SelectList(LIST_DATABASE);
    window.View().Area().FilterCombo()->setCurrentIndex(DATABASE_MEMO);
    QLineEdit* filter = window.View().Area().FilterEdit();
    // Set before the loop, so that only the change by one key is timed.
    filter->setText("Station 1");
    filter->setFocus();
    // True while the extra "2" stands in the field; it decides which key comes next.
    bool longer = false;
    for (auto _ : state) {
        // One key typed, then taken back: "Station 1" and "Station 12" by turns.
        if (longer)
            QTest::keyClick(filter, Qt::Key_Backspace);
        else
            QTest::keyClick(filter, Qt::Key_2);
        longer = !longer;
        window.Paint();
    }
    // After an even number of iterations the field reads "Station 1", after an odd number "Station
    // 12". Of the 100,000 memos 11,111 begin with the first and 1,111 with the second, so the
    // counter depends on the iteration count.
    state.counters["shown"] = window.List().GetItemCount();
    // The window is shared; a filter left in place would shrink the list for the next benchmark.
    filter->clear();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_HeaderSortWithRefill(benchmark::State& state)
{
    ListWindow& window = TheWindow();
    window.View().Area().SelectList(LIST_DATABASE);
    int column = 0;
    for (auto _ : state) {
        // Frequency and Memo by turns, so that every click has rows to move.
        window.View().Area().OnColumnclickList(column);
        window.Paint();
        column = column == 0 ? 2 : 0;
    }
}
BENCHMARK(BM_HeaderSortWithRefill)->Unit(benchmark::kMillisecond);

void BM_PageDownRepaint(benchmark::State& state)
{
    ListWindow& window = TheWindow();
    window.View().Area().SelectList(LIST_DATABASE);
    ReportListCtrl& list = window.List();
    list.setFocus();
    list.selectRow(0);
    // Page Down moves on from the current index, so the run is started at the first row.
    list.setCurrentIndex(list.model()->index(0, 0));
    for (auto _ : state) {
        QTest::keyClick(&list, Qt::Key_PageDown);
        window.Paint();
    }
}
BENCHMARK(BM_PageDownRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
