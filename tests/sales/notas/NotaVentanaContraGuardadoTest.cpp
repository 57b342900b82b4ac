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
//   A1: 1.125 x 888.88 = 999.99; IVA 16 % = 159.9984 -> 160.00; 1,159.99
//   A2: 0.375 x 533.33 = 199.99875 -> 200.00; IVA 16 % = 32.00; 232.00
//   subtotal 999.99 + 200.00 = 1,199.99; IVA 192.00; total 1,391.99
TEST_F(NotaVentanaContraGuardado, TheWindowAndTheSaveWriteTheSameRows) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "888.88", "1.125");
    linea(w, QStringLiteral("2"), "533.33", "0.375");
    // The note as the window hands it to the save, taken as the save starts.
    std::optional<qv::sales::NotaElectronica> descrita;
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

    qv::sales::NotaElectronica e = *descrita;
    e.falla = nullptr;
    EXPECT_EQ(e.nota.subtotal, Currency::fromString(QStringLiteral("1199.99")));
    EXPECT_EQ(e.nota.iva, Currency::fromString(QStringLiteral("192.00")));
    EXPECT_EQ(e.nota.totalPagar, Currency::fromString(QStringLiteral("1391.99")));
    // The next number: the same one would be refused as taken.
    e.nota.numNota += 1;
    // The lines by name instead of the grid's.
    struct Renglon {
        int fila, idFactura;
        const char *subtotal, *iva, *total, *totalFactura;
    };
    const Renglon renglones[] = {{1, idA1, "999.99", "160.00", "1159.99", "10236.03"},
                                 {2, idA2, "200.00", "32.00", "232.00", "2320.00"}};
    ASSERT_EQ(e.lineas.size(), std::size(renglones));
    std::vector<qv::sales::LineaNotaElectronica> lineas;
    for (std::size_t i = 0; i < std::size(renglones); ++i) {
        const Renglon &r = renglones[i];
        qv::sales::LineaNotaElectronica l;
        l.fila = r.fila;
        Tfunc::NotaDetalle &d = l.detalle;
        d.idFactura = r.idFactura;
        d.idCuentaContable = idCuenta;
        d.totalFactura = Currency::fromString(QString::fromLatin1(r.totalFactura));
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
    const qv::sales::NotaElectronicaGuardada g = qv::sales::guardaNotaElectronica(e);
    ASSERT_GT(g.idNota, 0) << g.mensaje.toStdString();
    EXPECT_EQ(firm().transactionDepth(), 0);
    mismasFilas(firm(), tablasNota(), porVentana, g.idNota);
    // Each invoice lowered by its line twice over.
    EXPECT_EQ(saldo(idA1), 10236 * K + 300 - 2 * 1159 * K - 2 * 9900);
    EXPECT_EQ(saldo(idA2), 2320 * K - 2 * 232 * K);
}

}  // namespace nota_contra_guardado
