// Every window the menu can open and every dialog of the program, opened
// offscreen on the demo firm, fits a 1366x768 laptop screen and sizes its
// controls to their content.
//
// The rule: a 1366x768 screen less a title bar and a task bar leaves a
// client area of 1366x740.  Neither the smallest size the window's layout
// allows (minimumSizeHint, minimumSize) nor the size it opens at may exceed
// it; what does not fit goes into tabs or a scroll area.  Inside, an amount
// field shows "9,999,999.99" whole at the window's smallest size, and no
// control that holds text is fixed narrower than 30 pixels.
//
// With QV_CAPTURAS=<folder> in the environment the same walk also renders
// each window at its natural size to <folder>/<class>.png, and the other pages
// of its tabs to <folder>/<class>-<page>.png (scripts/screenshots).
#include "platform/ui/AnchoDeTexto.h"
#include "platform/ui/Grid.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "data/TdbmAdministrativo.h"
#include "tests/shell/ventanas/Ventanas.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <functional>
#include <map>

namespace qv::test {
namespace {

const QSize Pantalla(1366, 740);
const QString ImporteMayor = QStringLiteral("9,999,999.99");
const int AnchoMinimoConTexto = 30;

// Amount fields by the names the windows give them (prices, amounts,
// totals, taxes, balances, rates); a field for a count or a key is not one.
bool esImporte(const QWidget *w) {
    static const QRegularExpression nombre(
        QStringLiteral("^(edt|dbe|txt|spn)?(Precio|Importe|Total|SubTotal|Subtotal|Monto|Saldo|Descuento|Abono|Cargo|"
                       "IVA|Iva|IEPS|Ieps|ISR|Isr|Ret|Tras|Pago|Anticipo|TipoCambio)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QAbstractSpinBox *>(w)) return false;
    return nombre.match(w->objectName()).hasMatch() && !w->objectName().contains(QStringLiteral("Tasa"));
}

// The width a layout may give the widget at the window's smallest size,
// shown or not (a field on a hidden panel shows with it).
int anchoMinimo(const QWidget *w) {
    const QSizePolicy::Policy p = w->sizePolicy().horizontalPolicy();
    int ancho = w->minimumWidth();
    if (ancho <= 0 && p != QSizePolicy::Ignored)
        ancho = (p & QSizePolicy::ShrinkFlag) ? w->minimumSizeHint().width() : w->sizeHint().width();
    return qMin(ancho, w->maximumWidth());
}

// The width the text of an amount takes inside a field of this widget's
// kind: the text, the frame, and a spin box's buttons.
int anchoParaImporte(const QWidget *w) {
    const int texto = w->fontMetrics().horizontalAdvance(ImporteMayor);
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
        QStyleOptionSpinBox o;
        o.initFrom(s);
        o.frame = s->hasFrame();
        o.buttonSymbols = s->buttonSymbols();
        const QRect edit = s->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, s);
        return texto + (s->width() - edit.width());
    }
    return texto + 2 * 2 + 2;  // frame and the line edit's own margin
}

bool tieneTexto(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w);
}

QString nombreDe(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The other pages of the window's outer tab widgets, each to
// <clase>-<page>.png, the page shown as it was left.
void capturaPestanas(QWidget *w, const QString &prefijo) {
    for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
        bool anidada = false;
        for (QWidget *p = t->parentWidget(); p && p != w; p = p->parentWidget())
            anidada = anidada || qobject_cast<QTabWidget *>(p);
        if (anidada || !t->isVisibleTo(w)) continue;
        const int actual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == actual || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            w->grab().save(prefijo + QLatin1Char('-') + t->widget(i)->objectName() + QStringLiteral(".png"));
        }
        t->setCurrentIndex(actual);
    }
}


// The texts shown on purpose cut, each with why; "ventana.control" as the
// walk names it.  An entry no longer cut fails too, so the list stays true.
const std::map<QString, QString> &cortesAdmitidos() {
    static const std::map<QString, QString> t = {};
    return t;
}

// A caption as drawn: a mnemonic's '&' is not shown, "&&" shows one '&'.
QString sinMnemonico(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int anchoDeLineas(const QFontMetrics &fm, const QString &t) {
    int ancho = 0;
    for (const QString &linea : t.split(QLatin1Char('\n'))) ancho = qMax(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

// What the shown labels, buttons, grid headings and read-only amount fields
// (line edits and spin boxes)
// of `w` cut of their text: the text in the widget's own font plus the
// style's margins against the room the widget has.
void textosCortados(const QString &clase, QWidget *w, QStringList &cortados, QStringList &admitidos) {
    const auto corta = [&](const QWidget *c, const QString &que, const QString &texto, int necesita, int tiene) {
        if (necesita <= tiene) return;
        const QString clave = clase.section(QLatin1Char('/'), 0, 0) + QLatin1Char('.') + nombreDe(c) + que;
        if (cortesAdmitidos().count(clave)) {
            admitidos << clave;
            return;
        }
        cortados << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(clave, texto).arg(necesita).arg(tiene);
    };
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->width() <= 0) continue;
        if (auto *l = qobject_cast<QLabel *>(c)) {
            if (l->wordWrap() || !l->pixmap().isNull()) continue;
            QString t = l->text();
            if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t))) continue;
            if (l->buddy()) t = sinMnemonico(t);
            if (t.trimmed().isEmpty()) continue;
            const int sangria = l->indent() > 0 ? l->indent() : 0;
            corta(l, QString(), t, anchoDeLineas(l->fontMetrics(), t) + 2 * l->margin() + sangria,
                  l->contentsRect().width());
        } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            const QString t = sinMnemonico(b->text());
            if (t.trimmed().isEmpty()) continue;
            const int icono = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            int margen = 0;
            if (qobject_cast<QCheckBox *>(b))
                margen = b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                         b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
            else if (qobject_cast<QRadioButton *>(b))
                margen = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                         b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
            else if (auto *h = qobject_cast<QToolButton *>(b); h && h->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            else
                margen = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                         2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            corta(b, QString(), t, anchoDeLineas(b->fontMetrics(), t) + icono + margen, b->width());
        } else if (auto *g = qobject_cast<QTableView *>(c)) {
            QHeaderView *h = g->horizontalHeader();
            if (!g->model() || h->isHidden()) continue;
            const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int col = 0; col < g->model()->columnCount(); ++col) {
                if (h->isSectionHidden(col) || h->sectionSize(col) <= 0) continue;
                const QString t = g->model()->headerData(col, Qt::Horizontal).toString();
                if (t.trimmed().isEmpty()) continue;
                const QVariant letra = g->model()->headerData(col, Qt::Horizontal, Qt::FontRole);
                const QFontMetrics fm(letra.isValid() ? letra.value<QFont>() : h->font());
                corta(g, QStringLiteral("[%1]").arg(col), t, anchoDeLineas(fm, t) + margen, h->sectionSize(col));
            }
            // The string grid's title rows are its headings.
            if (auto *r = dynamic_cast<ui::Grid *>(g)) {
                const int celda = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
                for (int f = 0; f < qMin(r->fixedRows(), r->rowCount()); ++f)
                    for (int col = 0; col < r->columnCount(); ++col) {
                        if (r->isColumnHidden(col) || r->columnWidth(col) <= 0 || r->isRowHidden(f)) continue;
                        const QString t = r->cell(col, f);
                        if (t.trimmed().isEmpty()) continue;
                        int tiene = 0;
                        for (int k = col; k < col + r->columnSpan(f, col); ++k)
                            tiene += r->isColumnHidden(k) ? 0 : r->columnWidth(k);
                        const QVariant letra = r->model()->index(f, col).data(Qt::FontRole);
                        const QFontMetrics fm(letra.isValid() ? letra.value<QFont>() : r->font());
                        // A heading that wraps needs its longest word, when its row holds the lines.
                        int necesita = anchoDeLineas(fm, t);
                        if (r->wordWrap() && r->rowHeight(f) >= 2 * fm.height()) {
                            necesita = 0;
                            for (const QString &p : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                                necesita = qMax(necesita, fm.horizontalAdvance(p));
                        }
                        corta(g, QStringLiteral("[%1,%2]").arg(col).arg(f), t, necesita + celda, tiene);
                    }
            }
        } else if (auto *e = qobject_cast<QLineEdit *>(c)) {
            if (!e->isReadOnly() || !esImporte(e) || e->echoMode() != QLineEdit::Normal) continue;
            const QString t = e->displayText();
            if (!t.isEmpty()) corta(e, QString(), t, ui::anchoParaMostrar(e, t), e->width());
        } else if (auto *n = qobject_cast<QAbstractSpinBox *>(c)) {
            if (!n->isReadOnly() || !esImporte(n)) continue;
            const QString t = n->text();
            QStyleOptionSpinBox o;
            o.initFrom(n);
            o.frame = n->hasFrame();
            o.buttonSymbols = n->buttonSymbols();
            const QRect campo = n->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, n);
            if (!t.isEmpty()) corta(n, QString(), t, n->fontMetrics().horizontalAdvance(t) + 2 * 2, campo.width());
        }
    }
}

class VentanasCaben : public VentanasTest {
protected:
    // The longest texts of the demo firm, a customer's name and an
    // account's name, as the windows show them once they hold data.
    void SetUp() override {
        VentanasTest::SetUp();
        if (IsSkipped()) return;
        const auto mayor = [this](const char *sql) {
            db::Query q(firm(), QString::fromLatin1(sql));
            q.open();
            QString r;
            for (; !q.eof(); q.next()) {
                const QString t = q.field(QStringLiteral("t")).asString().trimmed();
                if (t.size() > r.size()) r = t;
            }
            return r;
        };
        nombre = mayor("SELECT nombre AS t FROM clientes");
        cuenta = mayor("SELECT nomcuentacontable AS t FROM \"catalogo cuentas contables\"");
    }

    // Puts the data in: every label the form leaves empty gets the longest
    // name, every field a long value (amounts the largest amount), every
    // combo its longest choice, every capture grid's first data row long
    // values; then the window lays itself out again as it would with values
    // arriving.
    void llenaConDatos(QWidget *w) {
        const QString largo = nombre.size() >= cuenta.size() ? nombre : cuenta;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text().isEmpty() && !l->buddy() && l->pixmap().isNull()) l->setText(largo);
        for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
            if (qobject_cast<QComboBox *>(e->parentWidget()) || e->echoMode() != QLineEdit::Normal) continue;
            const QSignalBlocker b(e);
            e->setText(esImporte(e) ? ImporteMayor : largo.left(e->maxLength()));
        }
        // Each combo holds its own catalogue as the window loaded it: its
        // longest choice is chosen (an editable one is a search the clerk
        // types into).
        for (QComboBox *c : w->findChildren<QComboBox *>()) {
            int mayor = -1;
            for (int i = 0; i < c->count(); ++i)
                if (mayor < 0 || c->itemText(i).size() > c->itemText(mayor).size()) mayor = i;
            if (mayor < 0 || c->isEditable()) continue;
            const QSignalBlocker b(c);
            c->setCurrentIndex(mayor);
        }
        for (QTableView *g : w->findChildren<QTableView *>()) {
            QAbstractItemModel *m = g->model();
            if (!m || m->rowCount() < 2) continue;
            for (int col = 0; col < m->columnCount(); ++col)
                if (m->flags(m->index(1, col)) & Qt::ItemIsEditable) m->setData(m->index(1, col), largo);
        }
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        if (w->layout()) w->layout()->activate();
    }

    // What overflows a 1366x740 client area once the window holds its data:
    // the window (its smallest layout or the size it grew to), or a scroll
    // area of the page shown that must be scrolled sideways to reach its
    // controls (its content wider than the room it has at the screen's width).
    void desbordes(const QString &clase, QWidget *w, QStringList &grandes) {
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (minimo.width() > Pantalla.width() || minimo.height() > Pantalla.height() ||
            w->width() > Pantalla.width() || w->height() > Pantalla.height())
            grandes << QStringLiteral("%1 with data: min %2x%3, grows to %4x%5")
                           .arg(clase)
                           .arg(minimo.width())
                           .arg(minimo.height())
                           .arg(w->width())
                           .arg(w->height());
        if (w->width() > Pantalla.width() || w->height() > Pantalla.height())
            w->resize(w->size().boundedTo(Pantalla));
        QCoreApplication::processEvents();
        for (QScrollArea *a : w->findChildren<QScrollArea *>()) {
            if (!a->isVisible() || !a->widget()) continue;
            const int contenido = a->widget()->minimumSizeHint().expandedTo(a->widget()->minimumSize()).width();
            if (a->horizontalScrollBar()->maximum() > 0 || contenido > a->viewport()->width())
                grandes << QStringLiteral("%1.%2 with data: content %3 wide in %4")
                               .arg(clase, nombreDe(a))
                               .arg(contenido)
                               .arg(a->viewport()->width());
        }
    }

    QString nombre, cuenta;
};

TEST_F(VentanasCaben, EveryWindowAndDialogFitsTheScreenWithControlsSizedToTheirContent) {
    const QString capturas = qEnvironmentVariable("QV_CAPTURAS");
    if (!capturas.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(capturas));
    }
    QStringList grandes, estrechos, fijos, capturadas, titulos;
    const int vistas = recorre([&](const QString &clase, QWidget *w) {
        if (w->layout()) w->layout()->activate();
        // A title names the window; a stray "$" of a caption is no part of it.
        if (w->windowTitle().trimmed().endsWith(QLatin1Char('$'))) titulos << clase + QStringLiteral(": ") + w->windowTitle();
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        const QSize abre = w->size();
        if (minimo.width() > Pantalla.width() || minimo.height() > Pantalla.height() ||
            abre.width() > Pantalla.width() || abre.height() > Pantalla.height())
            grandes << QStringLiteral("%1: min %2x%3, opens %4x%5")
                           .arg(clase)
                           .arg(minimo.width())
                           .arg(minimo.height())
                           .arg(abre.width())
                           .arg(abre.height());
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (esImporte(c) && anchoMinimo(c) < anchoParaImporte(c))
                estrechos << QStringLiteral("%1.%2: %3 < %4")
                                 .arg(clase, nombreDe(c))
                                 .arg(anchoMinimo(c))
                                 .arg(anchoParaImporte(c));
            if (tieneTexto(c) && c->maximumWidth() < AnchoMinimoConTexto)
                fijos << QStringLiteral("%1.%2: %3").arg(clase, nombreDe(c)).arg(c->maximumWidth());
        }
        if (!capturas.isEmpty()) {
            const QString archivo = QDir(capturas).filePath(clase + QStringLiteral(".png"));
            if (w->grab().save(archivo)) capturadas << clase;
            capturaPestanas(w, QDir(capturas).filePath(clase));
        }
    });
    EXPECT_GE(vistas, 60) << "every registered window and every dialog";
    EXPECT_EQ(noAbren, QStringList{});
    EXPECT_EQ(grandes, QStringList{});
    EXPECT_EQ(estrechos, QStringList{});
    EXPECT_EQ(fijos, QStringList{});
    EXPECT_EQ(titulos, QStringList{});
    if (!capturas.isEmpty()) {
        EXPECT_EQ(capturadas.size(), vistas);
    }
}

// Every window and dialog with its data in it: long names in its labels and
// fields, the longest choice in its combos, long values in its grids; each
// page of its tabs shown in turn.  None grows past a 1366x740 client area as
// the values arrive, and no scroll area of it needs sideways scrolling.
TEST_F(VentanasCaben, EveryWindowAndEveryPageFitsTheScreenWithItsDataIn) {
    ASSERT_FALSE(nombre.isEmpty());
    QStringList grandes, cortados, vistosCortados;
    const int vistas = recorre([&](const QString &clase, QWidget *w) {
        llenaConDatos(w);
        desbordes(clase, w, grandes);
        textosCortados(clase, w, cortados, vistosCortados);
        for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
            if (!t->isVisible()) continue;
            const int actual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == actual || !t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                desbordes(clase + QLatin1Char('/') + t->widget(i)->objectName(), w, grandes);
                textosCortados(clase, t->widget(i), cortados, vistosCortados);
            }
            t->setCurrentIndex(actual);
        }
    });
    EXPECT_GE(vistas, 60) << "every registered window and every dialog";
    grandes.removeDuplicates();
    EXPECT_EQ(grandes, QStringList{});
    // Every caption, heading and total shown whole.
    cortados.removeDuplicates();
    EXPECT_EQ(cortados, QStringList{});
    QStringList yaNoCortan;
    for (const auto &[clave, porque] : cortesAdmitidos())
        if (!vistosCortados.contains(clave)) yaNoCortan << clave;
    EXPECT_EQ(yaNoCortan, QStringList{}) << "mended: take them off the list";
}


// The windows only the travel agency's key opens, on the demo agency as its
// accountant reaches them from the menu, with their data in: none grows past
// the screen, and no page of them needs sideways scrolling.
class VentanasCabenAgencia : public VentanasCaben {
protected:
    VentanasCabenAgencia() { withCarrier_ = true; }
};

TEST_F(VentanasCabenAgencia, TheAgencysOwnWindowsFitTheScreenWithItsDataIn) {
    QStringList clases;
    for (const char *item : {"mniRegComprasAgViajes", "mniAltaRelComprasRecFac", "mniDesligarFoliosFacRec",
                             "mniRegPagosComprasAgcias", "mniRepComprasEdoCta", "mniRepComprasporProv",
                             "mniRepUtilidadxCompra", "mniRepRelComprasVtas"})
        clases << TfrmMenuPublico::ClasesDelItem(QString::fromLatin1(item));
    clases.removeDuplicates();
    ASSERT_GE(clases.size(), 7);
    QStringList grandes, vistas;
    recorre(
        [&](const QString &clase, QWidget *w) {
            vistas << clase;
            EXPECT_EQ(dbmAdministrativo->ClaveEmpresa, QStringLiteral("AGENCIA VIAJES"));
            llenaConDatos(w);
            desbordes(clase, w, grandes);
            for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
                if (!t->isVisible()) continue;
                for (int i = 0; i < t->count(); ++i) {
                    if (!t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
                    t->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    desbordes(clase + QLatin1Char('/') + t->widget(i)->objectName(), w, grandes);
                }
            }
        },
        false, database::DemoData::Agencia, clases);
    vistas.sort();
    clases.sort();
    EXPECT_EQ(vistas, clases);
    EXPECT_EQ(noAbren, QStringList{});
    grandes.removeDuplicates();
    EXPECT_EQ(grandes, QStringList{});
}

// The measure itself: each kind of control at the width its text needs is
// whole, one pixel less (or a fixed width well short) is cut and named with
// its text; a label that wraps and a field the clerk types into are not its
// business.
TEST(TextosCortados, NamesEachLabelButtonHeadingAndTotalThatCutsItsText) {
    struct Caso {
        const char *nombre;
        std::function<QWidget *(QWidget *)> crea;
        bool cortado;
    };
    const QString texto = QStringLiteral("Ret. IVA Honorarios");
    const auto etiqueta = [&](int menos, bool ajusta) {
        return [=](QWidget *p) -> QWidget * {
            auto *l = new QLabel(texto, p);
            l->setWordWrap(ajusta);
            l->setFixedWidth(l->fontMetrics().horizontalAdvance(texto) - menos);
            return l;
        };
    };
    const auto boton = [&](int ancho) {
        return [=](QWidget *p) -> QWidget * {
            auto *b = new QPushButton(QStringLiteral("Agregar &det Amort."), p);
            b->setFixedWidth(ancho > 0 ? ancho : b->sizeHint().width());
            return b;
        };
    };
    const auto rejilla = [&](int menos) {
        return [=](QWidget *p) -> QWidget * {
            auto *g = new QTableWidget(1, 2, p);
            g->setHorizontalHeaderLabels({QStringLiteral("Cantidad"), QStringLiteral("Importe")});
            const int margen = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
            g->setColumnWidth(0, g->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Cantidad")) +
                                     margen - menos);
            g->setColumnWidth(1, 120);
            return g;
        };
    };
    const auto total = [&](int ancho, bool soloLectura) {
        return [=](QWidget *p) -> QWidget * {
            auto *e = new QLineEdit(ImporteMayor, p);
            e->setObjectName(QStringLiteral("edtTotal"));
            e->setReadOnly(soloLectura);
            e->setFixedWidth(ancho > 0 ? ancho : ui::anchoParaMostrar(e, ImporteMayor));
            return e;
        };
    };
    const auto giratorio = [&](int ancho) {
        return [=](QWidget *p) -> QWidget * {
            auto *n = new QDoubleSpinBox(p);
            n->setObjectName(QStringLiteral("spnTotal"));
            n->setRange(0, 99999999.99);
            n->setGroupSeparatorShown(true);
            n->setValue(9999999.99);
            n->setReadOnly(true);
            n->setFixedWidth(ancho);
            return n;
        };
    };
    const std::vector<Caso> casos = {
        {"etiqueta justa", etiqueta(0, false), false},
        {"etiqueta un pixel corta", etiqueta(1, false), true},
        {"etiqueta que ajusta sus lineas", etiqueta(30, true), false},
        {"boton a su medida", boton(0), false},
        {"boton fijo corto", boton(40), true},
        {"encabezado justo", rejilla(0), false},
        {"encabezado un pixel corto", rejilla(1), true},
        {"total a su medida", total(0, true), false},
        {"total corto", total(40, true), true},
        {"importe que se captura", total(40, false), false},
        {"total giratorio holgado", giratorio(300), false},
        {"total giratorio corto", giratorio(60), true},
    };
    for (const Caso &c : casos) {
        QWidget ventana;
        auto *lyt = new QHBoxLayout(&ventana);
        QWidget *control = c.crea(&ventana);
        control->setObjectName(control->objectName().isEmpty() ? QStringLiteral("control") : control->objectName());
        lyt->addWidget(control);
        lyt->addStretch();
        ventana.resize(900, 300);
        ventana.show();
        QCoreApplication::processEvents();
        QStringList cortados, admitidos;
        textosCortados(QStringLiteral("Prueba"), &ventana, cortados, admitidos);
        EXPECT_EQ(cortados.size(), c.cortado ? 1 : 0) << c.nombre << ": " << cortados.join(QLatin1Char('\n')).toStdString();
        if (c.cortado && !cortados.isEmpty()) {
            EXPECT_TRUE(cortados.first().startsWith(QStringLiteral("Prueba."))) << c.nombre;
        }
    }
}

}  // namespace
}  // namespace qv::test
