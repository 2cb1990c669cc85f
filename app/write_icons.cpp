// Writes the program's icon for the desktop's icon theme: <folder>/hicolor/<n>x<n>/apps/rxdesk.png
// for every size the theme gets. Run by the build; cmake --install copies the result.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "shell/AppIcon.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : AppIcon::kThemeSizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder) ||
            !AppIcon::Draw(size).save(folder + QStringLiteral("/rxdesk.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %dx%d icon under %s\n", size, size, argv[1]);
            return 1;
        }
    }
    return 0;
}
