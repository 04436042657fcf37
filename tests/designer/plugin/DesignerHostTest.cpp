// The plugin inside Qt Designer's own form editor: Designer learns each editor's base
// class and header, builds a form holding every editor (the plugin makes them inside a
// form window, so as being designed) and writes the form back with the editors' class
// names, which is what uic then compiles.
#include "designer/EditorCases.h"
#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QDir>
#include <QPixmap>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QMap>
#include <memory>

namespace tarvik::test {
namespace {

QString ClassOf(const EditorCase& C)
{
    return QStringLiteral("tarvik::designer::") + QString::fromLatin1(C.Editor);
}

// A form of Designer's: a QWidget holding one of every editor, one below the other.
QString FormOfEveryEditor()
{
    QString ui = QStringLiteral("<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">");
    int y = 0;
    for (const EditorCase& c : kEditorCases) {
        ui += QStringLiteral("<widget class=\"%1\" name=\"e%2\"><property name=\"geometry\"><rect><x>0</x><y>%2</y>"
                             "<width>150</width><height>22</height></rect></property></widget>")
                  .arg(ClassOf(c))
                  .arg(y);
        y += 24;
    }
    return ui + QStringLiteral("</widget></ui>");
}

struct StoredForm {
    QMap<QString, QString> ClassOfWidget; // object name -> class
    QMap<QString, QString> Extends, Header; // class -> base, header
};

StoredForm ReadForm(const QString& Xml)
{
    StoredForm f;
    QXmlStreamReader r(Xml);
    QString customClass;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == u"widget")
            f.ClassOfWidget[r.attributes().value(QLatin1String("name")).toString()] =
                r.attributes().value(QLatin1String("class")).toString();
        else if (r.name() == u"class") customClass = r.readElementText();
        else if (r.name() == u"extends") f.Extends[customClass] = r.readElementText();
        else if (r.name() == u"header") f.Header[customClass] = r.readElementText();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return f;
}

// One form editor for the suite: Designer learns a custom widget's base class once per
// process, in the first form editor that makes one.
class DesignerHost : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Designer looks for plugins in the "designer" folder below each library path.
        QCoreApplication::addLibraryPath(QStringLiteral(TARVIK_PLUGIN_ROOT));
        QDesignerComponents::initializeResources();
        Core = QDesignerComponents::createFormEditor(nullptr);
        // Form windows ask the integration (Designer's glue to its host) about features.
        new QDesignerIntegration(Core, Core);
        QDesignerComponents::initializePlugins(Core);
    }
    static void TearDownTestSuite()
    {
        delete Core;
        Core = nullptr;
    }
    static inline QDesignerFormEditorInterface* Core = nullptr;
};

TEST_F(DesignerHost, KnowsEveryEditorWithItsBaseAndHeader)
{
    QDesignerWidgetDataBaseInterface* db = Core->widgetDataBase();
    for (const EditorCase& c : kEditorCases) {
        SCOPED_TRACE(c.Editor);
        const int i = db->indexOfClassName(ClassOf(c));
        ASSERT_GE(i, 0) << "Designer does not know the class";
        EXPECT_EQ(db->item(i)->group(), u"Tarvik");
        EXPECT_EQ(db->item(i)->includeFile(), u"designer/TarvikFormWidgets.h");
        EXPECT_EQ(db->item(i)->extends(), QString::fromLatin1(c.QtBase));
        EXPECT_TRUE(db->item(i)->isCustom());
    }
}

// Designer's widget box lists the editors by name in their own group; the picture of it
// goes to the artifacts folder (designer-widget-box.png).
TEST_F(DesignerHost, WidgetBoxListsTheEditorsByNameInTheirGroup)
{
    std::unique_ptr<QDesignerWidgetBoxInterface> box(QDesignerComponents::createWidgetBox(Core, nullptr));
    box->load(); // false for want of the user's scratch pad, which does not matter here
    for (int i = box->categoryCount() - 1; i >= 0; --i)
        if (box->category(i).name() != u"Tarvik") box->removeCategory(i);
    ASSERT_EQ(box->categoryCount(), 1) << "no Tarvik group";
    const QDesignerWidgetBoxInterface::Category group = box->category(0);
    ASSERT_EQ(group.widgetCount(), int(std::size(kEditorCases)));
    for (int i = 0; i < group.widgetCount(); ++i) {
        SCOPED_TRACE(kEditorCases[i].Editor);
        EXPECT_EQ(group.widget(i).name(), QString::fromLatin1(kEditorCases[i].Editor));
    }
    box->resize(260, 760);
    box->show();
    QCoreApplication::processEvents();
    const QString dir = QStringLiteral(TARVIK_BINARY_DIR "/artifacts");
    EXPECT_TRUE(QDir().mkpath(dir) && box->grab().save(dir + QStringLiteral("/designer-widget-box.png")));
}

TEST_F(DesignerHost, StoresAFormOfEveryEditorWithTheirClasses)
{
    std::unique_ptr<QDesignerFormWindowInterface> form(Core->formWindowManager()->createFormWindow(nullptr));
    ASSERT_TRUE(form->setContents(FormOfEveryEditor()));
    ASSERT_NE(form->mainContainer(), nullptr);
    int y = 0;
    for (const EditorCase& c : kEditorCases) {
        SCOPED_TRACE(c.Editor);
        const QWidget* w = form->mainContainer()->findChild<QWidget*>(QStringLiteral("e%1").arg(y));
        y += 24;
        ASSERT_NE(w, nullptr) << "not made";
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), ClassOf(c));
    }

    const StoredForm stored = ReadForm(form->contents());
    y = 0;
    for (const EditorCase& c : kEditorCases) {
        SCOPED_TRACE(c.Editor);
        EXPECT_EQ(stored.ClassOfWidget.value(QStringLiteral("e%1").arg(y)), ClassOf(c));
        y += 24;
        EXPECT_EQ(stored.Extends.value(ClassOf(c)), QString::fromLatin1(c.QtBase));
        EXPECT_EQ(stored.Header.value(ClassOf(c)), u"designer/TarvikFormWidgets.h");
    }
}

} // namespace
} // namespace tarvik::test
