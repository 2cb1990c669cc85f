#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

// What a file holds; empty when it cannot be read.
inline QByteArray FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
