#include "tests/shell/ventanas/Rellenos.h"

#include "platform/ui/Grid.h"
#include "tests/support/Teclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

namespace qv::test {

const std::vector<Relleno> &rellenos() {
    // Figures as an office types them: a month and year of the demo's books,
    // amounts with cents, names of the kind the masters hold (typed keys are
    // the keyboard's: no accented lower-case letters).
    static const std::vector<Relleno> t = {
        // The monthly 3 % state wage-tax entry: 1,000.00 of wages, 15 of
        // surcharge.
        {{"TfrmAltaPoliza2porc"},
         {{"edtEjercicio", "2026"}, {"edtMes", "5"}, {"grdPoliza2Porc", "1000", 1}, {"grdPoliza2Porc", "15", 2}},
         "contabilidad"},
        // The social-security settlement: 1,000.00 of the first tax, 300.00 of
        // the tenth.
        {{"TfrmAltaLiquidacionesSSInfo"},
         {{"edtEjercicio", "2026"}, {"edtMes", "4"}, {"grdImpuestos", "1000", 1}, {"grdImpuestos", "300", 10}},
         "contabilidad"},
        // The freight catalogues: a city of the carrier's routes, a kind of
        // goods of class 1, a pick-up kind.
        {{"TfrmAltaCiudades"},
         {{"edtCveCiudad", "SLT"}, {"edtNomCiudad", "SALTILLO"}, {"cbxEntidadFederativa", "COAHUILA"},
          {"edtGrupo", "1"}, {"edtKms", "86.5"}},
         "ciudades"},
        {{"TfrmAltaFraccionesClase"},
         {{"edtCveFraccion", "MUE"}, {"edtDescFraccion", "Muebles"}, {"edtNumClase", "1"}},
         "\"fracciones clase\""},
        {{"TfrmAltaTipoRecEntrega"},
         {{"cbxTipoRecEntrega", "R"}, {"edtNomRecEntrega", "A domicilio"}},
         "\"tipos recoleccion entrega\""},
        // A driver with his names, RFC and address; a truck of the first
        // permit holder and driver.
        {{"TfrmAltaChofer"},
         {{"edtAPaterno", "Gomez"}, {"edtAMaterno", "Ruiz"}, {"edtNombres", "Ana"}, {"edtRFCFisica", "GORA900101AB1"},
          {"edtCalle", "Hidalgo"}, {"edtNumExterior", "15"}, {"edtColonia", "Obrera"}, {"edtCodigoPostal", "64010"}},
         "choferes"},
        {{"TfrmAltaCamionesTrans"},
         {{"edtPlacas", "77XY2Z"}, {"edtMarca", "Freightliner"}, {"cbxNomPermisionario", ""}, {"cbxNomChofer", ""}},
         "camiones"},
        // A wording kept for the invoices, of the first kind of expense.
        {{"TfrmAltaRedaccionAsociada"},
         {{"cbxTituloGasto", ""}, {"edtNumRedaccion", "901"},
          {"mmoRedaccion", "Servicio de asesoria contable de diciembre"}},
         "productos"},
        // A new branch of the company.
        {{"TfrmAltaSucursales"}, {{"edtRazonSocial", "SUCURSAL SALTILLO"}, {"edtCodigoPostal", "25000"}}, "sucursales"},
        // A collections bank; a menu under the first one of the tree.
        {{"TfrmAltaBancosCobros"}, {{"edtNomBanco", "BANCO DEL BAJIO"}}, "bancos"},
        {{"TfrmAltaMenus"}, {{"trvMenus", "", 0}, {"edtNomMenu", "Consultas del despacho"}}, "conta_general.menus"},
        // A salesman without commission or login.
        {{"TfrmAltaVendedores"}, {{"edtNomVendedor", "JORGE PEÑA LUNA"}, {"cbxTipoComision", "N"}}, "vendedores"},
    };
    return t;
}

const Relleno *rellenoDe(const QString &clase) {
    for (const Relleno &r : rellenos())
        for (const char *c : r.clases)
            if (clase == QLatin1String(c)) return &r;
    return nullptr;
}

namespace {

// A double click on the cell, the text typed, Enter.
void tecleaCelda(ui::Grid *g, int fila, int col, const QString &texto) {
    const QRect r = g->visualItemRect(g->item(fila, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == g) return;
    if (auto *le = qobject_cast<QLineEdit *>(editor)) le->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

QStringList tecleaRelleno(QWidget *w, const QString &clase) {
    QStringList faltan;
    const Relleno *r = rellenoDe(clase);
    if (!r) return faltan;
    for (const Tecleo &t : r->tecleos) {
        const QString texto = QString::fromUtf8(t.texto);
        QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(t.control));
        if (!c || !c->isEnabled()) {
            faltan << QString::fromLatin1(t.control);
            continue;
        }
        if (auto *g = dynamic_cast<ui::Grid *>(c)) {
            tecleaCelda(g, t.fila, t.columna, texto);
        } else if (auto *e = qobject_cast<QLineEdit *>(c)) {
            escribeComoUsuario(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
        } else if (auto *l = qobject_cast<QComboBox *>(c)) {
            l->setFocus();
            if (!texto.isEmpty())
                QTest::keyClicks(l, texto);
            else
                QTest::keyClick(l, Qt::Key_Down);
            QTest::keyClick(l, Qt::Key_Return);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(c)) {
            p->setFocus();
            QTest::keyClicks(p, texto);
        } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            QTest::mouseClick(b, Qt::LeftButton);
        } else if (auto *v = qobject_cast<QAbstractItemView *>(c); v && v->model() &&
                                                                 t.fila < v->model()->rowCount()) {
            const QRect celda = v->visualRect(v->model()->index(std::max(t.fila, 0), 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celda.center());
        } else {
            faltan << QString::fromLatin1(t.control) + QStringLiteral(" (no se teclea)");
        }
        QCoreApplication::processEvents();
    }
    return faltan;
}

}  // namespace qv::test
