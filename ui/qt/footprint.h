#pragma once

#include <QFont>

namespace pelmo::ui::qt {

// The program runs for as long as the desktop does, beside everything else the
// user runs; these keep what it holds close to what it shows.

// One heap for all threads: the sound and X11 threads allocate little, and an
// arena each would keep its own pages.
void ShareOneHeap();

// Qt's style keeps what it drew for a menu or a box in the pixmap cache, under
// keys that are new each time one opens, so nothing kept is drawn from again;
// bounded, the cache still grew the heap by some 900 bytes a menu up to its
// bound, and cleared, by some 350. A menu draws a handful of pixmaps of a few
// hundred bytes each, which are as quickly drawn anew; the cache is left empty.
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
