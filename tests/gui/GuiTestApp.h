#pragma once

class QApplication;

// The one QApplication of the GUI test program, made on first use (offscreen unless told) and
// deleted after the last test, with the XDG settings, data and cache folders in a temporary
// folder of its own.
QApplication& GuiTestApp();
