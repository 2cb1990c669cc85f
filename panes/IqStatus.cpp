/*
 * Turns the recorder's figures into what the pane shows. Text formats the status lines and has
 * FolderText shorten a long path; DiskBar is worked out apart from them. Nothing is kept between
 * calls.
 */
#include "panes/IqStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string IqStatus::FolderText(const std::string& folder)
{
    if (folder.size() <= kWholeFolderBytes) {
        return folder;
    }
    // A cut inside a character moves the head back and the tail forward, so the pieces only shrink
    // and the result stays within 22 + 5 + 19 = 46 bytes.
    std::size_t head = kHeadBytes;
    while (head > 0 && Continuation(folder[head])) {
        --head;
    }
    std::size_t tail = folder.size() - kTailBytes;
    while (tail < folder.size() && Continuation(folder[tail])) {
        ++tail;
    }
    return folder.substr(0, head) + " ... " + folder.substr(tail);
}

int IqStatus::DiskBar(double freeBytes, double totalBytes)
{
    // Written as a negated test so that a NaN total also ends here.
    if (!(totalBytes > 0.0)) {
        return 0;
    }
    // Clamped before the conversion: a free size beyond the total (or none at all) must not
    // reach an int it does not fit.
    const double percentFree = freeBytes / totalBytes * 100;
    if (std::isnan(percentFree)) {
        return 0;
    }
    // 250 free of 1000 gives 75; 0.9 percent free is cut to 0 and shows 100.
    return 100 - static_cast<int>(std::clamp(percentFree, 0.0, 100.0));
}

std::string IqStatus::Text(const Figures& f)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "FOLDER: %s\r\nFILE: %s\r\nSIZE:%6lldMB\r\nDISK:%9.3fGB / %9.3fGB\r\nBUFFER "
                  "USAGE: %5.2f%%\r\nACK TIME: %5.2f(ack)/%5.2f(ph)",
                  FolderText(f.folder).c_str(), f.fileName.c_str(),
                  static_cast<long long>(f.bytesWritten / 1000000), f.freeBytes / 1e9,
                  f.totalBytes / 1e9, f.bufferUsage, f.ackTime, f.phTime);
    return text;
}
