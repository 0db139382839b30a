#pragma once

#include <QImage>
#include <QString>

namespace vantle {

// One of the program's own PNG pictures, read as the PNG it is: Qt then loads no image plugin to
// find out what it is.
QImage ownPng(const QString& path);

}  // namespace vantle
