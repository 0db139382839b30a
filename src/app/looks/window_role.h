#pragma once

#include <QWidget>

namespace vantle {

// Has a screen reader find a top-level widget as a window named by its title, so that it
// announces the window when it opens; Qt reads a plain widget as a filler, part of something
// else. Called in the window's constructor, before anything asks how it reads.
void readAsWindow(QWidget& window);

}  // namespace vantle
