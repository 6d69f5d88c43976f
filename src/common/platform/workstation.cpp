#include "common/platform/workstation.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cstdio>

#include "common/db/database.h"

namespace vel::platform {

QString workstationFileName() {
    return QStringLiteral("VELDRANO18_INSTALACAO.INI");
}

QString workstationSetting(const QString& key) {
    QFile f(QDir(db::configFolder()).filePath(workstationFileName()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString value;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            value = line.mid(eq + 1).trimmed();
    }
    return value;
}

QString computerName() {
    QString name = workstationSetting(QStringLiteral("Computador"));
    if (name.isEmpty()) {
        name = QSysInfo::machineHostName();
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot > 0) name = name.left(dot);
    }
    return name.toUpper().left(15);
}

qint64 installationCode() {
    const QString text = workstationSetting(QStringLiteral("cRSS"));
    bool ok = false;
    const qint64 code = text.toLongLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "veldrano: %s in %s gives no installation code (cRSS)\n",
                     qPrintable(workstationFileName()),
                     qPrintable(QDir::toNativeSeparators(db::configFolder())));
        return 0;
    }
    return code;
}

QString updateSourcePattern() {
    const QString v = workstationSetting(QStringLiteral("Atualiza"));
    if (!v.isEmpty()) return v;
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\QUELB\\ATUALIZA\\*.exe");
#else
    return QDir(db::configFolder()).filePath(QStringLiteral("ATUALIZA/veldrano18*"));
#endif
}

QString updateStagingFolder() {
    const QString v = workstationSetting(QStringLiteral("NovaVersao"));
    if (!v.isEmpty()) return v;
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\QUELB\\veldranexeNEW");
#else
    return QDir(db::configFolder()).filePath(QStringLiteral("veldranexeNEW"));
#endif
}

}  // namespace vel::platform
