/*
 * Gives single widgets a proxy style that answers chosen style hints itself and passes every other
 * question to a fresh instance of the application's current style. SetStyleHints sorts the hints
 * by hint id and asks StyleAnswering for a proxy. StyleAnswering reuses a cached proxy with the
 * same base style name and the same sorted hints, or creates one parented to the application. The
 * cache holds guarded pointers and prunes deleted styles before each lookup. An empty hint list
 * puts a widget that carries one of these proxies back on the application's style.
 */
#include "platform/ui/WidgetStyle.h"
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

namespace tarvik {

namespace {

class THintStyle final : public QProxyStyle {
public:
    THintStyle(QStyle* Base, const QString& BaseName, TStyleHints Hints)
        : QProxyStyle(Base), fBaseName(BaseName), fHints(std::move(Hints))
    {
    }

    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override
    {
        // Linear search; the first entry with a matching hint wins.
        for (const TStyleHint& h : fHints)
            if (h.Hint == Hint) return h.Value;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }

    bool Answers(const QString& BaseName, const TStyleHints& Hints) const
    {
        // The comparison is element by element in order, so it only matches lists sorted the same
        // way, which SetStyleHints ensures.
        return BaseName == fBaseName
               && std::equal(Hints.begin(), Hints.end(), fHints.begin(), fHints.end(),
                             [](const TStyleHint& a, const TStyleHint& b) { return a.Hint == b.Hint && a.Value == b.Value; });
    }

private:
    const QString fBaseName;
    const TStyleHints fHints;
};

// The styles handed out so far; a style goes with the application.
std::vector<QPointer<THintStyle>>& HintStyles()
{
    static std::vector<QPointer<THintStyle>> styles;
    return styles;
}

THintStyle* StyleAnswering(const TStyleHints& Hints)
{
    const QString base = QApplication::style()->name();
    auto& styles = HintStyles();
    // Entries turn null once a style is deleted, so they are dropped before matching.
    std::erase_if(styles, [](const QPointer<THintStyle>& s) { return s.isNull(); });
    for (const QPointer<THintStyle>& s : styles)
        if (s->Answers(base, Hints)) return s;
    // The proxy owns its base: a copy of the application's style, not the style itself.
    auto* style = new THintStyle(QStyleFactory::create(base), base, Hints);
    style->setParent(qApp);
    styles.emplace_back(style);
    return style;
}

} // namespace

void SetStyleHints(QWidget& Widget, TStyleHints Hints)
{
    if (Hints.empty()) {
        if (dynamic_cast<THintStyle*>(Widget.style())) Widget.setStyle(nullptr);
        return;
    }
    // Sorting lets {A,B} and {B,A} share one cached style.
    std::sort(Hints.begin(), Hints.end(), [](const TStyleHint& a, const TStyleHint& b) { return a.Hint < b.Hint; });
    QStyle* style = StyleAnswering(Hints);
    // Skipping an unchanged style avoids a needless repolish of the widget.
    if (Widget.style() != style) Widget.setStyle(style);
}

} // namespace tarvik
