/*
 * Turns what the user typed in line edits, combo boxes and grid cells into amounts, rates and
 * whole numbers, and takes the user back to an entry that cannot be read. The strict readers throw
 * a CampoNoNumerico carrying the widget and, for a grid, the cell; when it escapes a handler,
 * Application::notify passes it to avisaNoNumerico, which shows the message and moves the focus.
 * Other whole-number readers report failure through a bool instead, with or without a message.
 */
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/AnchoDeTexto.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>

namespace qv::ui {
namespace {

// Runs the read and ties a conversion error to the widget it came from; -1 for column and row
// means the field is not a grid cell.
template <class T, class Read>
T leeCampo(Read &&read, QWidget *campo, int columna = -1, int fila = -1) {
    try {
        return read();
    } catch (const CampoNoNumerico &) {
        // Must stand before the base class handler: an error that already names its field would
        // otherwise be wrapped again with this one.
        throw;
    } catch (const TextConversionError &error) {
        throw CampoNoNumerico(error, campo, columna, fila);
    }
}

// The field may stand on a tab page that is not shown: its page comes to the front.
void muestraPagina(QWidget *campo) {
    // Climbs through every ancestor, because tab widgets may be nested and each one has to show
    // the page that holds the field.
    for (QWidget *p = campo->parentWidget(); p; p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(campo) && tabs->currentIndex() != i) {
                    tabs->setCurrentIndex(i);
                    // Leaves only the search through this tab widget's pages; the climb goes on to
                    // the outer ones.
                    break;
                }
}

// Visibility is asked relative to the window, so a field on a tab page that is not current counts
// as unavailable even though nobody hid the field itself.
bool disponible(const QWidget *w) {
    return w->isVisibleTo(w->window()) && w->isEnabled();
}

void enfocaCelda(QTableWidget *grid, int columna, int fila) {
    muestraPagina(grid);
    // With -1, or a cell that is gone since the error arose, the grid gets the focus and its
    // current cell stays. Note that setCurrentCell takes the row first.
    if (fila >= 0 && columna >= 0 && fila < grid->rowCount() && columna < grid->columnCount())
        grid->setCurrentCell(fila, columna);
    grid->setFocus();
}

void enfoca(QWidget *campo) {
    muestraPagina(campo);
    campo->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(campo)) e->selectAll();
}

// The field of the window that holds the text: a line edit, else a grid cell.
bool enfocaPorTexto(QWidget *ventana, const QString &texto) {
    if (!ventana) return false;
    const auto edits = ventana->findChildren<QLineEdit *>();
    // The first pass wants a field the user can reach now; the second accepts hidden or disabled
    // ones. When several hold the same text, the first found wins.
    for (bool soloDisponibles : {true, false})
        for (QLineEdit *e : edits)
            if (e->text() == texto && (!soloDisponibles || disponible(e))) {
                enfoca(e);
                return true;
            }
    for (QTableWidget *g : ventana->findChildren<QTableWidget *>())
        for (int f = 0; f < g->rowCount(); ++f)
            for (int c = 0; c < g->columnCount(); ++c) {
                const QTableWidgetItem *it = g->item(f, c);
                if (it && it->text() == texto) {
                    enfocaCelda(g, c, f);
                    return true;
                }
            }
    return false;
}

}  // namespace

Currency importeDe(const QLineEdit *campo) {
    const QString texto = campo->text();
    // The const is cast away because the error keeps the widget to give it the focus later;
    // reading does not change it.
    return leeCampo<Currency>([&] { return importeDeTexto(texto); }, const_cast<QLineEdit *>(campo));
}

Currency importeDe(const QComboBox *lista) {
    const QString texto = lista->currentText();
    return leeCampo<Currency>([&] { return importeDeTexto(texto); }, const_cast<QComboBox *>(lista));
}

Rate tasaDe(const QLineEdit *campo) {
    const QString texto = campo->text();
    return leeCampo<Rate>([&] { return tasaDeTexto(texto); }, const_cast<QLineEdit *>(campo));
}

Currency importeDe(const Grid *grid, int columna, int fila) {
    return importeDeCelda(grid->cell(columna, fila), const_cast<Grid *>(grid), columna, fila);
}

Currency importeDeCelda(const QString &texto, QWidget *vista, int columna, int fila) {
    return leeCampo<Currency>([&] { return importeDeTexto(texto); }, vista, columna, fila);
}

Rate tasaDeCelda(const QString &texto, QWidget *vista, int columna, int fila) {
    return leeCampo<Rate>([&] { return tasaDeTexto(texto); }, vista, columna, fila);
}

Rate tasaDe(const Grid *grid, int columna, int fila) {
    const QString texto = grid->cell(columna, fila);
    return leeCampo<Rate>([&] { return tasaDeTexto(texto); }, const_cast<Grid *>(grid), columna, fila);
}

// The amounts read are discarded: the call matters for the error thrown at the first bad cell,
// going row by row below the fixed rows.
void compruebaNumeros(const Grid *grid, std::initializer_list<int> columnas) {
    for (int fila = grid->fixedRows(); fila < grid->rowCount(); ++fila)
        for (int columna : columnas)
            if (grid->validCell(columna, fila)) importeDe(grid, columna, fila);
}

namespace {

// The one reading of a whole number typed: the trimmed text, an optional
// sign and decimal digits within the type (QString's own conversion, which
// refuses anything else).
bool textoEntero(const QString &t, int &v) {
    // A failed conversion leaves 0 in v, so callers read into a local and copy it only on success.
    // 3000000000 fails for int but passes for qint64.
    bool ok = false;
    v = t.toInt(&ok);
    return ok;
}

bool textoEntero(const QString &t, qint64 &v) {
    bool ok = false;
    v = t.toLongLong(&ok);
    return ok;
}

QString mensajeNoEntero(const QString &t) {
    return QStringLiteral("'%1' no es un valor entero válido").arg(t);
}

// An empty field is a valid 0. On "12.5" the message is shown, false is returned and `valor` keeps
// what it had.
template <class Entero>
bool leeEntero(const QLineEdit *campo, Entero &valor) {
    const QString t = campo->text().trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    Entero v = 0;
    if (!textoEntero(t, v)) {
        message(mensajeNoEntero(t), Icon::Error);
        return false;
    }
    valor = v;
    return true;
}

// Empty gives 0 here too, but a bad text throws instead of showing a message, unless
// LecturaTolerante is active, when it also reads as 0.
template <class Entero>
Entero enteroEstricto(const QLineEdit *campo) {
    const QString t = campo->text().trimmed();
    Entero v = 0;
    if (t.isEmpty() || textoEntero(t, v)) return v;
    if (LecturaTolerante::activa()) return 0;
    throw CampoNoNumerico(TextConversionError(t, mensajeNoEntero(t)), const_cast<QLineEdit *>(campo));
}

int enteroDeCelda(const QString &texto, QWidget *vista, int columna, int fila) {
    const QString t = texto.trimmed();
    int v = 0;
    if (t.isEmpty() || textoEntero(t, v)) return v;
    if (LecturaTolerante::activa()) return 0;
    throw CampoNoNumerico(TextConversionError(t, mensajeNoEntero(t)), vista, columna, fila);
}

// Asks without telling the user anything; unlike leeEntero, an empty field is not a number here
// and gives false.
template <class Entero>
bool esEntero(const QLineEdit *campo, Entero &valor) {
    Entero v = 0;
    if (!textoEntero(campo->text().trimmed(), v)) return false;
    valor = v;
    return true;
}

}  // namespace

bool enteroDe(const QLineEdit *campo, int &valor) {
    return leeEntero(campo, valor);
}

bool enteroDe(const QLineEdit *campo, qint64 &valor) {
    return leeEntero(campo, valor);
}

int enteroDe(const QLineEdit *campo) {
    return enteroEstricto<int>(campo);
}

qint64 folioDe(const QLineEdit *campo) {
    return enteroEstricto<qint64>(campo);
}

int enteroDe(const Grid *grid, int columna, int fila) {
    return enteroDeCelda(grid->cell(columna, fila), const_cast<Grid *>(grid), columna, fila);
}

bool esEnteroEn(const QLineEdit *campo, int &valor) {
    return esEntero(campo, valor);
}

bool esEnteroEn(const QLineEdit *campo, qint64 &valor) {
    return esEntero(campo, valor);
}

bool enteroEn(QLineEdit *campo, int &valor) {
    if (enteroDe(campo, valor)) return true;
    campo->setFocus();
    return false;
}

bool enteroEn(QLineEdit *campo, qint64 &valor) {
    if (enteroDe(campo, valor)) return true;
    campo->setFocus();
    return false;
}

Currency importeDeProducto(double cantidad, double precio, QWidget *campo) {
    // An infinite or NaN product is refused as well as a large one: 100000000 by 10000000 is 1e15,
    // over the limit, while 3 by 2.5 gives 7.5.
    const double producto = cantidad * precio;
    // The same ceiling as a typed amount (qv::importeDeTexto).
    if (std::isfinite(producto) && std::fabs(producto) < 9.0e14) return Currency::fromDouble(producto);
    if (LecturaTolerante::activa()) return Currency();
    // Read as a property so that any kind of widget will do; one without a "text" property gives
    // an empty text.
    const QString texto = campo ? campo->property("text").toString() : QString();
    throw CampoNoNumerico(
        TextConversionError(texto, QStringLiteral("El importe de la línea es mayor al máximo permitido.")), campo);
}

void avisaNoNumerico(const TextConversionError &error, QWidget *ventana) {
    errorBox(error.message());
    // The cast finds the field only if the error arrives by reference with its full type, as
    // Application::notify catches it; a plain TextConversionError is looked up by its text below.
    if (const auto *campo = dynamic_cast<const CampoNoNumerico *>(&error); campo && campo->campo()) {
        if (auto *g = qobject_cast<QTableWidget *>(campo->campo()))
            enfocaCelda(g, campo->columna(), campo->fila());
        else
            enfoca(campo->campo());
        return;
    }
    enfocaPorTexto(ventana, error.text());
}

void anchoDeImportes(QWidget *ventana) {
    for (QLineEdit *e : ventana->findChildren<QLineEdit *>()) {
        if (!e->property("importe").toBool()) continue;
        // Only ever raises the minimum: a field already wider than the sample keeps its width.
        e->setMinimumWidth(qMax(e->minimumWidth(), anchoParaMostrar(e, QStringLiteral("9,999,999.99"))));
    }
}

}  // namespace qv::ui
