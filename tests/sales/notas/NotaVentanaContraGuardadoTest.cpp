// The same electronic credit note saved through its window (typed into the
// capture, "Guardar" clicked) and through the note's save called with its
// lines described by name: both leave the same header, the same lines, the
// same register rows of the invoices and the same movements, column by
// column, each under a number and a movement of its own.
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"
// (the form first: the fixture drives its controls)
#include "NotaFixture.h"
#include "documents/GuardadoNotaElectronica.h"
#include "tests/support/FilasDocumento.h"

#include <optional>

using namespace qv;
using namespace qv::test;

namespace nota_contra_guardado {

using Paso = TfrmAltaNotaElecV33::PasoGuardado;

QStringList mas(QStringList l) {
    return l << QStringLiteral("fechacreado") << QStringLiteral("fechamodificado");
}

// What each save has of its own: the ids, the note's number and the
// movement number; the invoices' balances the register rows state (the
// second note finds them lowered by the first).
const std::vector<TablaDocumento> &tablasNota() {
    static const std::vector<TablaDocumento> t{
        {"notas", "SELECT * FROM notas WHERE idnota = :v",
         mas({QStringLiteral("idnota"), QStringLiteral("numnota"), QStringLiteral("numnotacomp")})},
        {"notas detalles", "SELECT * FROM \"notas detalles\" WHERE idnota = :v ORDER BY idnotadetalle",
         mas({QStringLiteral("idnotadetalle"), QStringLiteral("idnota")})},
        {"facturas registro", "SELECT * FROM \"facturas registro\" WHERE idnota = :v ORDER BY idfacturaregistro",
         mas({QStringLiteral("idfacturaregistro"), QStringLiteral("idnota"), QStringLiteral("saldoapagar"),
              QStringLiteral("saldoanterior"), QStringLiteral("saldonuevo")})},
        {"contabilidad",
         "SELECT * FROM contabilidad WHERE documentoref = 'Nota' AND iddocumentoref = :v ORDER BY idcontabilidad",
         mas({QStringLiteral("idcontabilidad"), QStringLiteral("iddocumentoref"), QStringLiteral("nummovimiento"),
              QStringLiteral("numpoliza"), QStringLiteral("descripcion")})},
    };
    return t;
}

class NotaVentanaContraGuardado : public NotaTest {};

// Two lines of odd quantities and prices:
//   1.125 x 888.88 = 999.99; IVA 16 % = 159.9984 -> 160.00; 1,159.99
//   0.375 x 533.33 = 199.99875 -> 200.00; IVA 16 % = 32.00; 232.00
//   subtotal 999.99 + 200.00 = 1,199.99; IVA 192.00; total 1,391.99
// In dollars at 19.8735 each line posts its pieces in pesos, to the cent:
//   999.99 x 19.8735 = 19,873.301265 -> 19,873.30; 160.00 x 19.8735 =
//     3,179.76; together 23,053.06, beyond its 1,159.99: 21,893.07
//   200.00 x 19.8735 = 3,974.70; 32.00 x 19.8735 = 635.952 -> 635.95;
//     together 4,610.65, beyond its 232.00: 4,378.65
//   the header's fluctuation 21,893.07 + 4,378.65 = 26,271.72
TEST_F(NotaVentanaContraGuardado, TheWindowAndTheSaveWriteTheSameRows) {
    struct Caso {
        const char *nombre;
        const char *tipoCambio;  // null: in pesos, on A1 and A2
        const char *fluctuacion;
    };
    const Caso casos[] = {{"in pesos", nullptr, "0"}, {"in dollars at a four-decimal rate", "19.8735", "26271.72"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The invoices credited, with their totals: A1 and A2 in pesos, or
        // A3 and A4 of 2,000.00 and 1,000.00 dollars with their IVA.
        int ids[2] = {idA1, idA2};
        QString numeros[2] = {QStringLiteral("1"), QStringLiteral("2")};
        const char *totales[2] = {"10236.03", "2320.00"};
        if (c.tipoCambio) {
            int n = 0;
            for (const auto &[numero, subtotal] : {std::pair{3, 2000}, std::pair{4, 1000}}) {
                ids[n] = factura(numero, subtotal * K, subtotal * 16 / 100 * K,
                                 QStringLiteral("AAAAAAAA-1111-4111-8111-00000000000%1").arg(numero));
                exec(QStringLiteral("UPDATE facturas SET idmoneda = (SELECT idmoneda FROM monedas WHERE nummoneda = "
                                    "2), tipocambio = 180000000000 WHERE idfactura = %1")
                         .arg(ids[n]));
                numeros[n++] = QString::number(numero);
            }
            totales[0] = "2320.00";
            totales[1] = "1160.00";
        }
        const qint64 antes[2] = {saldo(ids[0]), saldo(ids[1])};
        delete frmAltaNotaElecV33;
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        capturaCabecera(w);
        linea(w, numeros[0], "888.88", "1.125");
        linea(w, numeros[1], "533.33", "0.375");
        if (c.tipoCambio) w->ui->edtTipoCambio->setText(QString::fromLatin1(c.tipoCambio));
        // The note as the window hands it to the save, taken as the save
        // starts.
        std::optional<qv::documents::NotaElectronica> descrita;
        TfrmAltaNotaElecV33::FallaGuardado = [&](Paso p, int) {
            if (p == Paso::Poliza && !descrita) descrita = w->NotaAGuardar();
            return false;
        };
        dlg->clear();
        guarda(w);
        TfrmAltaNotaElecV33::FallaGuardado = nullptr;
        ASSERT_EQ(dlg->texts().value(0), QStringLiteral("Se guardó exitosamente la nota de Crédito"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        const int porVentana = ultimaNota();
        ASSERT_TRUE(descrita);

        qv::documents::NotaElectronica e = *descrita;
        e.falla = nullptr;
        EXPECT_EQ(e.nota.subtotal, Currency::fromString(QStringLiteral("1199.99")));
        EXPECT_EQ(e.nota.iva, Currency::fromString(QStringLiteral("192.00")));
        EXPECT_EQ(e.nota.totalPagar, Currency::fromString(QStringLiteral("1391.99")));
        if (c.tipoCambio) {
            EXPECT_EQ(e.tipoCambio, Currency::fromString(QString::fromLatin1(c.tipoCambio)));
        }
        // The next number: the same one would be refused as taken.
        e.nota.numNota += 1;
        // The lines by name instead of the grid's.
        struct Renglon {
            int fila;
            const char *subtotal, *iva, *total;
        };
        const Renglon renglones[] = {{1, "999.99", "160.00", "1159.99"}, {2, "200.00", "32.00", "232.00"}};
        ASSERT_EQ(e.lineas.size(), std::size(renglones));
        std::vector<qv::documents::LineaNotaElectronica> lineas;
        for (std::size_t i = 0; i < std::size(renglones); ++i) {
            const Renglon &r = renglones[i];
            qv::documents::LineaNotaElectronica l;
            l.fila = r.fila;
            Tfunc::NotaDetalle &d = l.detalle;
            d.idFactura = ids[i];
            d.idCuentaContable = idCuenta;
            d.totalFactura = Currency::fromString(QString::fromLatin1(totales[i]));
            d.subtotal = d.precio = Currency::fromString(QString::fromLatin1(r.subtotal));
            d.iva = Currency::fromString(QString::fromLatin1(r.iva));
            d.totalPagar = Currency::fromString(QString::fromLatin1(r.total));
            d.porcentajeIVA = Currency(16);
            d.cantidad = Currency(1);
            // What the capture takes from the invoice and the SAT catalogues.
            d.descripcion = e.lineas[i].detalle.descripcion;
            d.claveProducto = e.lineas[i].detalle.claveProducto;
            d.unidadMedida = e.lineas[i].detalle.unidadMedida;
            d.idCatProdServ = e.lineas[i].detalle.idCatProdServ;
            d.idCatClaveUnidad = e.lineas[i].detalle.idCatClaveUnidad;
            lineas.push_back(l);
        }
        e.lineas = lineas;
        const qv::documents::NotaElectronicaGuardada g = qv::documents::guardaNotaElectronica(e);
        ASSERT_GT(g.idNota, 0) << g.mensaje.toStdString();
        EXPECT_EQ(firm().transactionDepth(), 0);
        mismasFilas(firm(), tablasNota(), porVentana, g.idNota);
        EXPECT_EQ(g.fluctuacion, Currency::fromString(QString::fromLatin1(c.fluctuacion)));
        // Each invoice lowered by its line twice over.
        EXPECT_EQ(saldo(ids[0]), antes[0] - 2 * 1159 * K - 2 * 9900);
        EXPECT_EQ(saldo(ids[1]), antes[1] - 2 * 232 * K);
    }
}

}  // namespace nota_contra_guardado
