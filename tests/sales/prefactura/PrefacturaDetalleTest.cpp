// The pre-invoice window's line check at the save, by clicks on the demo
// firm: a line without its SAT product or service key (its text or its
// catalogue id) or without its concept is refused with the sentence about
// what it lacks, and nothing is written.
#include "tests/sales/prefactura/PrefacturaFixture.h"
#include "tests/sales/LineasVentaPrueba.h"

#include <functional>

using namespace qv;
using qv::test::Prefactura;

namespace {

// Each sentence stops after "Fila: " because the row is known only per case; enFila appends it.
// The same window sentence serves for a missing key text and for a missing key id.
const char *const sinClave = "Seleccione correctamente la clave de producto o servicio. Fila: ";
const char *const sinRedaccion = "Seleccione correctamente la redacción. Fila: ";

// Builds the whole refusal for one row, for example "... Fila: 2. ". The closing space matters:
// when one line lacks two things the window joins both sentences, and plain concatenation of two
// enFila results must match that text.
QString enFila(const char *texto, int fila) {
    return QString::fromUtf8(texto) + QString::number(fila) + QStringLiteral(". ");
}

TEST_F(Prefactura, LineWithoutItsKeyOrConceptIsRefusedAtTheSave) {
    TfrmAltaPrefactura *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    ASSERT_NO_FATAL_FAILURE(cabecera(w));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(linea(w, QStringLiteral("2")));
    qv::ui::Grid *g = u->grdDetalleFactura;
    // Three rows for two lines: the captured lines sit in rows 1 and 2, which are also the row
    // numbers the refusals state.
    ASSERT_EQ(g->rowCount(), 3);
    // The capture's lines carry the key and its catalogue id.
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(qv::test::campoLinea(g, r, qv::test::CV(TfrmAltaPrefactura::colClaveProdServ)), QStringLiteral("86121502"));
        EXPECT_GT(qv::test::campoLinea(g, r, qv::test::CV(TfrmAltaPrefactura::colIDCatProdServ)).toInt(), 0);
    }
    // A copy of both good lines, taken before anything is spoiled. Each case puts both back first,
    // so a refusal can come only from the fault of that case and not from one left behind.
    const QStringList buenas[] = {qv::test::camposLinea(g, 1), qv::test::camposLinea(g, 2)};

    // One way of spoiling a line. A columna of -1 marks the case that clears two ids at once,
    // where valor is not used; mensaje is a function because the sentence depends on the row.
    struct Caso {
        const char *nombre;
        int fila, columna;
        const char *valor;
        std::function<QString(int)> mensaje;
    };
    const auto clave = [](int f) { return enFila(sinClave, f); };
    const auto redaccion = [](int f) { return enFila(sinRedaccion, f); };
    // A blank text, an empty id, "0" and a text that is no number all count as missing. A line
    // without its sale account is refused with the concept's sentence, not with one of its own.
    const Caso casos[] = {
        {"sin clave", 1, TfrmAltaPrefactura::colClaveProdServ, " ", clave},
        {"clave sin su id", 2, TfrmAltaPrefactura::colIDCatProdServ, "0", clave},
        {"clave sin id alguno", 1, TfrmAltaPrefactura::colIDCatProdServ, "", clave},
        {"id de clave que no es número", 2, TfrmAltaPrefactura::colIDCatProdServ, "x", clave},
        {"sin redacción", 2, TfrmAltaPrefactura::colRedaccion, "", redaccion},
        {"sin cuenta de venta", 1, TfrmAltaPrefactura::colIDCuenta, "0", redaccion},
        {"sin id de clave ni cuenta de venta", 2, -1, "",
         [](int f) { return enFila(sinClave, f) + enFila(sinRedaccion, f); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        qv::test::ponCamposLinea(g, 1, buenas[0]);
        qv::test::ponCamposLinea(g, 2, buenas[1]);
        if (c.columna >= 0) {
            qv::test::ponCampoLinea(g, c.fila, qv::test::CV(c.columna), QString::fromUtf8(c.valor));
        } else {
            qv::test::ponCampoLinea(g, c.fila, qv::test::CV(TfrmAltaPrefactura::colIDCatProdServ), QStringLiteral("0"));
            qv::test::ponCampoLinea(g, c.fila, qv::test::CV(TfrmAltaPrefactura::colIDCuenta), QStringLiteral("0"));
        }
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        // Comparing the whole list also proves that there is one message only: the case with two
        // faults must give both sentences in a single dialog, the key's first.
        EXPECT_EQ(dlg->texts(), QStringList{c.mensaje(c.fila)});
        EXPECT_EQ(cuantas(), 0);
        // Counted over the whole table and not by document, so a line stored without its header
        // would show up too.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\"")), 0);
        EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Guardar"));  // still a new one
    }

    // Put right, it is saved with the key's id on each line.
    qv::test::ponCamposLinea(g, 1, buenas[0]);
    qv::test::ponCamposLinea(g, 2, buenas[1]);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("La Prefactura se guardó correctamente")});
    const qint64 id = uno(QStringLiteral("SELECT idprefactura FROM prefacturas WHERE folio = 'PF1'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v AND "
                                 "idcatprodserv > 0"),
                  id),
              2);

    // A stored line that lost its key's id opens as stored, and its change is
    // refused without touching what is stored.
    sqlFirm(QStringLiteral("UPDATE \"prefacturas detalles\" SET idcatprodserv = 0 WHERE idprefacturadetalle = "
                           "(SELECT MAX(idprefacturadetalle) FROM \"prefacturas detalles\" WHERE idprefactura = ") +
            QString::number(id) + QStringLiteral(")"));
    // Makes sure exactly one stored line lost its id; without this the refusal below could pass or
    // fail for another reason.
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v AND "
                                 "idcatprodserv = 0"),
                  id),
              1);
    enter(u->edtNumPrefactura, QStringLiteral("PF1"));
    ASSERT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));  // the stored one is shown
    ASSERT_EQ(g->rowCount(), 3);
    int sinId = 0;
    // The row is looked for instead of assuming that the line stored last is shown last, as the
    // expected sentence names it. Zero is left only if no row lacks its id.
    for (int r = 1; r <= 2; ++r)
        if (qv::test::campoLinea(g, r, qv::test::CV(TfrmAltaPrefactura::colIDCatProdServ)).toInt() == 0) sinId = r;
    ASSERT_GT(sinId, 0);
    u->edtReferencia->setText(QStringLiteral("OTRA"));
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{enFila(sinClave, sinId)});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v"), id), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\" WHERE idprefactura = :v AND "
                                 "idcatprodserv = 0"),
                  id),
              1);
    // 4 is also what a first save leaves in numlog, so the refused change has not moved it.
    EXPECT_EQ(uno(QStringLiteral("SELECT numlog FROM prefacturas WHERE idprefactura = :v"), id), 4);
}

}  // namespace
