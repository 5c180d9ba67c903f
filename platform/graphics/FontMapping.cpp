#include "platform/graphics/FontMapping.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdlib>
#include <map>
#include <string>
#include <strings.h>

namespace {

bool Is(const std::string& name, const char* face) {
    return strcasecmp(name.c_str(), face) == 0;
}

bool HasFamily(const QString& family) {
    // The font database needs a running GUI application; without one, take the name and let Qt match.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

QString FirstFamily(std::initializer_list<const char*> candidates, const char* generic) {
    for (const char* family : candidates)
        if (HasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return QString::fromLatin1(generic);
}

// The first of the candidates the desktop has, else the generic family with its style hint. With a GUI
// application the choice is made once for each generic family, as the desktop's families are read once.
void ChooseFamily(QFont& f, std::initializer_list<const char*> candidates, const char* generic,
                  QFont::StyleHint hint) {
    f.setStyleHint(hint);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        f.setFamily(FirstFamily(candidates, generic));
        return;
    }
    static std::map<std::string, QString> chosen;
    auto it = chosen.find(generic);
    if (it == chosen.end())
        it = chosen.emplace(generic, FirstFamily(candidates, generic)).first;
    f.setFamily(it->second);
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont f;
    const std::string& name = font.Name();
    // The classic bitmap faces are gone; a metric-compatible sans keeps the designs' text widths.
    if (Is(name, "MS Sans Serif") || Is(name, "Microsoft Sans Serif") || Is(name, "Small Fonts") ||
        Is(name, "Arial") || Is(name, "Helvetica") || Is(name, "Tahoma") || Is(name, "MS Shell Dlg"))
        ChooseFamily(f, {"Liberation Sans", "Arimo", "DejaVu Sans"}, "sans-serif", QFont::SansSerif);
    else if (Is(name, "Times New Roman") || Is(name, "MS Serif"))
        ChooseFamily(f, {"Liberation Serif", "Tinos", "DejaVu Serif"}, "serif", QFont::Serif);
    else if (Is(name, "Courier New") || Is(name, "Courier") || Is(name, "Fixedsys"))
        ChooseFamily(f, {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}, "monospace", QFont::Monospace);
    else
        f.setFamily(QString::fromStdString(name));

    // Negative heights give the character height, positive ones the cell; Qt's pixel size is the former,
    // and the cell of these faces differs from it by a pixel or two, which the designs tolerate.
    int h = font.Height();
    f.setPixelSize(h == 0 ? 13 : std::abs(h));

    TFontStyles s = font.Style();
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
    f.setKerning(false);
    // Exact colours: a glyph pixel is either the text colour or left alone.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return f;
}

QColor ToQColor(TColor color) {
    TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
