// The Designer plugin as Qt Designer uses it: loaded from its file, asked for its widgets,
// each widget made on a form and deleted with it. The test links none of the editors: it
// sees them through the plugin and Qt only, as Designer does.
#include "designer/EditorCases.h"
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPluginLoader>
#include <QPointer>
#include <QSet>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

namespace tarvik::test {
namespace {

QPluginLoader& Loader()
{
    static QPluginLoader loader(QStringLiteral(TARVIK_DESIGNER_PLUGIN));
    return loader;
}

QDesignerCustomWidgetCollectionInterface* Collection()
{
    return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader().instance());
}

QDesignerCustomWidgetInterface* WidgetNamed(const QString& Name)
{
    if (auto* c = Collection())
        for (QDesignerCustomWidgetInterface* w : c->customWidgets())
            if (w->name() == Name) return w;
    return nullptr;
}

QString ClassOf(const EditorCase& C)
{
    return QStringLiteral("tarvik::designer::") + QString::fromLatin1(C.Editor);
}

// What domXml gives Designer for a new widget: its class, object name and size.
struct NewWidget {
    QString Class, Name;
    QSize Size;
};
NewWidget ReadDomXml(const QString& Xml)
{
    NewWidget w;
    QXmlStreamReader r(Xml);
    QString property;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == u"widget") {
            w.Class = r.attributes().value(QLatin1String("class")).toString();
            w.Name = r.attributes().value(QLatin1String("name")).toString();
        } else if (r.name() == u"property") {
            property = r.attributes().value(QLatin1String("name")).toString();
        } else if (property == u"geometry" && r.name() == u"width") {
            w.Size.setWidth(r.readElementText().toInt());
        } else if (property == u"geometry" && r.name() == u"height") {
            w.Size.setHeight(r.readElementText().toInt());
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << " in " << Xml.toStdString();
    return w;
}

// Whether the icon draws something at the widget box's size.
bool DrawsSomething(const QIcon& Icon)
{
    const QImage img = Icon.pixmap(22, 22).toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) return true;
    return false;
}

TEST(DesignerPlugin, LoadsAsOneCollectionOfEveryEditor)
{
    ASSERT_TRUE(Loader().load()) << Loader().errorString().toStdString();
    ASSERT_NE(Collection(), nullptr) << "not a QDesignerCustomWidgetCollectionInterface";
    QSet<QString> offered, expected;
    for (QDesignerCustomWidgetInterface* w : Collection()->customWidgets()) offered << w->name();
    for (const EditorCase& c : kEditorCases) expected << ClassOf(c);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(Collection()->customWidgets().size(), std::size(kEditorCases)) << "a class offered twice";
}

class DesignerPluginWidget : public ::testing::TestWithParam<EditorCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Loader().load()) << Loader().errorString().toStdString();
        Widget = WidgetNamed(ClassOf(GetParam()));
        ASSERT_NE(Widget, nullptr) << "not offered";
    }
    QDesignerCustomWidgetInterface* Widget = nullptr;
};

TEST_P(DesignerPluginWidget, SitsInTheTarvikGroupWithIconTextsAndHeader)
{
    EXPECT_EQ(Widget->group(), u"Tarvik");
    EXPECT_FALSE(Widget->icon().isNull());
    EXPECT_TRUE(DrawsSomething(Widget->icon()));
    EXPECT_FALSE(Widget->toolTip().isEmpty());
    EXPECT_GT(Widget->whatsThis().size(), Widget->toolTip().size());
    EXPECT_EQ(Widget->includeFile(), u"designer/TarvikFormWidgets.h");
    EXPECT_FALSE(Widget->isContainer());
    Widget->initialize(nullptr);
    EXPECT_TRUE(Widget->isInitialized());
}

// Designer makes the widget on the form (a QWidget here), stores the form with the
// widget's own class name, and deletes the widget with the form.
TEST_P(DesignerPluginWidget, MakesTheEditorOnTheFormAndGoesWithIt)
{
    const EditorCase& c = GetParam();
    auto form = std::make_unique<QWidget>();
    QPointer<QWidget> w = Widget->createWidget(form.get());
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->parentWidget(), form.get());
    EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), Widget->name())
        << "Designer would store the form with another class";
    EXPECT_TRUE(IsNewEditor(c, w));
    // With the editors' Qt properties, a new editor is not null.
    if (w->metaObject()->indexOfProperty("null") >= 0) {
        EXPECT_FALSE(w->property("null").toBool());
    }
    form->show();
    EXPECT_TRUE(w->isVisible());

    // The new widget of the widget box: this class, a name, the editor's own size.
    const NewWidget dom = ReadDomXml(Widget->domXml());
    EXPECT_EQ(dom.Class, Widget->name());
    EXPECT_FALSE(dom.Name.isEmpty());
    EXPECT_EQ(dom.Size, w->size());

    form.reset();
    EXPECT_TRUE(w.isNull());
}

// Designer also makes every widget without a parent (to learn its default property
// values) and deletes it itself.
TEST_P(DesignerPluginWidget, MadeWithoutParentIsDeletedDirectly)
{
    QPointer<QWidget> w = Widget->createWidget(nullptr);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), Widget->name());
    delete w.data();
    EXPECT_TRUE(w.isNull());
}

INSTANTIATE_TEST_SUITE_P(Every, DesignerPluginWidget, ::testing::ValuesIn(kEditorCases), CaseName);

} // namespace
} // namespace tarvik::test
