/*
 * Saves and restores a grid's column layout in an ini file, under the given section, as a Columns
 * count and "ColumnN.Property" keys. The file is the path given to setGridLayoutFile, or else an
 * .ini beside the program with the program's base name. Saving goes through writeSettings: it
 * edits a temporary copy of the whole file, compares a second copy read back, and only then
 * replaces the file. Restoring reads the file directly and leaves the grid untouched when the
 * section has no usable column.
 */
#include "ui/gridlayoutfile.h"

#include "files/filesinuse.h"
#include "files/ioerror.h"
#include "files/safewrite.h"
#include "ui/dbgrid.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace kovrel::ui {

namespace {

QString& arquivoDefinido() {
    static QString path;
    return path;
}

// Colours are stored as "#AARRGGBB". An invalid colour is stored as an empty string, and leCor
// reads that back as invalid, so the grid's default applies.
QString cor(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}
QColor leCor(const QVariant& v) {
    const QString s = v.toString();
    return s.isEmpty() ? QColor() : QColor::fromString(s);
}
QString fonte(const std::optional<QFont>& f) {
    return f ? f->toString() : QString();
}
// An empty or unparsable string gives nullopt, so the grid's default font applies.
std::optional<QFont> leFonte(const QVariant& v) {
    QFont f;
    if (v.toString().isEmpty() || !f.fromString(v.toString()))
        return std::nullopt;
    return f;
}

} // namespace

QString gridLayoutFile() {
    if (!arquivoDefinido().isEmpty())
        return arquivoDefinido();
    // A program at /x/y/app.exe gives /x/y/app.ini.
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    return programa.absolutePath() + QLatin1Char('/') + programa.completeBaseName() +
           QStringLiteral(".ini");
}

namespace {

// No save of a user's writes over the settings.
const files::InUseSource emUso(files::Use::Settings, [] { return gridLayoutFile(); });

} // namespace

void setGridLayoutFile(const QString& path) {
    // Setting an empty path returns to the default file beside the program.
    arquivoDefinido() = path;
}

namespace {

// Every key and value an ini file holds, as read from the disk now.
QHash<QString, QVariant> keysOf(QSettings& ini) {
    QHash<QString, QVariant> keys;
    for (const QString& key : ini.allKeys())
        keys.insert(key, ini.value(key));
    return keys;
}

// Removes the temporary files unless they were put in place.
struct Temporaries {
    QStringList paths;
    // Runs on every exit, including exceptions, so a failed save leaves no temporary files behind.
    ~Temporaries() {
        for (const QString& p : paths)
            QFile::remove(p);
    }
};

// QSettings writes through a save file without checking its flush: on a
// full disk it would put a cut file in the settings' place. It writes a
// copy here instead, which is read back whole (under a name of its own,
// which QSettings holds in no cache) before it takes the file's place.
void writeSettings(const std::function<void(QSettings&)>& change) {
    const QString target = gridLayoutFile();
    Temporaries temp;
    const QString copy = files::makeTemporaryBeside(target, QStringLiteral(".ini"));
    temp.paths << copy;
    QFile current(target);
    // The file's current content is carried into the copy so that other sections survive. When the
    // file cannot be opened, the change is made on the fresh temporary alone.
    if (current.open(QIODevice::ReadOnly)) {
        files::CheckedFile f(copy, target);
        f.write(current.readAll());
        f.finish();
    }
    QHash<QString, QVariant> written;
    {
        // Scoped so this QSettings is finished with the copy before the copy is duplicated and put
        // in place.
        QSettings ini(copy, QSettings::IniFormat);
        change(ini);
        // sync writes the copy to disk and sets the status checked below.
        ini.sync();
        written = keysOf(ini);
        if (ini.status() != QSettings::NoError)
            files::throwWriteError(target, QString());
    }
    const QString check = files::makeTemporaryBeside(target, QStringLiteral(".ini"));
    temp.paths << check;
    // QFile::copy fails when the destination exists, so the reserved name is freed first.
    QFile::remove(check);
    if (!QFile::copy(copy, check))
        files::throwWriteError(target, QString());
    QSettings readBack(check, QSettings::IniFormat);
    // Any key lost or changed in the written file stops the save before the settings file is
    // touched.
    if (keysOf(readBack) != written)
        files::throwWriteError(target,
                               QStringLiteral("o arquivo gravado ficou incompleto (disco cheio?)"));
    files::replaceWithTemporary(copy, target);
    // The copy now lives under the target's name and must not be deleted; the check file is still
    // removed.
    temp.paths.removeOne(copy);
}

} // namespace

void saveGridLayout(const TDBGrid3D& grid, const QString& section) {
    writeSettings([&](QSettings& ini) {
        // Clearing the section first means a layout with fewer columns leaves no stale ColumnN
        // keys behind.
        ini.remove(section);
        ini.beginGroup(section);
        ini.setValue(QStringLiteral("Columns"), grid.columnCount());
        for (int i = 0; i < grid.columnCount(); ++i) {
            const GridColumn& c = grid.column(i);
            // Column 2 writes its keys as "Column2.Field", "Column2.Width" and so on.
            const QString k = QStringLiteral("Column%1.").arg(i);
            ini.setValue(k + QStringLiteral("Field"), c.fieldName);
            ini.setValue(k + QStringLiteral("Title"), c.title);
            // A width the grid computed is not the user's: it is left out.
            if (!c.autoWidth)
                ini.setValue(k + QStringLiteral("Width"), c.width);
            // -1 marks an unset alignment, and restore reads any negative value as unset.
            ini.setValue(k + QStringLiteral("Alignment"),
                         c.alignment ? static_cast<int>(*c.alignment) : -1);
            ini.setValue(k + QStringLiteral("Color"), cor(c.color));
            ini.setValue(k + QStringLiteral("Font"), fonte(c.font));
            ini.setValue(k + QStringLiteral("FontColor"), cor(c.fontColor));
            ini.setValue(k + QStringLiteral("TitleAlignment"), static_cast<int>(c.titleAlignment));
            ini.setValue(k + QStringLiteral("TitleColor"), cor(c.titleColor));
            ini.setValue(k + QStringLiteral("TitleFont"), fonte(c.titleFont));
            ini.setValue(k + QStringLiteral("TitleFontColor"), cor(c.titleFontColor));
            ini.setValue(k + QStringLiteral("ReadOnly"), c.readOnly);
        }
        ini.endGroup();
    });
}

bool restoreGridLayout(TDBGrid3D& grid, const QString& section) {
    QSettings ini(gridLayoutFile(), QSettings::IniFormat);
    ini.beginGroup(section);
    // A missing section reads as zero columns, so the function returns false.
    const int n = ini.value(QStringLiteral("Columns"), 0).toInt();
    QList<GridColumn> colunas;
    for (int i = 0; i < n; ++i) {
        const QString k = QStringLiteral("Column%1.").arg(i);
        // A missing Width key gives nullopt and so autoWidth, matching a save that leaves computed
        // widths out.
        const QVariant largura = ini.value(k + QStringLiteral("Width"));
        GridColumn c(ini.value(k + QStringLiteral("Field")).toString(),
                     ini.value(k + QStringLiteral("Title")).toString(),
                     largura.isValid() ? std::optional<int>(largura.toInt()) : std::nullopt);
        const int alinhamento = ini.value(k + QStringLiteral("Alignment"), -1).toInt();
        if (alinhamento >= 0)
            c.alignment = Qt::Alignment(alinhamento);
        c.color = leCor(ini.value(k + QStringLiteral("Color")));
        c.font = leFonte(ini.value(k + QStringLiteral("Font")));
        c.fontColor = leCor(ini.value(k + QStringLiteral("FontColor")));
        c.titleAlignment = Qt::Alignment(
            ini.value(k + QStringLiteral("TitleAlignment"), int(Qt::AlignLeft)).toInt());
        c.titleColor = leCor(ini.value(k + QStringLiteral("TitleColor")));
        c.titleFont = leFonte(ini.value(k + QStringLiteral("TitleFont")));
        c.titleFontColor = leCor(ini.value(k + QStringLiteral("TitleFontColor")));
        c.readOnly = ini.value(k + QStringLiteral("ReadOnly"), false).toBool();
        // Entries without a field name are dropped; if every entry is dropped, the grid keeps its
        // current columns.
        if (!c.fieldName.isEmpty())
            colunas << c;
    }
    ini.endGroup();
    if (colunas.isEmpty())
        return false;
    grid.setColumns(colunas);
    return true;
}

} // namespace kovrel::ui
