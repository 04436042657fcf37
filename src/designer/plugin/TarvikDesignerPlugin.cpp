#include "designer/plugin/TarvikDesignerPlugin.h"
#include "platform/ui/EventGuard.h"
#include <QIcon>
#include <QPixmap>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <memory>

namespace tarvik::designer {

TEditorWidgetInterface::TEditorWidgetInterface(const TEditorWidget& Row, QObject* Parent)
    : QObject(Parent), fRow(Row)
{
}

QString TEditorWidgetInterface::name() const
{
    return QString::fromLatin1(fRow.ClassName);
}

QString TEditorWidgetInterface::group() const
{
    return QString::fromLatin1(WidgetGroup);
}

QString TEditorWidgetInterface::toolTip() const
{
    return QString::fromUtf8(fRow.ToolTip);
}

QString TEditorWidgetInterface::whatsThis() const
{
    return QString::fromUtf8(fRow.WhatsThis);
}

QString TEditorWidgetInterface::includeFile() const
{
    return QString::fromLatin1(WidgetHeader);
}

QIcon TEditorWidgetInterface::icon() const
{
    // Through a pixmap: a missing file then gives a null icon, not an empty one.
    return QIcon(QPixmap(QStringLiteral(":/tarvik/designer/icons/") + QString::fromLatin1(fRow.Icon)));
}

QWidget* TEditorWidgetInterface::createWidget(QWidget* parent)
{
    const bool designing = parent && QDesignerFormWindowInterface::findFormWindow(parent);
    TControl* editor = nullptr;
    GuardEvent([&] { editor = fRow.Create(parent, designing); });
    return editor ? editor->Widget() : nullptr;
}

void TEditorWidgetInterface::initialize(QDesignerFormEditorInterface*)
{
    fInitialized = true;
}

QString TEditorWidgetInterface::domXml() const
{
    // A new editor gets the size the editor itself starts with, which one placed on a
    // scratch parent tells (a composite fits its height to its fields once placed).
    if (!fDefaultSize.isValid()) {
        GuardEvent([&] {
            QWidget scratch;
            std::unique_ptr<TControl> probe(fRow.Create(&scratch, false));
            fDefaultSize = QSize(probe->GetWidth(), probe->GetHeight());
        });
    }
    // The object name: the editor's name without the "T", first letter lower case.
    QString objectName = QString::fromLatin1(fRow.Editor).mid(1);
    objectName[0] = objectName[0].toLower();
    // The widget box lists it by the editor's name; forms store the class name.
    QString xml = QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n <widget class=\"%2\" name=\"%3\">\n")
                      .arg(QString::fromLatin1(fRow.Editor), name(), objectName);
    if (fDefaultSize.isValid())
        xml += QStringLiteral("  <property name=\"geometry\">\n"
                              "   <rect><x>0</x><y>0</y><width>%1</width><height>%2</height></rect>\n"
                              "  </property>\n")
                   .arg(fDefaultSize.width())
                   .arg(fDefaultSize.height());
    return xml + QStringLiteral(" </widget>\n</ui>\n");
}

TTarvikDesignerPlugin::TTarvikDesignerPlugin(QObject* Parent) : QObject(Parent)
{
    for (const TEditorWidget& row : EditorWidgets()) fWidgets.append(new TEditorWidgetInterface(row, this));
}

} // namespace tarvik::designer
