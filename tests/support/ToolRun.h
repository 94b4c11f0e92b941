#pragma once

#include "FullDisk.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs vorim-skin as a user would: the including test defines VORIM_SKIN, the tool's path.

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The tool's environment, with the user's folders of its own (home: XDG_CACHE_HOME is
// home/cache, XDG_CONFIG_HOME home/config).
inline QProcessEnvironment toolEnvironment(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");   // the tool picks the offscreen platform itself
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    return env;
}

// Runs the tool in folder, in toolEnvironment(home); with fullDiskAt, on a disk that fills up
// when a file grows past that many bytes (see FullDisk).
inline Run runTool(const QString &folder, const QStringList &args, const QString &home, rlim_t fullDiskAt = 0)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(toolEnvironment(home));
    if (fullDiskAt > 0)
        FullDisk::forChild(process, fullDiskAt);
    process.start(QStringLiteral(VORIM_SKIN), args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
