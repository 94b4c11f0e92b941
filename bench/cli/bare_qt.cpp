// The references for start-up: a Qt console program that starts and ends, and with "fonts"
// the same program asking fontconfig for the desktop's faces as a check of a skin does.
#include "SystemFonts.h"

#include <QCoreApplication>

#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "fonts") == 0)
        return vsc::enumerateFontFaces().isEmpty() ? 1 : 0;
    return 0;
}
