#pragma once

#include <QFont>

namespace pelmo::ui::qt {

// The program runs for as long as the desktop does, beside everything else the
// user runs; these keep what it holds close to what it shows.

// One heap for all threads: the sound and X11 threads allocate little, and an
// arena each would keep its own pages.
void ShareOneHeap();

// Qt's style keeps a menu's or a box's drawing under keys new at each opening,
// so nothing cached is drawn from again: the cache is left empty (see
// docs/decisions.md, "Qt's pixmap cache, left empty").
void KeepNoPixmaps();

// Gives back to the system the heap pages that a menu or a message box used
// and freed, which the allocator keeps otherwise, and the pages of libraries
// and font files that the start, or drawing the menu, brought in and that the
// ticks do not read.
void ReturnFreedMemory();

// The menus and message boxes are Japanese text only. Drawn in a face that has
// it, Qt loads that one face; drawn in the desktop's default face, it loads that
// one as well and looks through every installed font for the fallback.
QFont JapaneseFace();

}  // namespace pelmo::ui::qt
