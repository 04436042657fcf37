#pragma once
// The suite's Qt Designer plugin: every row of the editor catalogue becomes one widget of
// Designer's widget box, all through the one interface class below.
#include "designer/TarvikWidgetCatalog.h"
#include <QList>
#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace tarvik::designer {

class TEditorWidgetInterface : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    TEditorWidgetInterface(const TEditorWidget& Row, QObject* Parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    // The editor on parent, without an owner: parent deletes it. Designing only when
    // parent lies in a form being edited (not for the preview nor for Designer's probes).
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return fInitialized; }
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    const TEditorWidget& fRow;
    bool fInitialized = false;
    mutable QSize fDefaultSize;
};

class TTarvikDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TTarvikDesignerPlugin(QObject* Parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return fWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> fWidgets;
};

} // namespace tarvik::designer
