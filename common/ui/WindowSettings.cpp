#include "WindowSettings.h"

#include "unt_IniFile.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>

namespace {

QList<QWidget *> KeptControls(const QWidget *window, const QStringList &controls)
{
    QList<QWidget *> out;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (!controls.isEmpty() && !controls.contains(name))
            continue;
        // Line edits inside combo and spin boxes belong to them.
        if (qobject_cast<QLineEdit *>(w) && (qobject_cast<QComboBox *>(w->parentWidget())
                                             || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
            continue;
        out << w;
    }
    return out;
}

} // namespace

namespace WindowSettings {

void SaveControls(const QWidget *window, TExtIniFile &ini, const QStringList &controls)
{
    const QString section = window->objectName();
    const bool autoSave = ini.AutoSave();
    ini.SetAutoSave(false); // one file write for the whole window
    for (QWidget *w : KeptControls(window, controls)) {
        const QString key = w->objectName();
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            ini.WriteString(section, key, e->text());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable())
                ini.WriteBool(section, key, b->isChecked());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable())
                ini.WriteString(section, key, c->currentText());
            else
                ini.WriteInteger(section, key, c->currentIndex());
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            ini.WriteInteger(section, key, s->value());
        } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
            ini.WriteString(section, key, QString::number(d->value()));
        }
    }
    ini.SetAutoSave(autoSave);
    if (autoSave)
        ini.UpdateFile();
}

void RestoreControls(QWidget *window, const TExtIniFile &ini, const QStringList &controls)
{
    const QString section = window->objectName();
    const QString missing = QStringLiteral("\x01missing");
    for (QWidget *w : KeptControls(window, controls)) {
        const QString value = ini.ReadString(section, w->objectName(), missing);
        if (value == missing)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(value);
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->isCheckable() && (value == QLatin1String("1") || value == QLatin1String("0")))
                b->setChecked(value == QLatin1String("1"));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->isEditable()) {
                c->setCurrentText(value);
            } else {
                int index = -1;
                if (TExtIniFile::ParseInteger(value, index) && index >= -1 && index < c->count())
                    c->setCurrentIndex(index);
            }
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            int v = 0;
            if (TExtIniFile::ParseInteger(value, v))
                s->setValue(v);
        } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (ok)
                d->setValue(v);
        }
    }
}

void SaveGeometry(const QWidget *window, TExtIniFile &ini)
{
    const QString section = window->objectName();
    const QRect g = window->geometry();
    const bool autoSave = ini.AutoSave();
    ini.SetAutoSave(false);
    ini.WriteInteger(section, QStringLiteral("Left"), g.left());
    ini.WriteInteger(section, QStringLiteral("Top"), g.top());
    ini.WriteInteger(section, QStringLiteral("Width"), g.width());
    ini.WriteInteger(section, QStringLiteral("Height"), g.height());
    ini.SetAutoSave(autoSave);
    if (autoSave)
        ini.UpdateFile();
}

void RestoreGeometry(QWidget *window, const TExtIniFile &ini)
{
    const QString section = window->objectName();
    const int w = ini.ReadInteger(section, QStringLiteral("Width"), -1);
    const int h = ini.ReadInteger(section, QStringLiteral("Height"), -1);
    if (w <= 0 || h <= 0)
        return;
    const int l = ini.ReadInteger(section, QStringLiteral("Left"), window->x());
    const int t = ini.ReadInteger(section, QStringLiteral("Top"), window->y());
    window->setGeometry(l, t, w, h);
}

QRect FitIntoScreen(const QRect &client, const QMargins &frame, const QRect &available)
{
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    QRect g(client.topLeft(), client.size().boundedTo(room));
    QRect outer = g.marginsAdded(frame);
    if (available.contains(outer))
        return g;
    outer.moveCenter(available.center());
    // A frame as large as the area starts at its corner, whatever the rounding of the centre.
    outer.moveTopLeft(QPoint(std::max(outer.left(), available.left()), std::max(outer.top(), available.top())));
    return outer.marginsRemoved(frame);
}

QMargins FrameOf(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace WindowSettings
