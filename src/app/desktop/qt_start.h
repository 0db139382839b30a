#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace vantle {

// Qt's application on the platform chosen. Should Qt fail to start that platform after all (the
// X server that answered the game's check refuses Qt's own connection a moment later), the game
// ends as for any display it cannot open, with one line and status 1, not with Qt's abort.
std::unique_ptr<QApplication> startQt(int& argc, char** argv, const std::string& platform);

}  // namespace vantle
