// Every window the menu can open and every dialog, opened offscreen on the
// demo firm at the size it opens at (within a 1366x768 screen), shows its
// whole text: each label, each field filled with a demo value as wide as a
// real one (a year, a month's name, an RFC, a CLABE, the firm's name, the
// longest account name of the demo chart), the longest item of each combo (in
// the combo, or in its open list when longer than a combo grows) and
// the heading and widest cell of each grid column, measured with the font the
// widget draws with against the room the widget gives its text.  Each page of
// the windows' tabs is looked at in turn.
#include "platform/ui/AnchoDeTexto.h"
#include "tests/shell/ventanas/Ventanas.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

#include <map>
#include <set>

namespace qv::test {
namespace {

// The windows that still cut a text, with what they cut; each leaves the
// list as it is mended (a window that newly cuts fails, and so does one
// listed here that no longer cuts).
const std::map<QString, QString> &ventanasQueAunCortan() {
    static const std::map<QString, QString> t = {};
    return t;
}

// A demo value as wide as a real one for a field, by the field's name.
struct ValorDeMuestra {
    QRegularExpression nombre;
    QString valor;
};

class TextoCompleto : public VentanasTest {
protected:
    void SetUp() override {
        VentanasTest::SetUp();
        if (IsSkipped()) return;
        db::Query e(firm(), QStringLiteral("SELECT razonsocial FROM empresas"));
        e.open();
        const QString empresa = e.eof() ? QString() : e.field(QStringLiteral("razonsocial")).asString();
        db::Query c(firm(), QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\""));
        c.open();
        QString cuenta;
        for (; !c.eof(); c.next()) {
            const QString n = c.field(QStringLiteral("nomcuentacontable")).asString();
            if (n.size() > cuenta.size()) cuenta = n;
        }
        const auto patron = [](const char *p) {
            return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption);
        };
        muestras = {
            {patron("^(edt|txt|dbe)(Ejercicio|Anio|Año)"), QStringLiteral("2026")},
            {patron("^(edt|txt|dbe)(Nom|Nombre)Mes"), QStringLiteral("Septiembre")},
            {patron("^(edt|txt|dbe)Mes(Ini|Fin|Inicial|Final)?\\d*$"), QStringLiteral("12")},
            {patron("^(edt|txt|dbe)RFC"), QStringLiteral("XAXX010101000")},
            {patron("^(edt|txt|dbe)Clabe"), QStringLiteral("012180001234567891")},
            {patron("^(edt|txt|dbe)(RazonSocial|NomEmpresa|NombreEmpresa)"), empresa},
            {patron("^(edt|txt|dbe)(NomCuenta|NombreCuenta|NomCta)"), cuenta},
            // The program's folder as installed, not the test's own.
            {patron("^edtURL$"), QStringLiteral("/opt/quorvanta/bin/")},
        };
    }

    // Fills the empty or shown fields the names tell with their demo value,
    // no handler told (a value shown, not a value typed).
    void llena(QWidget *w) const {
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
            if (qobject_cast<QComboBox *>(e->parentWidget())) continue;
            for (const ValorDeMuestra &m : muestras)
                if (m.nombre.match(e->objectName()).hasMatch() && !m.valor.isEmpty()) {
                    const QSignalBlocker sb(e);
                    e->setText(m.valor);
                    break;
                }
        }
    }

    std::vector<ValorDeMuestra> muestras;
};

QString nombreDeTexto(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a line edit gives its text: the contents rect less the edit's own
// margin of two pixels a side and the text margins.
int espacioDeLinea(const QLineEdit *e) {
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
    return r.width() - 2 * 2 - e->textMargins().left() - e->textMargins().right();
}

int espacioDeCombo(const QComboBox *c) {
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width() -
           (c->isEditable() ? 2 * 2 : 0);
}

// A cell of a grid that wraps its text shows it whole when every word fits
// the column and the lines wrapped at the column's width fit the row's
// height (its rows' heights when merged).
bool cabeEnLineas(const QTableView *g, const QModelIndex &i, int ancho, int alto) {
    const int rejilla = g->showGrid() ? 1 : 0;
    QStyleOptionViewItem o;
    o.initFrom(g);
    o.widget = g;
    o.font = g->font();
    o.features = QStyleOptionViewItem::WrapText;
    o.rect = QRect(0, 0, ancho - rejilla, alto - rejilla);
    const QSize lineas = g->itemDelegateForIndex(i)->sizeHint(o, i);
    const QVariant letra = i.data(Qt::FontRole);
    const QFontMetrics fm(letra.isValid() ? letra.value<QFont>() : g->font());
    const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    int palabra = 0;
    for (const QString &p : i.data().toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        palabra = qMax(palabra, fm.horizontalAdvance(p));
    return palabra + 2 * margen <= ancho - rejilla && lineas.height() <= alto - rejilla;
}

// A grid column shows its heading and each cell whole; a merged cell is
// measured against the columns it covers.  The first rows are enough: a
// window opens its lists short.
template <class Corta>
void cortesDeRejilla(QTableView *g, const Corta &corta) {
    const QAbstractItemModel *m = g->model();
    QHeaderView *h = g->horizontalHeader();
    std::set<std::pair<int, int>> cubiertas;
    for (int col = 0; col < m->columnCount(); ++col) {
        if (g->isColumnHidden(col) || h->sectionSize(col) <= 0 || h->isHidden()) continue;
        corta(g, QStringLiteral("heading %1 \"%2\"").arg(col).arg(m->headerData(col, Qt::Horizontal).toString()),
              h->sectionSizeHint(col), h->sectionSize(col));
    }
    for (int f = 0; f < qMin(m->rowCount(), 200); ++f) {
        if (g->isRowHidden(f)) continue;
        for (int col = 0; col < m->columnCount(); ++col) {
            if (g->isColumnHidden(col) || g->columnWidth(col) <= 0 || cubiertas.count({f, col})) continue;
            const int columnas = g->columnSpan(f, col), filas = g->rowSpan(f, col);
            int tiene = 0;
            for (int c = col; c < col + columnas; ++c) tiene += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
            for (int r = f; r < f + filas; ++r)
                for (int c = col; c < col + columnas; ++c) cubiertas.insert({r, c});
            const QModelIndex i = m->index(f, col);
            const QString t = i.data().toString();
            if (t.trimmed().isEmpty()) continue;
            const int ancho = g->sizeHintForIndex(i).width();
            if (ancho > tiene && g->wordWrap()) {
                int alto = 0;
                for (int r = f; r < f + filas; ++r) alto += g->isRowHidden(r) ? 0 : g->rowHeight(r);
                if (cabeEnLineas(g, i, tiene, alto)) continue;
            }
            corta(g, QStringLiteral("cell %1,%2 \"%3\"").arg(f).arg(col).arg(t), ancho, tiene);
        }
    }
}

// What the widgets shown now cut, one line each.
void buscaCortes(QWidget *ventana, const QString &clase, QStringList &cortes) {
    const auto corta = [&](const QWidget *w, const QString &texto, int necesita, int tiene) {
        if (necesita > tiene)
            cortes << QStringLiteral("%1.%2: \"%3\" needs %4, has %5")
                          .arg(clase, nombreDeTexto(w), texto)
                          .arg(necesita)
                          .arg(tiene);
    };
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->width() <= 0) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            QString t = l->text();
            // A label that names a field shows its mnemonic underlined, not the '&'.
            if (l->buddy()) t.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
            if (t.isEmpty() || l->wordWrap() || Qt::mightBeRichText(t) || l->textFormat() == Qt::RichText) continue;
            int ancho = 0;
            for (const QString &linea : t.split(QLatin1Char('\n')))
                ancho = qMax(ancho, l->fontMetrics().horizontalAdvance(linea));
            const int sangria = l->indent() > 0 ? l->indent() : 0;
            corta(l, t, ancho + 2 * l->margin() + sangria, l->contentsRect().width());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->echoMode() != QLineEdit::Normal || qobject_cast<QComboBox *>(e->parentWidget())) continue;
            const QString t = e->displayText();
            if (!t.isEmpty()) corta(e, t, e->fontMetrics().horizontalAdvance(t), espacioDeLinea(e));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            QString mayor;
            int ancho = 0;
            for (int i = 0; i < c->count(); ++i) {
                const int a = c->fontMetrics().horizontalAdvance(c->itemText(i));
                if (a > ancho) ancho = a, mayor = c->itemText(i);
            }
            // A choice longer than a combo grows to (the window must fit the
            // screen with its data) shows whole in the combo's open list.
            const bool enLista = c->width() >= qMin(c->sizeHint().width(), ui::anchoMaximoDeLista(c)) &&
                                 c->view() && c->view()->minimumWidth() >= c->sizeHint().width();
            if (ancho > 0 && !enLista) corta(c, mayor, ancho, espacioDeCombo(c));
        } else if (auto *g = qobject_cast<QTableView *>(w)) {
            if (g->model()) cortesDeRejilla(g, corta);
        }
    }
}

// Every window at once: a window that newly cuts a text fails, one mended
// must leave the list.
TEST_F(TextoCompleto, EveryWindowShowsTheWholeTextOfItsLabelsFieldsCombosAndGridColumns) {
    std::map<QString, QStringList> porVentana;
    recorre([&](const QString &clase, QWidget *w) {
        if (w->layout()) w->layout()->activate();
        if (w->width() > 1366 || w->height() > 740) w->resize(w->size().boundedTo(QSize(1366, 740)));
        llena(w);
        QCoreApplication::processEvents();
        QStringList cortes;
        buscaCortes(w, clase, cortes);
        // The other pages of the tabs, each shown in turn.
        for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
            if (!t->isVisible()) continue;
            const int actual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == actual || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                buscaCortes(t->widget(i), clase, cortes);
            }
            t->setCurrentIndex(actual);
        }
        cortes.removeDuplicates();
        if (!cortes.isEmpty()) porVentana[clase] = cortes;
    });
    QStringList nuevos, yaNoCortan;
    for (const auto &[clase, cortes] : porVentana)
        if (!ventanasQueAunCortan().count(clase)) nuevos << cortes;
    for (const auto &[clase, que] : ventanasQueAunCortan())
        if (!porVentana.count(clase)) yaNoCortan << clase;
    EXPECT_EQ(nuevos, QStringList{});
    EXPECT_EQ(yaNoCortan, QStringList{}) << "mended: take them off the list";
}

}  // namespace
}  // namespace qv::test
