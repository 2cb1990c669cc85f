#pragma once

class QApplication;

// The one QApplication of the GUI test program, made on first use (offscreen unless told) and
// deleted after the last test.
QApplication& GuiTestApp();
