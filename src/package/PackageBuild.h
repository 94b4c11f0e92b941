#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vsc {

// A package folder built whole or not at all. Its files are written into a temporary folder
// (beside the package folder when that does not exist yet, inside it when it does), then put in
// place by commit(): the new folder takes the package's name, or each new file replaces the one
// of its name in the existing folder, the files replaced being put back should a later one fail.
// Whatever is not committed is removed when the build ends, so that a failure at any step (a
// full disk) leaves the package folder as it was and nothing else behind. Failures throw
// PlatformError naming the package's file, never the temporary one.
class PackageBuild
{
public:
    // Makes the temporary folder. Throws, naming firstFile (a file name inside the package),
    // when it cannot be made (a missing parent: package folders are made one level at a time).
    PackageBuild(const QString &folder, const QString &firstFile);
    ~PackageBuild();
    PackageBuild(const PackageBuild &) = delete;
    PackageBuild &operator=(const PackageBuild &) = delete;

    // Writes a file of the package (a name inside its folder) into the build.
    void write(const QString &name, const QByteArray &bytes);
    // Puts the files written in place.
    void commit();

private:
    QString finalPath(const QString &name) const;
    QByteArray buildPath(const QString &name) const;
    void moveIntoFolder();
    void removeBuild();

    QString m_folder;
    bool m_folderExisted = false;
    QByteArray m_build;             // the temporary folder, as the system names it
    std::vector<QString> m_names;   // the files written, in order
    bool m_committed = false;
};

} // namespace vsc
